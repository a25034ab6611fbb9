#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliConverter.h"
#include "support/TestFiles.h"

namespace tl::test {

// Runs the converter in a fresh folder, keeping what it printed.
struct CliRun : ::testing::Test {
    TempFolder dir;
    std::ostringstream out, err;

    std::string path(const std::string& name) const { return dir.file(name); }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runCli(args, {}, {out, err, false});
    }
};

}  // namespace tl::test
