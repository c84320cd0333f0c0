#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(CliTest, NoArgumentsIsAUsageError) {
    std::ostringstream out, err;
    EXPECT_EQ(qm::cli::Run({}, out, err), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
}

}  // namespace
