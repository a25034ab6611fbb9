/*
 * Writes an animated cursor from frame files given on the command line, and prints the contents of
 * an existing one as text. Wrong arguments are thrown as UsageError, while files that can't be
 * read or written are thrown as CliFailure. Both parsers deliver the frame time in sixtieths of a
 * second, so the writer needs only one unit.
 */
#include "cli/AniCommands.h"

#include <charconv>

#include "cli/ConvertJob.h"
#include "formats/AniReader.h"
#include "formats/AniWriter.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

// The builder's starting interval, 10 ms: one sixtieth of a second.
constexpr double DefaultInterval = 10;

// --interval MS: milliseconds, turned into sixtieths as the builder does.
uint32_t parseInterval(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping before the end refuses trailing text such as "10ms". The test is written as !(value
    // >= 1) so that "nan", which from_chars accepts, fails too; value < 1 would let it through.
    if (ec != std::errc() || ptr != end || !(value >= 1)) throw UsageError{"--interval must be a number of at least 1, not " + text};
    const std::optional<uint32_t> rate = aniDisplayRate(value);
    if (!rate) throw UsageError{"--interval is too large: " + text};
    return *rate;
}

// --rate N: sixtieths of a second, stored as they are.
uint32_t parseRate(const std::string& text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For an unsigned type from_chars takes no minus sign, so "-1" is refused, and so is a number
    // too large for 32 bits.
    if (ec != std::errc() || ptr != end || value < 1)
        throw UsageError{"--rate must be a whole number of sixtieths of a second, at least 1, not " + text};
    return value;
}

}  // namespace

void writeAniCommand(const std::vector<std::string>& args) {
    uint32_t rate = *aniDisplayRate(DefaultInterval);
    bool timed = false;
    std::vector<std::string> names;
    // Starts at 1 because the first argument is not one of the command's own options or names.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--interval" || args[i] == "--rate") {
            if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
            // One flag serves both options, so giving the same one twice is refused just like
            // giving both.
            if (timed) throw UsageError{"give either --interval or --rate, once"};
            timed = true;
            rate = args[i] == "--rate" ? parseRate(args[i + 1]) : parseInterval(args[i + 1]);
            // Steps over the value, which would otherwise be taken for a file name.
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + args[i]};
        } else {
            names.push_back(args[i]);
        }
    }
    // The first name is the output and the rest are frames in playing order, so at least two are
    // needed.
    if (names.size() < 2) throw UsageError{"ani needs OUTPUT.ani and at least one FRAME.cur"};
    const std::string& output = names.front();
    if (outputKind(output) != ".ani") throw CliFailure{output + ": the output must end in .ani"};
    const std::vector<std::string> frames(names.begin() + 1, names.end());
    // Frames are copied whole, as the builder copies them; one that is not a
    // cursor or icon would make a cursor nothing can play.
    for (const std::string& frame : frames)
        if (const IconFileResult read = readIconFile(frame); !read) throw CliFailure{frame + ": " + read.error};
    // Reached only when every frame has been read without error, so a bad frame stops the command
    // before the output is touched.
    if (FileStatus failed = WriteAniFile(output, frames, rate, SyncToDisk::No))
        throw CliFailure{output + ": " + failed->reason};
}

void describeAniFile(const std::string& path, const std::vector<uint8_t>& bytes, std::ostream& out) {
    const AnimatedCursorResult read = readAniBytes(bytes);
    if (!read) throw CliFailure{path + ": " + read.error};
    const AnimatedCursor& cursor = *read.value;
    out << "frames: " << cursor.frames.size() << '\n'
        << "steps: " << cursor.steps.size() << '\n'
        << "rate: " << cursor.headerRate << '\n';
    // A step refers to its frame by index, so one frame can appear in several steps and the two
    // counts may differ.
    for (std::size_t i = 0; i < cursor.steps.size(); ++i) {
        const CursorStep& step = cursor.steps[i];
        const CursorFrame& frame = cursor.frames[step.frame];
        out << "step[" << i << "]: frame " << step.frame << ", " << step.jiffies << " jiffies ("
            << stepMilliseconds(step.jiffies) << " ms), " << frame.image.width << "x" << frame.image.height
            << ", hotspot " << frame.hotSpotX << "," << frame.hotSpotY << '\n';
    }
}

}  // namespace tl
