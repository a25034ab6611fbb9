/*
 * Runs one named reader over a block of bytes and sums up the outcome as a short text. A table
 * maps each target name to a function; readFuzzInput looks the name up and calls it, and
 * fuzzTargetNames lists the table's keys, so an entry added to the table turns up in both. Some
 * entries also check a result further, by writing it out and reading it back or by testing the
 * names taken from it. A broken promise there ends in std::abort, which a fuzzer sees as a crash,
 * while refused input is an ordinary answer.
 */
#include "FuzzTargets.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "formats/AniReader.h"
#include "formats/CursorTheme.h"
#include "formats/IconEntries.h"
#include "formats/IconInfo.h"
#include "formats/IconReader.h"
#include "formats/PeResources.h"
#include "formats/PictureReaders.h"
#include "formats/XcursorConversion.h"
#include "formats/XcursorReader.h"
#include "resources/IniFile.h"
#include "resources/LanguagePack.h"
#include "resources/MessageTable.h"
#include "resources/SkinFile.h"

namespace tl {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Reader = std::function<std::string(const Bytes&)>;

std::string sizeOf(const Image& image) { return std::to_string(image.width) + "x" + std::to_string(image.height); }

std::string pictureOutcome(const PictureResult& read) { return read ? "read " + sizeOf(*read.value) : "refused"; }
std::string iconOutcome(const IconFileResult& read) { return read ? "read " + sizeOf(read.value->chosen.image) : "refused"; }

// Each picture reader under the fuzz limits.
Reader picture(PictureResult (*read)(const std::uint8_t*, std::size_t, const PictureLimits&)) {
    // The lambda copies the function pointer, so the Reader stays valid in the table after this
    // call has returned.
    return [read](const Bytes& b) { return pictureOutcome(read(b.data(), b.size(), FuzzLimits)); };
}

// The table is built on the first call and shared from then on. std::less<> lets find take a
// std::string_view without making a std::string of it first.
const std::map<std::string, Reader, std::less<>>& readers() {
    static const std::map<std::string, Reader, std::less<>> table = {
        {"ico",
         [](const Bytes& b) {
             // Lines and error are dropped: describeIconFile runs here only to be exercised on the
             // same bytes, and the outcome text comes from readIconBytes alone.
             std::vector<std::string> lines;
             std::string error;
             (void)describeIconFile(b, lines, error);
             return iconOutcome(readIconBytes(b, {}, FuzzLimits));
         }},
        {"bmp", picture(readBmp)},
        // Every image of an icon file, as the images strip, `list` and
        // `unpack` take them; written again, the file must read back whole.
        {"icoentries",
         [](const Bytes& b) {
             // Splitting the file into entries takes no FuzzLimits; they apply when each image is
             // decoded below.
             const IconEntriesResult read = readIconEntries(b);
             if (!read) return std::string("refused");
             std::size_t decoded = 0;
             // An image that does not decode is no failure, it is just not counted: three entries
             // of which one is refused give "read 3 images, 2 decoded".
             for (const IconEntry& entry : read.value->entries)
                 if (readIconImage(entry.data.data(), entry.data.size(), {}, FuzzLimits)) ++decoded;
             // The check compares the number of entries, not their pixels. The entries come from a
             // file that was already accepted, so a refusal on the second reading is a failure
             // too.
             const IconEntriesResult again = readIconEntries(encodeIconEntries(*read.value));
             if (!again || again.value->entries.size() != read.value->entries.size()) std::abort();
             return "read " + std::to_string(read.value->entries.size()) + " images, " + std::to_string(decoded) +
                    " decoded";
         }},
        {"png", picture(readPng)},
        {"jpeg", picture(readJpeg)},
        {"gif", picture(readGif)},
        {"wmf", picture(readWmf)},
        {"xpm", picture(readXpm)},
        {"ani",
         [](const Bytes& b) {
             const AnimatedCursorResult read = readAniBytes(b, FuzzLimits);
             if (!read) return std::string("refused");
             // front() needs at least one frame, so this relies on readAniBytes refusing a cursor
             // that has none.
             return "read " + sizeOf(read.value->frames.front().image) + ", " +
                    std::to_string(read.value->frames.size()) + " frames";
         }},
        {"xcursor",
         [](const Bytes& b) {
             const ReadResult<CursorSizes> read = readXcursorBytes(b, FuzzLimits);
             if (!read) return std::string("refused");
             // Frames are summed over all sizes: two sizes of three frames each are reported as "2
             // sizes, 6 frames".
             std::size_t frames = 0;
             for (const AnimatedCursor& size : *read.value) frames += size.frames.size();
             return "read " + sizeOf(read.value->front().frames.front().image) + ", " +
                    std::to_string(read.value->size()) + " sizes, " + std::to_string(frames) + " frames";
         }},
        // An X cursor in Windows form, as `convert` writes it, under the
        // conversion's own bounds (they are what keeps it small); what is
        // written must read back with every image (.cur) and frame (.ani).
        {"xcursorconvert",
         [](const Bytes& b) {
             // Both forms are tried on the same bytes, as one may be refused where the other is
             // written. Only when both fail is the input itself called refused.
             const ReadResult<ConvertedXcursor> cur = convertXcursor(b, WindowsCursorForm::Cursor);
             const ReadResult<ConvertedXcursor> ani = convertXcursor(b, WindowsCursorForm::AnimatedCursor);
             if (!cur && !ani) return std::string("refused");
             if (cur) {
                 const IconEntriesResult again = readIconEntries(cur.value->bytes);
                 if (!again || again.value->entries.size() != cur.value->imagesPerFrame) std::abort();
             }
             if (ani) {
                 // No FuzzLimits are passed here: the conversion did not run under them, so a
                 // picture it accepted could exceed them, be refused on reading back and abort
                 // without cause.
                 const AnimatedCursorResult again = readAniBytes(ani.value->bytes);
                 if (!again || again.value->frames.size() != ani.value->frames) std::abort();
             }
             // Each conditional needs its parentheses, because + binds tighter than ?: and would
             // otherwise join the texts into the wrong operands.
             return (cur ? "cur " + std::to_string(cur.value->imagesPerFrame) + " images" : std::string("cur refused")) +
                    (ani ? ", ani " + std::to_string(ani.value->frames) + " frames" : std::string(", ani refused"));
         }},
        // A cursor pack's .inf and the theme names and files taken from it:
        // whatever it holds, the folder name is a safe one and no name a
        // role's file is looked up by holds a control character or a folder.
        {"inf",
         [](const Bytes& b) {
             // The result is not const, so that its value can be moved into the pack below.
             ReadResult<CursorPackInf> inf =
                 parseCursorPackInf(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
             if (!inf) return std::string("refused");
             CursorPack pack;
             pack.folder = "/nonexistent/pack";
             pack.inf = std::move(*inf.value);
             const ThemeName name = defaultThemeName(pack);
             // Cleaning a name that is already clean must change nothing, so running the chosen
             // folder name through themeFolderName again has to give the same text. The display
             // name is held to the same rule.
             if (name.folder.empty() || themeFolderName(name.folder) != name.folder) std::abort();
             if (themeDisplayName(name.display) != name.display) std::abort();
             const std::vector<ThemeSource> sources = themeSources(pack);
             // The cast to unsigned char matters: where char is signed, bytes from 0x80 up are
             // negative, would count as below 0x20 and would abort on any non-ASCII name.
             for (const ThemeSource& source : sources)
                 for (char c : source.shownName)
                     if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\') std::abort();
             return "read " + std::to_string(sources.size()) + " roles, folder " + name.folder;
         }},
        {"pe",
         [](const Bytes& b) {
             // A found icon is rebuilt as an icon file and read like the "ico" target's input, so
             // "refused" means either that no icon was found or that its image could not be read.
             const auto icon = findPeIcon(b, 0x0409);
             return icon ? iconOutcome(readIconBytes(iconFileOf(*icon), {}, FuzzLimits)) : std::string("refused");
         }},
        {"ini",
         [](const Bytes& b) {
             // There is no refused branch: any bytes give an IniFile, and the counts at the end
             // may simply be 0.
             const IniFile ini = IniFile::fromText(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
             MessageTable table;
             LoadMessages(ini, table);
             (void)windowCaption(ini, "Form1");
             (void)controlText(ini, "Form1", "lblPath");
             const SkinFile skin = SkinFile::parse(ini, "/nonexistent");
             return "read " + std::to_string(table.count()) + " messages, " + std::to_string(skin.buttons.size()) +
                    " buttons";
         }},
    };
    return table;
}

}  // namespace

// The names come out in the map's sorted order, not in the order the table is written: "ani" is
// first, then "bmp".
const std::vector<std::string>& fuzzTargetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, reader] : readers()) all.push_back(name);
        return all;
    }();
    return names;
}

// An unknown target is answered with a text of its own, distinct from "refused", so a caller can
// tell a wrong name from rejected bytes.
std::string readFuzzInput(std::string_view target, const Bytes& bytes) {
    const auto reader = readers().find(target);
    return reader == readers().end() ? "no such target" : reader->second(bytes);
}

}  // namespace tl
