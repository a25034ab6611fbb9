/*
 * Checks the choice and extraction of a program's icon in layers: hand-built resource trees first,
 * then real programs compared with wrestool, then the wrapped icon file, then damaged input. The
 * built tests go through programWith or pe_test::peImage, which lay out RT_ICON images and
 * RT_GROUP_ICON directories, and hand the bytes to findPeIcon. A found PeIcon carries the group's
 * name or id, the chosen entry, both languages and the image bytes, and the tests compare these
 * one by one. The comparisons with icoutils run shell commands and skip when the tools are absent,
 * so a pass without them covers less.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "formats/IconReader.h"
#include "formats/PeImage.h"
#include "formats/PeResources.h"
#include "formats/PeTestImage.h"
#include "support/TestFiles.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

const std::string WineDir = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/";

using test::readBytes;

// A program of the winres set.
std::string winres(const std::string& file) { return test::testFile("winres-pe/" + file); }

// Runs a shell command and returns what it wrote on standard output.
std::vector<uint8_t> commandOutput(const std::string& command) {
    // The exit status is dropped and error output discarded, so a command that fails and one that
    // prints nothing both come back as an empty vector. Callers have to check for that themselves.
    std::vector<uint8_t> out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    uint8_t buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
    pclose(pipe);
    return out;
}

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

bool haveIcoutils() { return system("command -v wrestool >/dev/null && command -v icotool >/dev/null") == 0; }

// Spells a group the way wrestool's listing does: a number stands bare, a name sits in single
// quotes. An empty groupName is what marks a numbered group, so groupId counts only then.
std::string resourceName(const PeIcon& icon) {
    return icon.groupName.empty() ? std::to_string(icon.groupId) : "'" + icon.groupName + "'";
}

// Checks a found icon against what wrestool (icoutils), an independent
// resource extractor, takes out of the same file: the group it lists first
// is ours, the group's bytes list our image, and the image bytes are equal.
void expectSameAsWrestool(const std::string& path, const PeIcon& icon, bool checkGroup = true) {
    const std::string file = " '" + path + "'";
    if (checkGroup) {
        std::istringstream listing(text(commandOutput("wrestool -l --type=14" + file)));
        std::string first;
        std::getline(listing, first);
        // The trailing space ends the name, so that group 1 is not taken for found in a line that
        // says --name=14.
        EXPECT_NE(first.find("--name=" + resourceName(icon) + " "), std::string::npos) << path << ": " << first;

        // Here the quotes come from the shell command and are gone before wrestool sees the name,
        // so resourceName, whose quotes are part of the text, would not fit.
        const std::string name = icon.groupName.empty() ? std::to_string(icon.groupId) : icon.groupName;
        // With --raw wrestool writes the resource bytes as they are stored. Without it, a group
        // would come out assembled as an icon file, which parseIconGroup does not read.
        const auto group = commandOutput("wrestool -x --raw --type=14 --name='" + name +
                                         "' --language=" + std::to_string(icon.groupLanguage) + file);
        const auto entries = parseIconGroup(group);
        // A failed ASSERT leaves only this helper: the image comparison below is skipped, but the
        // calling test goes on with its next file.
        ASSERT_TRUE(entries) << path;
        EXPECT_EQ((*entries)[static_cast<std::size_t>(bestIconEntry(*entries))], icon.entry) << path;
    }
    // The image is asked for in iconLanguage, not groupLanguage, because a group and its image are
    // separate resources and can be stored in different languages.
    const auto image = commandOutput("wrestool -x --raw --type=3 --name=" + std::to_string(icon.entry.id) +
                                     " --language=" + std::to_string(icon.iconLanguage) + file);
    // Needed beside the comparison below: if wrestool failed and our data were empty too, the two
    // would count as equal.
    EXPECT_FALSE(image.empty()) << path;
    EXPECT_TRUE(image == icon.data) << path << ": image " << icon.entry.id << " differs from wrestool's";
}

// Length and content both depend on the id, so a mix-up of two images shows: id 3 gives 43 bytes
// of value 3, id 4 gives 44 bytes of value 4.
std::vector<uint8_t> imageBytes(uint16_t id) { return std::vector<uint8_t>(40 + id, static_cast<uint8_t>(id)); }

// A program whose icon resources are `groups` (each listing images by id)
// plus one RT_ICON per id used.
pe_test::Built programWith(const std::vector<pe_test::Name>& groups, const std::vector<uint16_t>& imageIds,
                           bool pe32Plus = false) {
    // Type 3 goes before 14, and the builder keeps that order. Tests that index Built rely on it:
    // with one image and one group, dataEntries[0] is the image and dataEntries[1] the group. The
    // images are stored under language 0.
    pe_test::Type icons{3, {}};
    for (uint16_t id : imageIds) icons.names.push_back({u"", id, {{0, imageBytes(id)}}});
    return pe_test::peImage({icons, {14, groups}}, pe32Plus);
}

// The images differ only in id, so the choice between them is a tie and falls on the first:
// groupOf({1, 2}) leads to image 1.
std::vector<uint8_t> groupOf(std::initializer_list<uint16_t> ids) {
    std::vector<pe_test::GroupImage> images;
    for (uint16_t id : ids) images.push_back({32, 32, 0, 32, id});
    return pe_test::iconGroup(images);
}

}  // namespace

TEST(PeIconChoice, ExactSizeFirstThenDeepestAtTheClosestSize) {
    using E = IconGroupEntry;
    auto entry = [](int w, int h, int bits, uint8_t colours = 0) {
        E e;
        e.width = w, e.height = h, e.bitCount = static_cast<uint16_t>(bits), e.colourCount = colours;
        return e;
    };
    // The wanted size is 32 x 32. Distance decides first, then depth, then the larger size, then
    // the earlier place. In the third case the distances are 224, 16 and 8, so the 4-bit 40 x 40
    // image wins over deeper ones. With 16 and 48 both are 16 away and equally deep, so 48 wins.
    // For non-square images 32 x 64 is 32 off in height and 32 x 40 only 8.
    const struct {
        const char* what;
        std::vector<E> entries;
        int expected;
    } cases[] = {
        {"exact size beats deeper colour", {entry(48, 48, 32), entry(32, 32, 4), entry(16, 16, 32)}, 1},
        {"deepest of the exact sizes", {entry(32, 32, 4), entry(32, 32, 32), entry(32, 32, 8)}, 1},
        {"closest size when none is exact", {entry(256, 256, 32), entry(16, 16, 8), entry(40, 40, 4)}, 2},
        {"deepest at the closest size", {entry(24, 24, 4), entry(40, 40, 32), entry(64, 64, 32)}, 1},
        {"larger of two equally close", {entry(16, 16, 8), entry(48, 48, 8)}, 1},
        {"first of two equal images", {entry(32, 32, 8), entry(32, 32, 8)}, 0},
        {"colour count when the bit count is 0", {entry(32, 32, 0, 2), entry(32, 32, 0, 16)}, 1},
        {"non-square: distance in both sides", {entry(32, 64, 32), entry(32, 40, 4)}, 1},
        {"no images", {}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(bestIconEntry(c.entries), c.expected) << c.what;
}

TEST(PeIconChoice, ReadsGroupDirectoriesAndRejectsMalformedOnes) {
    // Two entries make 6 + 2 * 14 = 34 bytes, with the entries at offsets 6 and 20. The malformed
    // variants below are copies of this group with one thing changed.
    auto group = pe_test::iconGroup({{0, 0, 0, 32, 7}, {32, 16, 16, 4, 9}});
    const auto entries = parseIconGroup(group);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].width, 256);  // a stored 0 is 256
    EXPECT_EQ((*entries)[0].height, 256);
    EXPECT_EQ((*entries)[0].id, 7);
    EXPECT_EQ((*entries)[1].width, 32);
    EXPECT_EQ((*entries)[1].height, 16);
    EXPECT_EQ((*entries)[1].colourCount, 16);
    EXPECT_EQ((*entries)[1].bitCount, 4);
    EXPECT_EQ((*entries)[1].bytesInRes, 100u);
    EXPECT_EQ((*entries)[1].id, 9);

    auto cursorType = group;
    cursorType[2] = 2;
    auto reserved = group;
    reserved[0] = 1;
    auto millions = group;
    // The count now claims 65535 entries, which would take 6 + 14 * 65535 = 917496 bytes, while
    // the group still has 34. A reader that believed the count would run far past the end.
    pe_test::put16(millions, 4, 0xFFFF);
    const std::vector<uint8_t> cut(group.begin(), group.end() - 1);
    // The last case is 5 bytes long, one short of the 6-byte header, so even the count cannot be
    // read in full.
    for (const auto& bad : {cursorType, reserved, millions, cut, std::vector<uint8_t>(5, 0)})
        EXPECT_FALSE(parseIconGroup(bad));
}

TEST(PeIconChoice, NamedGroupsComeFirstThenDirectoryOrder) {
    // The named groups are listed after the numbered ones, so taking simply the first entry would
    // give 5. ZED stands before ABC, so a reader that sorted by name would be caught as well.
    const auto numberedFirst = programWith({{u"", 5, {{0, groupOf({1})}}}, {u"", 2, {{0, groupOf({2})}}},
                                            {u"ZED", 0, {{0, groupOf({3})}}}, {u"ABC", 0, {{0, groupOf({4})}}}},
                                           {1, 2, 3, 4});
    auto icon = findPeIcon(numberedFirst.bytes, 1033);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->groupName, "ZED");
    EXPECT_EQ(icon->entry.id, 3);
    EXPECT_TRUE(icon->data == imageBytes(3));

    // Without names the directory order alone decides: 5 is listed before 2 and wins, although 2
    // is the smaller number.
    const auto numbered = programWith({{u"", 5, {{0, groupOf({1})}}}, {u"", 2, {{0, groupOf({2})}}}}, {1, 2});
    icon = findPeIcon(numbered.bytes, 1033);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->groupName, "");
    EXPECT_EQ(icon->groupId, 5);
    EXPECT_EQ(icon->entry.id, 1);
}

TEST(PeIconChoice, LocaleLanguageElseNeutralElseFirstListed) {
    // With 1036, 0 and 1033 present, locale 1031 has no match and falls back to 0. Without a 0
    // entry it falls to 1036, the first listed. The last case asks for 0 itself where there is
    // none, and also ends at the first listed.
    const struct {
        std::vector<uint16_t> languages;
        uint16_t locale;
        uint16_t expected;
    } cases[] = {
        {{1036, 0, 1033}, 1033, 1033}, {{1036, 0, 1033}, 1031, 0}, {{1036, 1033}, 1031, 1036},
        {{1036, 1033}, 1033, 1033},    {{1036, 1033}, 0, 1036},
    };
    for (const auto& c : cases) {
        pe_test::Name group{u"APP", 0, {}};
        std::vector<uint16_t> ids;
        for (uint16_t language : c.languages) {
            // Each language's group points to an image of its own (10, 11, 12 in order), so the
            // image id proves which group was really read, not just which language was reported.
            const auto id = static_cast<uint16_t>(10 + ids.size());
            group.languages.push_back({language, groupOf({id})});
            ids.push_back(id);
        }
        // Both header layouts are tried because the data directories, through which the resources
        // are found, start 16 bytes later in PE32+.
        for (bool pe32Plus : {false, true}) {
            const auto icon = findPeIcon(programWith({group}, ids, pe32Plus).bytes, c.locale);
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->groupLanguage, c.expected) << "locale " << c.locale;
            const auto index = std::find(c.languages.begin(), c.languages.end(), c.expected) - c.languages.begin();
            EXPECT_EQ(icon->entry.id, ids[static_cast<std::size_t>(index)]) << "locale " << c.locale;
        }
    }
}

TEST(PeIconChoice, ImageInTheGroupsLanguageAndMissingImageGivesNoIcon) {
    // Image 1 exists in three languages and the locale, 1033, is none of them. Were the image
    // looked up by locale like a group, the neutral one (9) would be taken; following the group's
    // 1036 gives 8.
    pe_test::Type icons{3, {{u"", 1, {{1031, imageBytes(7)}, {1036, imageBytes(8)}, {0, imageBytes(9)}}}}};
    pe_test::Type groups{14, {{u"", 1, {{1036, groupOf({1})}}}}};
    auto icon = findPeIcon(pe_test::peImage({icons, groups}).bytes, 1033);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->iconLanguage, 1036);
    EXPECT_TRUE(icon->data == imageBytes(8));

    // The group now names image 2, which has no RT_ICON entry. Image 1 is still there but must not
    // be used in its place.
    groups.names[0].languages[0].data = groupOf({2});
    EXPECT_FALSE(findPeIcon(pe_test::peImage({icons, groups}).bytes, 1033));
}

// Real programs: what we choose, and the same bytes as wrestool takes out.
TEST(PeIconRealFiles, ChoosesTheShellIconOfWinresPrograms) {
    if (!haveIcoutils()) GTEST_SKIP() << "icoutils (wrestool, icotool) is not installed: scripts/setup-deps.sh";
    // Expected results for a file and locale. The same program appears with several locales to
    // show that the choice follows the language, and an empty group stands for a name that is not
    // to be looked up in wrestool's listing.
    const struct {
        const char* file;
        uint16_t locale;
        const char* group;
        uint16_t language;
        uint16_t image;
        bool is64;
    } cases[] = {
        {"rh.exe", 1033, "APP", 1033, 2, true},
        {"rh.exe", 1036, "APP", 1036, 4, true},
        {"rh.exe", 1031, "APP", 1033, 2, true},  // no neutral: the first listed
        // Its group's name is damaged (wrestool stops there); the group is still read.
        {"invalid_rsrc.exe", 1036, "", 1036, 4, true},
        {"TestResourceSet_WriteToEXE_VS.golden", 1033, "APPICON", 0, 8, true},
        {"TestResourceSet_WriteToEXE_VS32.golden", 1033, "APPICON", 0, 3, false},
        {"TestResourceSet_WriteToEXE_NotEnd.golden", 1033, "APPICON", 0, 3, false},
        {"TestResourceSet_WriteToEXEWithCheckSum_VS32.golden", 1033, "APPICON", 0, 3, false},
    };
    for (const auto& c : cases) {
        const std::string path = winres(c.file);
        const auto bytes = readBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        const auto image = PeImage::parse(bytes);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->is64(), c.is64) << path;
        const auto icon = findPeIcon(bytes, c.locale);
        ASSERT_TRUE(icon) << path;
        EXPECT_EQ(icon->groupName, c.group) << path;
        EXPECT_EQ(icon->groupLanguage, c.language) << path;
        EXPECT_EQ(icon->entry.id, c.image) << path;
        EXPECT_EQ(icon->entry.width, 32) << path;
        EXPECT_EQ(icon->entry.height, 32) << path;
        EXPECT_EQ(icon->entry.bitCount, 32) << path;
        // For the row with an empty group name only the image bytes are compared, since wrestool
        // cannot list that group.
        expectSameAsWrestool(path, *icon, std::string(c.group) != "");
    }
}

TEST(PeIconRealFiles, ProgramsWithoutIconsAndOtherFilesGiveNone) {
    // The flag separates two reasons for having no icon: a valid PE image without a usable icon
    // group, and a file that is no PE image at all.
    const struct {
        std::string path;
        bool pe;
    } cases[] = {
        {winres("end.exe"), true},
        {winres("notend.exe"), true},
        {winres("signed.exe"), true},
        {winres("vs.exe"), true},
        {winres("vs032.exe"), true},
        {winres("TestResourceSet_WriteToEXE_Delete.golden"), true},
        {test::testFile("imhex-patterns/pe.hexpat.exe"), true},
        {test::testFile("imhex-patterns/ne.hexpat.exe"), false},
        {winres("rsrc1.bin"), false},
        {winres("icon.ico"), false},
    };
    for (const auto& c : cases) {
        const auto bytes = readBytes(c.path);
        // An empty buffer gives no icon either, so without this check a missing test file would
        // pass the last expectation.
        ASSERT_FALSE(bytes.empty()) << c.path;
        EXPECT_EQ(isPeImage(bytes), c.pe) << c.path;
        EXPECT_FALSE(findPeIcon(bytes, 1033)) << c.path;
    }
}

// A resource section on its own: the group "ICON" was made from icon.ico,
// so the chosen image is byte for byte that file's 32 x 32 32-bit image.
TEST(PeIconRealFiles, ReadsARawResourceSection) {
    const auto section = readBytes(winres("rsrc1.bin"));
    // Data entries hold addresses relative to the image, not to the section. Taking the section's
    // own address, 0xE6B000, off them gives offsets into these bytes.
    const auto icon = findIconInResourceSection(section, 0xE6B000, 1033);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->groupName, "ICON");
    EXPECT_EQ(icon->entry.width, 32);
    EXPECT_EQ(icon->entry.bitCount, 32);

    const auto ico = readBytes(winres("icon.ico"));
    const ByteView file(ico);
    bool found = false;
    for (uint32_t i = 0; i < file.u16(4); ++i) {
        // An icon file's directory has a 6-byte header and 16-byte entries, against 14 bytes in a
        // group resource. The size is at 8 in both, but at 12 the file has a 4-byte offset where
        // the group has a 2-byte id.
        const uint32_t at = 6 + 16 * i;
        if (file.u8(at) != 32 || file.u8(at + 1) != 32 || file.u16(at + 6) != 32) continue;
        const auto image = file.slice(file.u32(at + 12), file.u32(at + 8));
        ASSERT_TRUE(image);
        EXPECT_TRUE(std::equal(image->begin(), image->end(), icon->data.begin(), icon->data.end()));
        found = true;
    }
    // Guards the loop: if no entry were 32 x 32 at 32 bits, nothing would have been compared and
    // the test would pass without checking anything.
    EXPECT_TRUE(found);
    // With the wrong section address the data lies outside the section.
    EXPECT_FALSE(findIconInResourceSection(section, 0xE60000, 1033));
}

TEST(PeIconRealFiles, WineProgramsAndLibrariesMatchWrestool) {
    // notepad.exe stands for the whole set: when it is present, the other names in the list are
    // expected as well.
    if (!fs::exists(WineDir + "notepad.exe"))
        GTEST_SKIP() << "Wine's Windows programs are not installed (Debian package libwine)";
    if (!haveIcoutils()) GTEST_SKIP() << "icoutils (wrestool, icotool) is not installed: scripts/setup-deps.sh";
    // Numbered and named first groups, programs, libraries and a control panel.
    for (const char* name : {"notepad.exe", "regedit.exe", "winecfg.exe", "wordpad.exe", "comdlg32.dll",
                             "shell32.dll", "user32.dll", "joy.cpl"}) {
        const std::string path = WineDir + name;
        const auto icon = findPeIcon(readBytes(path), 1033);
        ASSERT_TRUE(icon) << path;
        expectSameAsWrestool(path, *icon);
    }
}

TEST(PeIconFile, WrapsTheImageAsAOneImageIconFile) {
    const auto bytes = readBytes(winres("rh.exe"));
    const auto icon = findPeIcon(bytes, 1033);
    ASSERT_TRUE(icon);
    const auto ico = iconFileOf(*icon);
    const ByteView file(ico);
    // 22 is the 6-byte header plus one 16-byte entry. The field offsets below follow from it: bit
    // count at 6 + 6 = 12, data size at 6 + 8 = 14, data offset at 6 + 12 = 18.
    ASSERT_EQ(ico.size(), 22 + icon->data.size());
    EXPECT_EQ(file.u16(0), 0);
    EXPECT_EQ(file.u16(2), 1);
    EXPECT_EQ(file.u16(4), 1);
    EXPECT_EQ(file.u8(6), 32);
    EXPECT_EQ(file.u8(7), 32);
    EXPECT_EQ(file.u16(12), 32);
    EXPECT_EQ(file.u32(14), icon->data.size());
    EXPECT_EQ(file.u32(18), 22u);
    EXPECT_TRUE(std::equal(ico.begin() + 22, ico.end(), icon->data.begin()));

    // Only the entry is changed. The data is still the 32 x 32 image, so this copy serves for the
    // two size bytes and is not decoded.
    PeIcon big = *icon;
    big.entry.width = big.entry.height = 256;
    EXPECT_EQ(iconFileOf(big)[6], 0);  // 256 is stored as 0
    EXPECT_EQ(iconFileOf(big)[7], 0);

    // Placed after the byte checks, which need no tools and so run everywhere. Without icoutils
    // the test is reported as skipped even when those checks have passed.
    if (!haveIcoutils()) GTEST_SKIP() << "icoutils (wrestool, icotool) is not installed: scripts/setup-deps.sh";
    const test::TempFolder dir;
    const fs::path path = dir / "rh.ico";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before icotool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ico.data()),
                                                static_cast<std::streamsize>(ico.size()));
    const std::string listing = text(commandOutput("icotool -l '" + path.string() + "'"));
    EXPECT_NE(listing.find("--icon --index=1 --width=32 --height=32 --bit-depth=32"), std::string::npos) << listing;
    EXPECT_EQ(system(("icotool -x -o '" + dir.string() + "' '" + path.string() + "' 2>/dev/null").c_str()), 0);
    // icotool builds the output name from the input name, the image's index and its width, height
    // and depth.
    EXPECT_TRUE(fs::exists(dir / "rh_1_32x32x32.png"));
}

// The wrapped image goes through the icon reader as any icon file does.
TEST(PeIconFile, IconReaderDecodesTheWrappedImage) {
    std::vector<std::string> paths = {winres("rh.exe"), winres("TestResourceSet_WriteToEXE_VS32.golden")};
    // Wine's program is an extra here: when it is absent, the two winres programs are still
    // checked and nothing is skipped.
    if (fs::exists(WineDir + "notepad.exe")) paths.push_back(WineDir + "notepad.exe");
    for (const std::string& path : paths) {
        const auto icon = findPeIcon(readBytes(path), 1033);
        ASSERT_TRUE(icon) << path;
        const auto file = readIconBytes(iconFileOf(*icon));
        ASSERT_TRUE(file) << path << ": " << file.error;
        const Image& image = file.value->chosen.image;
        EXPECT_EQ(image.width, 32) << path;
        EXPECT_EQ(image.height, 32) << path;
        EXPECT_EQ(file.value->chosen.bitCount, 32) << path;
        // Icons leave their corners out and draw something (rh.exe: the letters "EN").
        EXPECT_EQ(image.alphaAt(0, 0), 0) << path;
        // Counts pixels that are at least partly opaque, out of 32 * 32 = 1024. Together with the
        // corner check this rejects both a fully transparent and a fully opaque result.
        const auto covered = std::count_if(image.alpha.begin(), image.alpha.end(), [](uint8_t a) { return a > 0; });
        EXPECT_GT(covered, 100) << path;
    }
}

// Hostile and damaged files: never a crash, a hang or a huge allocation;
// no icon unless all of it is there.
TEST(PeIconHostile, EveryTruncationGivesNoIcon) {
    // Data is written in leaf order: image 1, image 2, then the group's 34 bytes. Losing the last
    // byte therefore already leaves the group short. The file is 858 bytes long, so trying every
    // length is cheap.
    const auto built = programWith({{u"APP", 0, {{0, groupOf({1, 2})}}}}, {1, 2});
    // The whole file has to give an icon first. Otherwise the cuts would find nothing for some
    // other reason and prove nothing.
    ASSERT_TRUE(findPeIcon(built.bytes, 0));
    // The image data is the last thing in the file, so every cut loses some.
    for (std::size_t n = 0; n < built.bytes.size(); ++n) {
        const std::span<const uint8_t> cut(built.bytes.data(), n);
        EXPECT_FALSE(findPeIcon(cut, 0)) << "cut at " << n;
    }
}

TEST(PeIconHostile, RealProgramCutAtItsHeadersAndAnywhere) {
    const auto bytes = readBytes(winres("rh.exe"));
    ASSERT_TRUE(findPeIcon(bytes, 1033));
    const ByteView file(bytes);
    const uint32_t pe = file.u32(0x3C);
    // The optional header follows the 4-byte signature and the 20-byte COFF header. Its size,
    // stored at pe + 20, leads to the section table, which has 40 bytes for each of the sections
    // counted at pe + 6.
    const uint32_t optional = pe + 24;
    const uint32_t table = optional + file.u16(pe + 20);
    // The cuts fall on and around header boundaries. In this PE32+ program the data directories
    // begin at optional + 112 and the resource entry at optional + 128. The last cut leaves the
    // section table one byte short.
    for (uint32_t cut : {0u, 1u, 2u, 0x3Cu, 0x40u, pe, pe + 4, pe + 24, optional + 2, optional + 112,
                         optional + 128, table, table + 40, table + 40 * file.u16(pe + 6) - 1}) {
        EXPECT_FALSE(findPeIcon(std::span(bytes.data(), cut), 1033)) << "cut at " << cut;
    }
    // Cuts in the resource data: either no icon or an image that is all there.
    for (std::size_t cut = table; cut < bytes.size(); cut += 997) {
        const auto icon = findPeIcon(std::span(bytes.data(), cut), 1033);
        if (icon) {
            EXPECT_LE(icon->data.size(), cut);
        }
    }
}

TEST(PeIconHostile, CorruptedFieldsGiveNoIcon) {
    const auto good = programWith({{u"APP", 0, {{0, groupOf({1})}}}}, {1});
    ASSERT_TRUE(findPeIcon(good.bytes, 0));
    // A directory has a 16-byte header and then 8-byte entries: an id or name, then an offset. The
    // entry for type 14 is the second, so its offset field is at typeTable + 8 + 4.
    const uint32_t typeTable = good.rsrc + 16;  // two types: 3, then 14
    const uint32_t groupData = good.dataEntries[1];
    const uint32_t imageData = good.dataEntries[0];
    // Each row overwrites one field, 4 bytes if wide and 2 if not. The offsets from optionalHeader
    // hold for PE32 only, where the directory count is at 92 and the resource entry 4 + 16 bytes
    // after it. In tree offsets the top bit means a subdirectory, so 0x80000000 leads back to the
    // root.
    const struct {
        const char* what;
        uint32_t at;
        uint32_t value;
        bool wide;
    } cases[] = {
        {"e_lfanew outside the file", 0x3C, 0xFFFFFFF0u, true},
        {"e_lfanew at the DOS header", 0x3C, 0, true},
        {"PE signature", 0x40, 'N', false},
        {"optional header magic", good.optionalHeader, 0x107, false},
        {"optional header larger than the file", 0x40 + 4 + 16, 0xFFFF, false},
        {"sixty-five thousand sections", 0x40 + 4 + 2, 0xFFFF, false},
        {"resource directory RVA unmapped", good.optionalHeader + 92 + 4 + 16, 0x7FFFFFF0u, true},
        {"no data directories", good.optionalHeader + 92, 0, true},
        {"section data outside the file", good.sectionTable + 20, 0xFFFFFF00u, true},
        {"a million named entries at the root", good.rsrc + 12, 0xFFFF, false},
        {"a million numbered entries at the root", good.rsrc + 14, 0xFFFF, false},
        {"group type entry points outside", typeTable + 8 + 4, 0x8FFFFFF0u, true},
        {"group type entry points to the root", typeTable + 8 + 4, 0x80000000u, true},
        {"group names directory is its own language directory", good.typeDirectories[1] + 16 + 4,
         0x80000000u | (good.typeDirectories[1] - good.rsrc), true},
        {"language entry points to a directory loop", good.nameDirectories[1] + 16 + 4,
         0x80000000u | (good.nameDirectories[1] - good.rsrc), true},
        {"group data RVA outside", groupData, 0xFFFFFFF0u, true},
        {"group data size of four gigabytes", groupData + 4, 0xFFFFFFFFu, true},
        {"image data RVA below the section", imageData, 0x10, true},
        {"image data size of four gigabytes", imageData + 4, 0xFFFFFFFFu, true},
        {"image data size past the section", imageData + 4, 0x10000, true},
        {"image data empty", imageData + 4, 0, true},
    };
    for (const auto& c : cases) {
        // Damage goes into a fresh copy, so a failure belongs to the one field named in its row.
        auto bytes = good.bytes;
        c.wide ? pe_test::put32(bytes, c.at, c.value) : pe_test::put16(bytes, c.at, c.value);
        EXPECT_FALSE(findPeIcon(bytes, 0)) << c.what;
    }

    // Counts and sizes beyond the file that need not be trusted: a million
    // data directories (only those the header holds are read) and a section
    // size of four gigabytes (only the bytes the file holds are read).
    auto directories = good.bytes;
    pe_test::put32(directories, good.optionalHeader + 92, 1000000);
    EXPECT_TRUE(findPeIcon(directories, 0));
    auto sectionSize = good.bytes;
    pe_test::put32(sectionSize, good.sectionTable + 16, 0xFFFFFFFFu);
    EXPECT_TRUE(findPeIcon(sectionSize, 0));
}

TEST(PeIconHostile, RandomDamageToARealProgramNeverCrashes) {
    const auto original = readBytes(winres("rh.exe"));
    const ByteView file(original);
    const uint32_t pe = file.u32(0x3C);
    const std::size_t headersEnd = pe + 24 + file.u16(pe + 20) + 40 * file.u16(pe + 6);
    const auto image = PeImage::parse(original);
    ASSERT_TRUE(image);
    const auto root = image->from(image->directory(PeImage::ResourceDirectory).rva);
    ASSERT_TRUE(root);
    // The view returned by from() points into `original`, so the difference of the pointers is the
    // root's file offset. It stays valid for the damaged copies, which have the same length.
    const std::size_t rootAt = static_cast<std::size_t>(root->data() - original.data());
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        auto bytes = original;
        for (int k = 0; k < 8; ++k) {
            // Half the damage in the headers, half in the resource directory.
            const std::size_t at = k % 2 ? random() % headersEnd : rootAt + random() % 0x600;
            bytes[at] = static_cast<uint8_t>(random());
        }
        const auto icon = findPeIcon(bytes, 1033);
        if (icon) {
            ++found;
            EXPECT_LE(icon->data.size(), bytes.size());
        }
    }
    // At least one round must lose the icon. If all 300 kept it, the damage would not be reaching
    // bytes that matter.
    EXPECT_LT(found, 300);
}
