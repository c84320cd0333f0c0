#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/render/palette.h"
#include "core/render/view_picture.h"
#include "core/screen/edit_mode.h"
#include "core/document/document_files.h"
#include "core/screen/screen_image.h"

namespace qm::cli {

// Which screen of a snapshot is read (--page): the one the machine was showing, RAM page 5 or 7,
// or both as a GigaScreen picture (page 5 its first screen).
enum class PageChoice { Shown, Five, Seven, Both };

// A screen file format the command line reads: its name and the editing mode that reads it, as
// its row of the format table gives them.
struct ScreenFormat {
    std::string_view Name;  // "scr", "gsc", "lce", "icr", or a tape or snapshot: "tap", "tzx", ...
    EditMode Mode;
    const char* Description;
    bool Container = false;  // a tape or snapshot whose screen is read as a Normal one
    bool Snapshot = false;   // a machine's memory, whose screens are RAM pages 5 and 7
    PageChoice Page = PageChoice::Shown;
    bool Disk = false;       // a TR-DOS disk image, SCL or Hobeta file: its mode is the screen's
    bool WholeFile = false;  // a screen file longer than its picture is refused, not cut short
};

// Takes --page (5, 7 or both) into the format: only a snapshot has pages, and `both` reads a
// GigaScreen picture, which only a command that takes one may ask for. The usage error in words,
// or "".
std::string ReadPageOption(const std::string& value, bool gigaAllowed, ScreenFormat& format);

// The format named by --format, or else the one of the file's extension (in any case), tapes,
// snapshots and FlashColor pictures included. nullopt with the usage error in words when neither
// tells.
std::optional<ScreenFormat> FormatOf(const std::string& path, const std::string& formatOption,
                                     std::string& error);

// Reads the file as a picture of its format, without unpacking; a snapshot's screen is the page
// the format asks for, a disk's the screen file named diskFile (the first when empty). On
// failure writes "quillmark-cli: <path>: <reason>" to err and returns false; what a tape,
// snapshot or disk reads with warnings goes to err as "quillmark-cli: <path>: <warning>".
bool ReadScreenFile(ModeDocument& document, const ScreenFormat& format, const std::string& path,
                    std::ostream& err, const std::string& diskFile = {});

// A screen file and the pictures of its two views, as the editor composes them.
struct ScreenViews {
    ModeDocument Document;
    ViewPicture Edit, Preview;
};

// Reads the file as a picture of its format and composes its views with the palette, the Hide
// flags and the grid. nullptr after writing "quillmark-cli: <path>: <reason>" to err.
std::unique_ptr<ScreenViews> ReadScreenViews(const ScreenFormat& format, const std::string& path,
                                             const PaletteTable& palette, int hide1, int hide2,
                                             bool grid, std::ostream& err,
                                             const std::string& diskFile = {});

// The usage error of --file with an input that is no disk, or an empty string.
std::string DiskFileOptionError(const ScreenFormat& format, const std::string& diskFile);

// The palette of --palette FILE, or the default one when file is empty. False after writing
// "quillmark-cli: <path>: <reason>" to err.
bool ReadPaletteOption(const std::string& file, PaletteTable& palette, std::ostream& err);

// The format of a command that reads one Normal screen: the tape, snapshot or disk the extension
// names, else a .scr whatever the name.
ScreenFormat NormalFormatOf(const std::string& path);

// Says "wrote <path>" on out when the write went well, or why not on err; the exit status.
int WrittenOutput(const std::string& path, const IoStatus& written, std::ostream& out,
                  std::ostream& err);

}  // namespace qm::cli
