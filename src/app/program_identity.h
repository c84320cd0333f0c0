#pragma once

namespace qm::app {

// The name of the desktop entry (data/io.github.quillmark.Quillmark.desktop), which docks and
// task bars match the running program to.
inline constexpr char DesktopFileName[] = "io.github.quillmark.Quillmark";

// The program's name and version, and, once a QGuiApplication runs, its desktop entry and the
// icon its windows carry.
void SetProgramIdentity();

}  // namespace qm::app
