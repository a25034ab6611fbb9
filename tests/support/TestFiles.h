#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Files for every test program: the real files made by other programs (kept
// outside the repository), reading whole files, and temporary folders.
namespace tl::test {

// The folder of real files made by other programs: the environment variable
// TESSELINK_TESTDATA when set, else ../shared/testdata beside the source tree.
std::filesystem::path testDataFolder();

// The path of `relative` (a file or a folder) inside testDataFolder(). When
// that folder is absent the running test is skipped, with a message naming
// TESSELINK_TESTDATA; when the folder is there but lacks `relative` the test
// fails. Either way the test stops at once, so call it from a test body, a
// fixture's SetUp or a function they call, never from a Qt callback or
// another thread.
std::string testFile(const std::string& relative);

// The whole content of testFile(relative).
std::vector<std::uint8_t> testFileBytes(const std::string& relative);

// The whole content of a file; empty when it cannot be read.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);

// A new empty folder for the running test, named after it and unique even
// when tests run side by side; removed with all it holds when this goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace tl::test
