#include "cli/cli.h"

#include <gtest/gtest.h>

#include "cli_run.h"
#include "quillmark_version.h"

namespace {

TEST(CliTest, NoArgumentsIsAUsageError) {
    const qm::test::CliResult r = qm::test::RunCli({});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
}

TEST(CliTest, HelpAndVersionPrintAndSucceed) {
    for (const char* help : {"--help", "-h", "help"}) {
        const qm::test::CliResult r = qm::test::RunCli({help});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_TRUE(r.out.starts_with("usage: quillmark-cli ")) << r.out;
        EXPECT_NE(r.out.find("quillmark-cli --help | --version\n"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    const qm::test::CliResult r = qm::test::RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("quillmark-cli ") + qm::Version + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
