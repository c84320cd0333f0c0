#include <charconv>
#include <memory>

#include "cli/cli_commands.h"
#include "core/editor.h"
#include "core/screen/file_io.h"

namespace qm::cli {

namespace {

struct ChunkOptions {
    std::string input;
    std::string output;
    int size = 0;
};

std::string ParseChunk(const std::vector<std::string>& args, ChunkOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--size") {
            if (i + 1 >= args.size()) return "option " + a + " needs a value";
            const std::string& v = args[++i];
            if (a == "-o") {
                if (v.empty()) return "bad value '' for -o";
                o.output = v;
            } else if (v == "2" || v == "4") {
                o.size = v[0] - '0';
            } else {
                return "bad value '" + v + "' for --size (2 or 4)";
            }
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option '" + a + "'";
        } else if (!o.input.empty()) {
            return "more than one input file";
        } else {
            o.input = a;
        }
    }
    if (o.input.empty()) return "no input screen";
    if (o.output.empty()) return "no output file (-o OUTPUT.scr)";
    if (o.size == 0) return "no block size (--size 2|4)";
    return "";
}

}  // namespace

int RunChunk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ChunkOptions o;
    if (const std::string problem = ParseChunk(args, o); !problem.empty()) {
        err << "quillmark-cli: chunk: " << problem << "\n";
        return 2;
    }
    auto editor = std::make_unique<Editor>();
    editor->Autosave = 0;
    editor->Palette = DefaultPalette();
    if (!editor->ReadNormal(o.input)) {
        for (const std::string& m : editor->TakeMessages()) err << "quillmark-cli: " << m << "\n";
        return 1;
    }
    editor->UnpackNormal();
    if (o.size == 2)
        editor->UC1Click();
    else
        editor->Chunking4x41Click();

    const IoStatus written =
        WriteFileAtomic(o.output, &editor->NormalScreen, sizeof editor->NormalScreen);
    if (!written) {
        err << "quillmark-cli: " << written.Message() << "\n";
        return 1;
    }
    out << "wrote " << o.output << "\n";
    return 0;
}

}  // namespace qm::cli
