#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/as_ordinary_user.h"
#include "cli_files_fixture.h"
#include "cli_run.h"
#include "core/formats/screen_containers.h"
#include "core/screen/screen_image.h"

namespace {

namespace fs = std::filesystem;
using qm::test::Bytes;
using qm::test::CliResult;
using qm::test::ReadBytes;
using qm::test::RunCli;

using CliOutputsTest = qm::test::CliFilesTest;

// The container writer's words for a write into that tape or snapshot as it stands.
std::string ContainerRefusal(const std::string& path) {
    return "quillmark-cli: " + qm::WriteScreenToContainer(path, qm::ScreenImage{}).Message() + "\n";
}

std::string Start(const Bytes& bytes, std::size_t n) {
    return std::string(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
}

// Each writing command with every kind of output name: written as that kind, put through the
// container writer, or refused with nothing written and the reason naming the file's kind.
TEST_F(CliOutputsTest, OutputKindFollowsTheName) {
    const std::string scr = Write("in.scr", 6912, 1);
    const Bytes oldTape = qm::test::RandomBytes(700, 2);
    // NewTape: a tape made with the screen; Container: the container writer refuses what is there
    // (garbage under a tape's or snapshot's name, or a snapshot it cannot make from nothing).
    enum Expect { Bmp, Png, Gif, Screen, NewTape, Container, Refused };
    const struct {
        const char* command;
        const char* output;
        Expect expect;
        const char* refusal;
    } cases[] = {
        {"render", "r.bmp", Bmp, ""},
        {"render", "r.PNG", Png, ""},
        {"render", "r.gif", Gif, ""},
        {"render", "plain", Bmp, ""},
        {"render", "r.scr", Refused, "ZX Spectrum screen file; render writes .bmp, .png or .gif"},
        {"render", "r.jpg", Refused, "JPEG picture; render writes .bmp, .png or .gif"},
        {"render", "r.txt", Refused, "not a kind of file render writes (.bmp, .png or .gif)"},
        {"chunk", "c.scr", Screen, ""},
        {"chunk", "plain", Screen, ""},
        {"chunk", "old.tap", Container, ""},
        {"chunk", "c.tzx", NewTape, ""},
        {"chunk", "c.tap", NewTape, ""},
        {"chunk", "old.sna", Container, ""},
        {"chunk", "c.z80", Container, ""},
        {"chunk", "c.gsc", Refused,
         "ZX Spectrum GigaScreen file; chunk writes .scr, .tap, .tzx, .sna or .z80"},
        {"chunk", "c.bmp", Refused, "BMP picture; chunk writes .scr, .tap, .tzx, .sna or .z80"},
        {"thumbnail", "t.png", Png, ""},
        {"thumbnail", "t.XyZ12a", Png, ""},  // a thumbnailer's temporary name
        {"thumbnail", "t.gif", Refused, "GIF picture; thumbnail writes .png"},
        {"thumbnail", "t.scr", Refused, "ZX Spectrum screen file; thumbnail writes .png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.output);
        const std::string out = dir / c.output;
        qm::test::WriteBytes(dir / "old.tap", oldTape);
        qm::test::WriteBytes(dir / "old.sna", oldTape);
        const bool existed = fs::exists(out);
        std::vector<std::string> args = {c.command, scr, "-o", out};
        if (std::string(c.command) == "chunk") args.insert(args.end(), {"--size", "2"});
        const CliResult r = RunCli(args);
        if (c.expect == Refused) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "quillmark-cli: " + out + ": " + c.refusal + "\n");
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        if (c.expect == NewTape) {
            ASSERT_EQ(r.status, 0) << r.err;
            qm::ScreenImage back{};
            EXPECT_TRUE(qm::ReadContainerScreen(out, back).ok);
            fs::remove(out);
            continue;
        }
        if (c.expect == Container) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, ContainerRefusal(out));
            EXPECT_EQ(fs::exists(out), existed);
            if (existed) {
                EXPECT_EQ(ReadBytes(out), oldTape);
            }
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        const Bytes written = ReadBytes(out);
        const char* magic[] = {"BM", "\x89PNG", "GIF8"};
        if (c.expect == Screen)
            EXPECT_EQ(written.size(), 6912u);
        else
            EXPECT_EQ(Start(written, std::string(magic[c.expect]).size()), magic[c.expect]);
        fs::remove(out);
    }
}

// import refuses a name of another kind before it reads the picture: the photograph stays.
TEST_F(CliOutputsTest, ImportNeverWritesOverItsPictureUnasked) {
    const std::string jpg = Write("p.jpg", 3000, 3);
    const CliResult r = RunCli({"import", jpg, "-o", jpg});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillmark-cli: " + jpg + ": The same file as the input " + jpg +
                         "; give --in-place to write over it\n");
    const CliResult again = RunCli({"import", jpg, "-o", jpg, "--in-place"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "quillmark-cli: " + jpg +
                             ": JPEG picture; import writes .scr, .tap, .tzx, .sna or .z80\n");
    EXPECT_EQ(ReadBytes(jpg), qm::test::RandomBytes(3000, 3));
}

// A one-file command writes over its own input, under its name or through a link, only when
// asked to.
TEST_F(CliOutputsTest, OwnInputOnlyWithInPlace) {
    Bytes screen(6912, 0);
    screen[0] = 0x40;
    const std::string in = Write("in.scr", screen);
    fs::create_symlink(in, dir / "link.scr");
    fs::create_hard_link(in, dir / "hard.scr");
    for (const std::string& out : {in, dir / "link.scr", dir / "hard.scr"}) {
        const CliResult r = RunCli({"chunk", in, "-o", out, "--size", "2"});
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_EQ(r.err, "quillmark-cli: " + out + ": The same file as the input " + in +
                             "; give --in-place to write over it\n");
        EXPECT_EQ(ReadBytes(in), screen);
    }
    const CliResult r = RunCli({"chunk", in, "-o", in, "--size", "2", "--in-place"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(in)[0], 0x80);
}

// A batch whose output folder holds its inputs changes none of them, whether an output is its
// input by name, through a symbolic or a hard link, or is another input; the rest goes on.
TEST_F(CliOutputsTest, BatchNeverWritesOverItsInputs) {
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "out");
    const std::string a = Write("in/a.scr", 6912, 4);
    const std::string b = Write("in/b.scr", 6912, 5);
    const std::string c = Write("out/c.scr", 6912, 6);
    const std::string d = Write("in/d.scr", 6912, 7);
    const std::string g = Write("in/g.scr", 6912, 8);
    const std::string tape = Write("in/f.tap", 900, 9);
    fs::create_symlink(a, dir / "out/a.scr");
    fs::create_hard_link(b, dir / "out/b.scr");
    fs::create_symlink(g, dir / "out/f.scr");  // f.tap's output is the input g.scr
    const std::string inputs[] = {a, b, c, tape, g};
    std::vector<Bytes> before;
    for (const std::string& input : inputs) before.push_back(ReadBytes(input));
    const CliResult r =
        RunCli({"chunk", a, b, c, tape, d, g, "-o", dir / "out", "--size", "2", "--in-place"});
    EXPECT_EQ(r.status, 1);
    const std::pair<std::string, std::string> refused[] = {{dir / "out/a.scr", a},
                                                           {dir / "out/b.scr", b},
                                                           {dir / "out/c.scr", c},
                                                           {dir / "out/f.scr", g}};
    for (const auto& [output, input] : refused)
        EXPECT_NE(r.err.find("quillmark-cli: " + output + ": The same file as the input " + input +
                             "; left as it was\n"),
                  std::string::npos)
            << r.err;
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ReadBytes(inputs[i]), before[i]) << inputs[i];
    EXPECT_TRUE(fs::is_symlink(dir / "out/a.scr"));
    for (const char* free : {"out/d.scr", "out/g.scr"})  // the free outputs are written
        EXPECT_EQ(ReadBytes(dir / free).size(), 6912u) << free;

