#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen/edit_mode.h"
#include "core/screen/screen_image.h"

namespace qm {

// One of the pictures a file holds several of, as the user is asked to pick it: the list shows
// Label, and Part names it to the reader (a disk's file "pic.C", or one of the page parts below).
struct ScreenChoice {
    std::string Label;
    std::string Part;
};

// The parts of a 128K snapshot whose two screen pages both hold a picture.
inline constexpr char Page5Part[] = "Page 5";
inline constexpr char Page7Part[] = "Page 7";
inline constexpr char BothPagesPart[] = "Both as GigaScreen";

// A page holds a picture unless every byte of it is the same: a page the machine never drew on
// is left all zeros, or all one value by a program that cleared it.
bool HoldsPicture(const ScreenImage& screen);

// The RAM page a page part names (5 or 7), or 0 for any other part.
int PageOfPart(std::string_view part);

// What to ask before reading the file: its screen files when a disk, SCL or Hobeta file holds
// more than one; its pages, the one the machine shows first, when both pages of a 128K snapshot
// hold a picture. Empty when there is nothing to ask: one picture, none, or a file that cannot be
// read (the read itself then says why).
std::vector<ScreenChoice> ScreenChoicesIn(const std::string& path);

// The mode a snapshot's part is read into: both pages are the two screens of a GigaScreen, one
// page a Normal screen.
EditMode ModeOfPart(std::string_view part);

// The mode whose document the part of the file opens into when the file decides it (a disk's
// file, a snapshot's pages), so that its unsaved work can be settled first; none when the file
// opens into the current mode or cannot be read.
std::optional<EditMode> ModeOpenedFrom(const std::string& path, const std::string& part);

}  // namespace qm
