#include "cli/cli.h"

#include "cli/cli_batch.h"
#include "cli/cli_commands.h"

namespace qm::cli {

namespace {

const char* const Usage =
    "usage: quillmark-cli render INPUT -o OUTPUT [--format scr|gsc|lce|icr]\n"
    "           [--view edit|preview] [--hide 1|2|both] [--grid] [--palette FILE]\n"
    "           [--depth 8|16|24|32] [--enlarge [--filter]]\n"
    "       quillmark-cli info INPUT [--format scr|gsc|lce|icr]\n"
    "       quillmark-cli import IMAGE -o OUTPUT.scr [--method "
    "bw|diffusion|diffusion2|chunks2x2|chunks4x4]\n"
    "           [--weights R,G,B] [--channels rgb|rg|rb|gb|r|g|b|none] [--ink N] [--paper N]\n"
    "           [--bright 0|1] [PREPARE]\n"
    "       quillmark-cli import IMAGE -o OUTPUT.scr --method colour [COLOUR] [PREPARE]\n"
    "       quillmark-cli import IMAGE -o OUTPUT.gsc --method giga-colour [COLOUR] [PREPARE]\n"
    "           COLOUR:  [--dither none|ordered4|ordered8|fs|cell] [--strength 0..100]\n"
    "                    [--palette FILE]\n"
    "           PREPARE: [--scale none|fit|fill] [--brightness -100..100]\n"
    "                    [--contrast -100..100] [--saturation -100..100] [--gamma 0.1..10]\n"
    "       quillmark-cli chunk INPUT.scr -o OUTPUT.scr --size 2|4\n"
    "       quillmark-cli thumbnail INPUT OUTPUT.png [--size N] [--format scr|gsc|lce|icr]\n"
    "       quillmark-cli render INPUT.gsc -o OUTPUT.gif --animate [--grid]\n"
    "  INPUT may also be a tape or snapshot (.tap, .tzx, .sna, .z80); an OUTPUT.scr ending in\n"
    "  .tap is written as a tape; render writes BMP, PNG or GIF by OUTPUT's extension.\n"
    "  render, import, chunk and thumbnail take several inputs with -o FOLDER [--ext EXT].\n"
    "  INPUT may be a TR-DOS disk (.trd, .scl, or a Hobeta file .$c): render, info, chunk and\n"
    "  thumbnail read its first screen file, or the one --file NAME names.\n";

struct Command {
    const char* name;
    CommandRun run;
    BatchCommand batch;  // no Run: one file only
};

const Command Commands[] = {
    {"render",
     RunRender,
     {RunRender, {"--grid", "--enlarge", "--filter", "--animate"}, {"bmp", "png", "gif"}}},
    {"info", RunInfo, {}},
    {"import", RunImport, {RunImport, {}, {"scr", "tap"}}},
    {"chunk", RunChunk, {RunChunk, {}, {"scr", "tap"}}},
    {"thumbnail", RunThumbnail, {RunThumbnail, {}, {"png"}}},
};

int RunCommand(const Command& c, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
    BatchArgs batch;
    std::string error;
    if (!c.batch.Run || !SplitBatch(args, c.batch, batch, error)) return c.run(args, out, err);
    if (!error.empty()) {
        err << "quillmark-cli " << c.name << ": " << error << '\n';
        return 2;
    }
    return RunBatch(batch, c.batch, out, err);
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << Usage;
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Usage;
        return 0;
    }
    for (const Command& c : Commands) {
        if (args[0] == c.name) {
            const int status = RunCommand(c, {args.begin() + 1, args.end()}, out, err);
            if (status == 2) err << Usage;
            return status;
        }
    }
    err << "quillmark-cli: unknown command '" << args[0] << "'\n" << Usage;
    return 2;
}

}  // namespace qm::cli
