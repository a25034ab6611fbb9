#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliConverter.h"

namespace tl::test {

inline std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the converter in a fresh folder, keeping what it printed.
struct CliRun : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tesselink-cli-test-" + std::to_string(::getpid()));
    std::ostringstream out, err;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runCli(args, {}, {out, err, false});
    }
};

}  // namespace tl::test
