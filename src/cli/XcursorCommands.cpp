/*
 * Holds the two directions of X cursor conversion and the parser for lists of sizes. In both
 * directions the result is encoded completely in memory and written last, so input that cannot be
 * read or converted leaves the output file alone. Each failure is thrown with the name of the file
 * it concerns.
 */
#include "cli/XcursorCommands.h"

#include <charconv>

#include "cli/ConvertJob.h"
#include "formats/CursorSizes.h"
#include "formats/SafeFile.h"
#include "formats/XcursorConversion.h"
#include "formats/XcursorFile.h"

namespace tl {

std::vector<int> parseCursorSizes(const std::string& text, int largest) {
    std::vector<int> sizes;
    std::size_t from = 0;
    while (true) {
        // When no comma is left, find gives npos and min turns it into the end of the text. For
        // "24,32" the parts end at 2 and then at 5, which ends the loop.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        int value = 0;
        const char* first = text.data() + from;
        const char* last = text.data() + comma;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // The whole part must be a number: "24px" stops short of its end, and the empty part after
        // the comma in "24," holds no digits, so both are refused. Order and repeats are kept as
        // given.
        if (ec != std::errc() || ptr != last || value < 1 || value > largest)
            throw UsageError{"--sizes must be sizes from 1 to " + std::to_string(largest) +
                             " separated by commas, not " + text};
        sizes.push_back(value);
        if (comma == text.size()) return sizes;
        from = comma + 1;
    }
}

void writeXcursorCommand(const std::vector<std::string>& args) {
    std::vector<std::string> names;
    std::vector<int> sizes;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--sizes") {
            if (i + 1 >= args.size()) throw UsageError{"--sizes needs a value"};
            sizes = parseCursorSizes(args[++i]);
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + args[i]};
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2) throw UsageError{"xcursor needs INPUT and OUTPUT"};
    const std::string& input = names[0];
    const std::string& output = names[1];
    ReadResult<CursorSizes> read = readCursorSizesFile(input);
    if (!read) throw CliFailure{input + ": " + read.error};
    // The sizes stay empty without --sizes. The cursor is moved out of the read result, which must
    // not be used for it afterwards.
    const ReadResult<std::vector<uint8_t>> bytes = encodeXcursorFile(withSizes(std::move(*read.value), sizes));
    if (!bytes) throw CliFailure{output + ": " + bytes.error};
    // A FileStatus that holds something is a failure and carries its reason.
    if (FileStatus failed = writeFileSafely(output, *bytes.value, SyncToDisk::No))
        throw CliFailure{output + ": " + failed->reason};
}

// The bytes are already read; the input's name serves only for the error message.
void convertXcursorFile(const std::string& input, const std::vector<uint8_t>& bytes, const std::string& output) {
    const std::string kind = outputKind(output);
    // Checked before converting, so below this line anything other than .cur means .ani.
    if (kind != ".cur" && kind != ".ani") throw CliFailure{output + ": an X cursor converts to .cur or .ani"};
    const ReadResult<ConvertedXcursor> converted =
        convertXcursor(bytes, kind == ".cur" ? WindowsCursorForm::Cursor : WindowsCursorForm::AnimatedCursor);
    if (!converted) throw CliFailure{input + ": " + converted.error};
    if (FileStatus failed = writeFileSafely(output, converted.value->bytes, SyncToDisk::No))
        throw CliFailure{output + ": " + failed->reason};
}

}  // namespace tl
