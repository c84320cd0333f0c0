#include "cli/cli.h"

#include <gtest/gtest.h>

#include "cli_run.h"

namespace {

TEST(CliTest, NoArgumentsIsAUsageError) {
    const qm::test::CliResult r = qm::test::RunCli({});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
}

}  // namespace
