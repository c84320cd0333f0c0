#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/convert/chunking.h"
#include "core/screen/file_io.h"
#include "core/document/document_files.h"
#include "core/screen/unpack_commit.h"

namespace qm::cli {

namespace {

struct ChunkOptions {
    std::string Input;
    std::string Output;
    std::string DiskFile;
    int Size = 0;
    bool InPlace = false;
    ScreenFormat Format{};
};

std::string ParseChunk(const std::vector<std::string>& args, ChunkOptions& o) {
    ParsedArgs p;
    if (std::string error =
            ParseArgs(args, {{"-o", "--size", "--page", "--file"}, {InPlaceSwitch}}, p);
        !error.empty())
        return error;
    if (p.Positional.empty()) return "no input screen";
    if (p.Positional.size() > 1) return "more than one input file";
    o.Input = p.Positional[0];
    o.Output = p.Value("-o");
    if (o.Output.empty()) return "no output file (-o OUTPUT.scr)";
    const std::string size = p.Value("--size");
    if (size != "2" && size != "4") return "--size takes 2 or 4";
    o.Size = size[0] - '0';
    o.InPlace = p.Switches.count(InPlaceSwitch) != 0;
    o.Format = NormalFormatOf(o.Input);
    o.DiskFile = p.Value("--file");
    if (std::string error = DiskFileOptionError(o.Format, o.DiskFile); !error.empty())
        return error;
    // Chunking works on one screen: both pages at once are no input for it.
    return ReadPageOption(p.Value("--page"), false, o.Format);
}

}  // namespace

int RunChunk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ChunkOptions o;
    if (const std::string problem = ParseChunk(args, o); !problem.empty())
        return UsageError("quillmark-cli: chunk: ", problem, err);
    if (RefusesOwnInput(o.Input, o.Output, o.InPlace, err) ||
        Refused(PlanOutput(o.Output, OutputContent::Screen, "chunk"), err))
        return 1;
    auto document = std::make_unique<ModeDocument>();
    if (!ReadScreenFile(*document, o.Format, o.Input, err, o.DiskFile)) return 1;
    if (!document->Drawn() || document->TwoScreens())  // a disk's screen may be of any mode
        return ExitStatusOf(
            IoStatus::Fail(o.Input, std::string("chunk takes a Normal screen, not ") +
                                        ModeName(document->Mode())),
            err);
    document->Unpack(DefaultPalette());
    ScreenPlanes& planes = document->Planes[0];
    if (o.Size == 2)
        Chunk2x2(planes.PixelPlane);
    else
        Chunk4x4(planes.PixelPlane);
    CommitScreen(planes, document->Image.Screen1);
    return WriteScreenOutput("chunk", o.Output, document->Image.Screen1, out, err);
}

}  // namespace qm::cli
