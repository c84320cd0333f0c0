#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/screen/edit_mode.h"

namespace qm {

// How a file of some kind is written.
enum class WriteRoute {
    Refused,    // not a kind this writer writes
    OwnFile,    // the picture's own bytes: a mode's file, or a 6912-byte screen
    Container,  // the screen put into a tape or snapshot, the rest of it kept
    Disk,       // the mode's file put into a TR-DOS disk or SCL file, or written as a Hobeta file
    Bmp,
    Png,
    Gif,
};

// What is being written: a mode's document, one Normal screen, or a picture as the views show it.
enum class OutputContent {
    NormalDocument,
    GigaDocument,
    FlashDocument,
    IfliDocument,
    Screen,
    Picture
};

constexpr OutputContent DocumentOf(EditMode mode) {
    constexpr OutputContent documents[] = {
        OutputContent::NormalDocument, OutputContent::GigaDocument, OutputContent::FlashDocument,
        OutputContent::IfliDocument};
    return documents[ModeIndex(mode)];
}

// A kind of file, known by its extension, and how each content is written to it.
struct FileKind {
    std::string_view Extension;  // with its dot, in lower case
    const char* Description;     // "ZX Spectrum screen file"
    WriteRoute Normal = WriteRoute::Refused;
    WriteRoute Giga = WriteRoute::Refused;
    WriteRoute Flash = WriteRoute::Refused;
    WriteRoute Ifli = WriteRoute::Refused;
    WriteRoute Screen = WriteRoute::Refused;
    WriteRoute Picture = WriteRoute::Refused;
    bool Container = false;  // a tape or snapshot: the screen is one part of it
    bool ImportReads = false;  // an ordinary picture, which Import turns into a screen

    WriteRoute RouteOf(OutputContent content) const;
};

// Every kind of file the program knows.
std::span<const FileKind> FileKinds();

// The kind of the file's extension (of its name, not its folder; in any case), or null for a name
// with no extension or one no kind has.
const FileKind* FileKindOf(std::string_view path);

// How to write the content to the path, or why not. A name with no extension is written as
// before: a document or screen as its own bytes, a picture as a BMP.
struct OutputPlan {
    WriteRoute Route = WriteRoute::Refused;
    std::string Refusal;  // "<path>: ZX Spectrum screen file; render writes .bmp, .png or .gif"

    bool Ok() const { return Route != WriteRoute::Refused; }
};
// writer names what writes, as the refusal says it ("render", "Save screen", "Export").
OutputPlan PlanOutput(std::string_view path, OutputContent content, std::string_view writer);

// The extension of the mode's own file (".scr", ".gsc", ".fcr", ".icr").
std::string_view OwnExtensionOf(EditMode mode);

// The name a document read from a tape or snapshot is offered to be saved as: the name with the
// mode's own extension in place of the container's, so that a plain Save writes the screen
// beside it. Any other name is offered as it is.
std::string SaveNameOf(const std::string& path, EditMode mode);

}  // namespace qm
