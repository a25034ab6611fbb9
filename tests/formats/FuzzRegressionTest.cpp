#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "formats/AniReader.h"
#include "formats/IconInfo.h"
#include "formats/IconReader.h"
#include "formats/PeResources.h"
#include "formats/PictureReaders.h"
#include "resources/IniFile.h"
#include "resources/LanguagePack.h"
#include "resources/MessageTable.h"
#include "resources/SkinFile.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

using Reader = std::function<void(const std::vector<uint8_t>&)>;

// The reader each fuzz target drives, by the target's name.
const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = {
        {"ico",
         [](const std::vector<uint8_t>& b) {
             (void)readIconBytes(b);
             std::vector<std::string> lines;
             std::string error;
             (void)describeIconFile(b, lines, error);
         }},
        {"bmp", [](const std::vector<uint8_t>& b) { (void)readBmp(b.data(), b.size()); }},
        {"ani", [](const std::vector<uint8_t>& b) { (void)readAniBytes(b); }},
        {"png", [](const std::vector<uint8_t>& b) { (void)readPng(b.data(), b.size()); }},
        {"jpeg", [](const std::vector<uint8_t>& b) { (void)readJpeg(b.data(), b.size()); }},
        {"gif", [](const std::vector<uint8_t>& b) { (void)readGif(b.data(), b.size()); }},
        {"wmf", [](const std::vector<uint8_t>& b) { (void)readWmf(b.data(), b.size()); }},
        {"xpm", [](const std::vector<uint8_t>& b) { (void)readXpm(b.data(), b.size()); }},
        {"pe",
         [](const std::vector<uint8_t>& b) {
             if (const auto icon = findPeIcon(b, 0x0409)) (void)readIconBytes(iconFileOf(*icon));
         }},
        {"ini",
         [](const std::vector<uint8_t>& b) {
             const IniFile ini = IniFile::fromText(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
             MessageTable table;
             LoadMessages(ini, table);
             (void)SkinFile::parse(ini, "/nonexistent");
         }},
    };
    return table;
}

}  // namespace

// Every input a fuzz run found troublesome (scripts/fuzz.sh keeps them as
// "<target>-<kind>-<hash>") is read again by its reader: it must be refused
// or read, never crash.
TEST(FuzzRegressions, EveryKeptInputIsReadWithoutHarm) {
    const fs::path folder = TESSELINK_FUZZ_REGRESSIONS;
    int replayed = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "README.md") continue;
        ++files;
        const auto reader = readers().find(name.substr(0, name.find('-')));
        ASSERT_NE(reader, readers().end()) << name << " names no fuzz target";
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        reader->second(bytes);
        ++replayed;
    }
    EXPECT_EQ(replayed, files);
}
