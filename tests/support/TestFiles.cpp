/*
 * Finds and reads the files that tests work on, and gives a test a folder of its own on disk.
 * testFile builds on testDataFolder and either returns a path that exists or ends the test through
 * stopTest, which records the outcome first and then throws. TempFolder stands apart from these:
 * its constructor makes the folder and its destructor deletes it.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tl::test {

namespace fs = std::filesystem;

namespace {

// Records the outcome and leaves the test at once. Google Test takes an
// AssertionException for an outcome already recorded, so a skip stays a skip.
[[noreturn]] void stopTest(testing::TestPartResult::Type outcome, const std::string& message) {
    // GTEST_SKIP and FAIL each end in a return statement. Inside a lambda that return leaves just
    // the lambda, so control still reaches the throw below, as [[noreturn]] demands.
    if (outcome == testing::TestPartResult::kSkip)
        [&] { GTEST_SKIP() << message; }();
    else
        [&] { FAIL() << message; }();
    throw testing::AssertionException(testing::TestPartResult(outcome, __FILE__, __LINE__, message.c_str()));
}

// A piece of a folder name made from a test's name.
std::string nameForFolder(std::string text) {
    // A parameterised test's name holds "/", which in a path would point into a folder that does
    // not exist: "Sizes/Draw.Works/0" becomes "Sizes_Draw.Works_0".
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    return text.substr(0, 120);
}

}  // namespace

fs::path testDataFolder() {
    const char* chosen = std::getenv("TESSELINK_TESTDATA");
    // A variable that is set but empty counts as unset.
    if (chosen && *chosen) return chosen;
    return fs::path(TESSELINK_DEFAULT_TESTDATA).lexically_normal();
}

std::string testFile(const std::string& relative) {
    const fs::path folder = testDataFolder();
    if (!fs::is_directory(folder))
        stopTest(testing::TestPartResult::kSkip,
                 "no test files made by other programs at " + folder.string() +
                     ": set TESSELINK_TESTDATA to their folder to run this test");
    const fs::path file = folder / relative;
    if (!fs::exists(file))
        stopTest(testing::TestPartResult::kFatalFailure,
                 "the test files at " + folder.string() + " (TESSELINK_TESTDATA) lack " + relative);
    return file.string();
}

std::vector<std::uint8_t> testFileBytes(const std::string& relative) { return readBytes(testFile(relative)); }

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TempFolder::TempFolder() {
    std::string name = "tesselink-";
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
        name += nameForFolder(std::string(test->test_suite_name()) + "." + test->name()) + "-";
    // mkdtemp overwrites the six X in place, so the pattern must be a writable string; afterwards
    // it holds the real path.
    std::string pattern = (fs::temp_directory_path() / (name + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a temporary folder", pattern,
                                   std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace tl::test