    // The tape's own name as the output: the tape is left whole.
    const CliResult t =
        RunCli({"chunk", tape, b, "-o", dir / "in/", "--ext", "tap", "--size", "2"});
    EXPECT_EQ(t.status, 1);
    EXPECT_NE(t.err.find(tape + ": The same file as the input " + tape), std::string::npos)
        << t.err;
    qm::ScreenImage fromTape{};
    EXPECT_TRUE(qm::ReadContainerScreen(dir / "in/b.tap", fromTape).ok);  // the free one is made
    EXPECT_EQ(ReadBytes(tape), before[3]);
}

TEST_F(CliOutputsTest, UsageErrorIsOneLineAndAPointerToHelp) {
    const std::string a = Write("a.scr", 6912, 9);
    const std::string b = Write("b.scr", 6912, 10);
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"chunk", a, b, "-o", dir / "out/", "--size", "3"},
         "quillmark-cli: chunk: --size takes 2 or 4"},
        {{"chunk", a, "-o", dir / "c.scr"}, "quillmark-cli: chunk: --size takes 2 or 4"},
        {{"paint", a}, "quillmark-cli: unknown command 'paint'"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.said + "\nTry 'quillmark-cli --help'.\n");
    }
    const CliResult help = RunCli({"--help"});
    EXPECT_NE(help.out.find("--in-place"), std::string::npos);
}

// A folder that cannot be made is refused for the reason it cannot.
TEST_F(CliOutputsTest, BatchFolderThatCannotBeMadeSaysWhy) {
    const std::string a = Write("a.scr", 6912, 11);
    fs::create_directory(dir / "rodir");
    fs::permissions(dir.Path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir / "rodir",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(a, fs::perms::others_read, fs::perm_options::add);
    const std::string said = qm::test::AsOrdinaryUser([&]() -> std::string {
        const CliResult r = RunCli({"chunk", a, "-o", dir / "rodir/sub/", "--size", "2"});
        const std::string want = "quillmark-cli: " + dir / "rodir/sub/" + ": File access denied\n";
        return r.status == 1 && r.err == want ? ""
                                              : "status " + std::to_string(r.status) + ": " + r.err;
    });
    EXPECT_EQ(said, "");
    Write("file", 1, 12);
    const CliResult r = RunCli({"chunk", a, "-o", dir / "file/", "--size", "2"});
    EXPECT_EQ(r.err, "quillmark-cli: " + dir / "file/" + ": Not a folder\n");
}

}  // namespace
