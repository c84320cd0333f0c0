#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/render/palette.h"
#include "core/render/view_picture.h"
#include "core/screen/edit_mode.h"
#include "core/screen/screen_document.h"
#include "core/screen/screen_image.h"

namespace qm::cli {

// A screen file format the command line reads: its name and the editing mode that reads it.
struct ScreenFormat {
    const char* Name;  // "scr", "gsc", "lce", "icr", or a tape or snapshot: "tap", "tzx", ...
    EditMode Mode;
    const char* Description;
    bool Container = false;  // a tape or snapshot whose screen is read as a Normal one
    bool Disk = false;       // a TR-DOS disk image, SCL or Hobeta file: its mode is the screen's
};

// The format named by --format, or else the one of the file's extension (in any case), tapes,
// snapshots and FlashColor pictures included. nullopt with the usage error in words when neither
// tells.
std::optional<ScreenFormat> FormatOf(const std::string& path, const std::string& formatOption,
                                     std::string& error);

// Reads the file as a picture of its format, without unpacking; from a disk, the screen file named
// diskFile (the first when empty). On failure writes "quillmark-cli: <path>: <reason>" to err and
// returns false.
bool ReadScreenFile(ScreenDocument& document, const ScreenFormat& format, const std::string& path,
                    std::ostream& err, const std::string& diskFile = {});

// A screen file and the pictures of its two views, as the editor composes them.
struct ScreenViews {
    ScreenDocument Document;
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

// Writes a Normal screen as a 6912-byte .scr, or as a tape when the name ends in .tap, whole or
// not at all. Returns the exit status.
int WriteScreenOutput(const std::string& path, const ScreenImage& screen, std::ostream& out,
                      std::ostream& err);

// Says "wrote <path>" on out when the write went well, or why not on err; the exit status.
int WrittenOutput(const std::string& path, const IoStatus& written, std::ostream& out,
                  std::ostream& err);

}  // namespace qm::cli
