#pragma once
#include <optional>

namespace qm::app {

// quillmark --help (-h) and --version (-v): answered on standard output before the window's
// application starts, so that they open no window and need no display. The status to exit with
// when the command line asks for either, else nullopt and the program starts as usual.
std::optional<int> AnswerInformationOptions(int argc, char** argv);

}  // namespace qm::app
