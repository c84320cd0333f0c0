/*
 * Checks commands that are given several files and an output folder. The first two tests run the
 * command line on files in the fixture's folder and compare each output byte for byte with that of
 * a one-file run, with a broken input among the good ones. The last test calls SplitBatch
 * directly, without running a command, to see how arguments are sorted into inputs, options and an
 * extension, and when they are refused.
 */
#include "cli/cli_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_files_fixture.h"
#include "cli_run.h"

namespace {

using qm::test::CliResult;
using qm::test::ReadBytes;
using qm::test::RunCli;

using BatchTest = qm::test::CliFilesTest;

// Each command over good files and one broken one: every good file's output is what the
// one-file command makes, the broken one is named, and the status says something failed.
TEST_F(BatchTest, BrokenFileAmongGoodOnes) {
    // The broken file stays last: screens.back() names it in the error check, and the loop over
    // the good files stops one short of the end.
    const std::vector<std::string> screens = {Write("a.scr", 6912, 1), Write("b.gsc", 13824, 2),
                                              Write("c.icr", 14080, 3), Write("d.scr", 6912, 4),
                                              Write("broken.scr", 50, 5)};
    struct Case {
        std::vector<std::string> command, options;
        std::string extension;
    };
    const Case cases[] = {
        {{"render"}, {"--grid"}, ".bmp"},
        {{"render"}, {"--ext", "png", "--view", "preview"}, ".png"},
        {{"thumbnail"}, {"--size", "64"}, ".png"},
        {{"chunk"}, {"--size", "2"}, ".scr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + c.extension);
        // The case's index gives it a folder of its own, out0/, out1/ and so on, so the two render
        // cases stay apart. The trailing slash marks a folder that does not exist yet.
        const std::string out = dir / ("out" + std::to_string(&c - cases)) + "/";
        std::vector<std::string> args = c.command;
        args.insert(args.end(), screens.begin(), screens.end());
        args.insert(args.end(), {"-o", out});
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(screens.back() + ": Read beyond end of file"), std::string::npos)
            << r.err;
        std::vector<std::string> single = c.command;
        for (std::size_t i = 0; i + 1 < screens.size(); ++i) {
            if (c.command[0] == "chunk" && i != 0 && i != 3) continue;  // Normal screens only
            const std::string stem = std::filesystem::path(screens[i]).stem().string();
            std::vector<std::string> one = c.command;
            // Does nothing when the folder is already there, as it is from the second file on.
            // Later cases may overwrite a file in it, which is harmless because each is compared
            // right after it is made.
            std::filesystem::create_directory(dir / "single");
            one.insert(one.end(), {screens[i], "-o", dir / ("single/" + stem + c.extension)});
            // The --ext option and its value belong to batches; a one-file run has the extension
            // in its output name. From the second case only --view preview is left.
            for (const std::string& o : c.options)
                if (o != "--ext" && o != "png") one.push_back(o);
            ASSERT_EQ(RunCli(one).status, 0) << stem;
            EXPECT_EQ(ReadBytes(out + stem + c.extension),
                      ReadBytes(dir / ("single/" + stem + c.extension)))
                << stem;
        }
        // A failed input must not leave an empty or partial output behind.
        EXPECT_FALSE(std::filesystem::exists(out + "broken" + c.extension));
    }
}

TEST_F(BatchTest, ImportOfSeveralPictures) {
    // A 2 x 2 24-bit BMP: a picture Qt reads, built here byte by byte.
    qm::test::Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                           2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                           0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    // Two rows of 8 bytes: 2 pixels of 3 bytes each, all 0xFF, then 2 zero bytes, because BMP rows
    // are padded to a multiple of 4.
    for (int i = 0; i < 16; ++i) bmp.push_back(i % 8 < 6 ? 0xFF : 0);
    qm::test::WriteBytes(dir / "p.bmp", bmp);
    qm::test::WriteBytes(dir / "q.bmp", bmp);
    Write("junk.bmp", 300, 9);
    // The junk file stands between the good ones, so q.scr exists only if the batch goes on after
    // a failure.
    const CliResult r = RunCli({"import", dir / "p.bmp", dir / "junk.bmp", dir / "q.bmp", "-o",
                                dir / "screens/", "--method", "bw"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir / "junk.bmp"), std::string::npos) << r.err;
    ASSERT_EQ(RunCli({"import", dir / "p.bmp", "-o", dir / "p.scr", "--method", "bw"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "screens/p.scr"), ReadBytes(dir / "p.scr"));
    // Both pictures have the same bytes, so one single import serves to check both.
    EXPECT_EQ(ReadBytes(dir / "screens/q.scr"), ReadBytes(dir / "p.scr"));
    EXPECT_FALSE(std::filesystem::exists(dir / "screens/junk.scr"));
}

TEST_F(BatchTest, WhenArgumentsMakeABatch) {
    // Here --grid is an option that takes no value, and bmp, listed first, is the extension used
    // when --ext is not given. No command is run, so the first field can be null.
    const qm::cli::BatchCommand render{nullptr, {"--grid"}, {"bmp", "png"}};
    std::filesystem::create_directory(dir / "folder");
    const std::string f = dir / "folder";
    // The lists and the extension are compared only for a batch without an error.
    struct Case {
        std::vector<std::string> args;
        bool batch;
        std::vector<std::string> inputs, options;
        std::string extension, error;
    };
    // One input makes a batch only with a trailing slash; several do so with an existing folder
    // too. As --view takes a value, b.scr after it is no input. Inputs a.scr and x/a.gsc share the
    // stem a, so both would become f/a.bmp.
    const Case cases[] = {
        {{"a.scr", "-o", "x.bmp"}, false, {}, {}, "", ""},
        {{"a.scr", "-o", f}, false, {}, {}, "", ""},
        {{"a.scr", "b.scr", "-o", "x.bmp"}, false, {}, {}, "", ""},
        {{"a.scr", "b.scr"}, false, {}, {}, "", ""},
        {{"a.scr", "-o", "new/"}, true, {"a.scr"}, {}, "bmp", ""},
        {{"--grid", "a.scr", "--view", "b.scr", "c.scr", "-o", f},
         true,
         {"a.scr", "c.scr"},
         {"--grid", "--view", "b.scr"},
         "bmp",
         ""},
        {{"a.scr", "b.scr", "-o", f, "--ext", ".png"}, true, {"a.scr", "b.scr"}, {}, "png", ""},
        {{"a.scr", "b.scr", "-o", f, "--ext", "tga"}, true, {}, {}, "", "--ext takes bmp png"},
        {{"a.scr", "x/a.gsc", "-o", "f/"}, true, {}, {}, "", "two inputs would write f/a.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        qm::cli::BatchArgs batch;
        std::string error;
        // The result is true for a batch that is refused as well, so a caller has to look at the
        // error too.
        ASSERT_EQ(qm::cli::SplitBatch(c.args, render, batch, error), c.batch);
        EXPECT_EQ(error, c.error);
        if (!c.batch || !c.error.empty()) continue;
        EXPECT_EQ(batch.Inputs, c.inputs);
        EXPECT_EQ(batch.Options, c.options);
        EXPECT_EQ(batch.Extension, c.extension);
    }
}

}  // namespace
