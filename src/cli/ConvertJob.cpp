/*
 * Converts one picture file into one output file and holds argument parsers that several commands
 * share. convertFile reads and reduces the input, encodes it by the kind in the settings, and
 * writes the result in one place at the end, so a failure on the way produces no output. Icons,
 * cursors and bitmaps go through converterPicture with its size limit and alpha cut; PNG output
 * skips both. Failures travel as thrown CliFailure or UsageError values.
 */
#include "cli/ConvertJob.h"

#include <charconv>

#include "core/AreaScale.h"
#include "core/VbText.h"
#include "formats/BmpWriter.h"
#include "formats/ByteOrder.h"
#include "formats/PictureFile.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"

namespace tl {

namespace {

constexpr int MaxSide = 64;

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

// from_chars takes no leading space or plus sign and reports overflow, so these give false, as
// does empty text. On 12x the value is already 12 when false comes back, so callers must not use
// it then.
bool parseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::pair<int, int> parseHotSpot(const std::string& text) {
    const std::size_t comma = text.find(',');
    int x = 0, y = 0;
    // Splits at the first comma, so 3,4,5 fails on the rest 4,5. Negative numbers pass here; the
    // range is checked once the picture's size is known.
    if (comma == std::string::npos || !parseInt(text.substr(0, comma), x) || !parseInt(text.substr(comma + 1), y))
        throw UsageError{"--hotspot must be X,Y, not " + text};
    return {x, y};
}

std::string outputKind(const std::string& path) {
    // A slash found last means the dot belongs to a folder: a.b/c gives no kind.
    const std::string::size_type dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return {};
    return lowered(path.substr(dot));
}

namespace {

// The picture of `path` whole, reduced to fit `maxSide` x `maxSide` when that is set.
Image readReduced(const std::string& path, std::optional<int> maxSide) {
    PictureResult read = readPictureFile(path, LargestPicture);
    if (!read) throw CliFailure{path + ": " + read.error};
    Image picture = std::move(*read.value);
    if (maxSide && (picture.width > *maxSide || picture.height > *maxSide)) {
        int width = 0, height = 0;
        fittedSize(picture.width, picture.height, *maxSide, width, height);
        picture = areaScaled(picture, width, height);
    }
    return picture;
}

}  // namespace

Image converterPicture(const std::string& path, const ConvertSettings& settings) {
    Image picture = readReduced(path, settings.maxSide);
    if (picture.width > MaxSide || picture.height > MaxSide)
        throw CliFailure{path + ": the picture is " + sizeText(picture.width, picture.height) +
                         ", larger than 64 x 64 (--size N reduces it)"};
    return alphaCut(std::move(picture), settings.transparent);
}

void convertFile(const std::string& input, const std::string& output, const ConvertSettings& settings) {
    std::vector<uint8_t> bytes;
    if (settings.kind == ".png") {
        // A PNG keeps the picture's own size and its alpha.
        bytes = encodePng(readReduced(input, settings.maxSide));
        if (bytes.empty()) throw CliFailure{output + ": the picture cannot be written as PNG"};
    } else if (settings.kind == ".bmp") {
        const Image picture = converterPicture(input, settings);
        bytes = encodeBmp24(picture);
    } else {
        const Image picture = converterPicture(input, settings);
        bytes = encodeIconImage(picture, settings.transparent, settings.depth);
        if (settings.kind == ".cur") {
            // The default is the top left corner. The test uses the picture after reduction, so
            // --size 32 on a 64 x 64 input refuses 40,40.
            const auto [x, y] = settings.hotSpot.value_or(std::pair<int, int>{0, 0});
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
                throw CliFailure{input + ": the hot spot " + std::to_string(x) + "," + std::to_string(y) +
                                 " lies outside the " + sizeText(picture.width, picture.height) + " picture"};
            // A cursor is the icon with type 2 and the hot spot in the entry's planes and bit count.
            setU16(bytes, 2, IconLayout::TypeCursor);
            // The file header takes 6 bytes, and the first entry has its planes at byte 4 and its
            // bit count at byte 6, hence offsets 10 and 12.
            setU16(bytes, 10, static_cast<uint32_t>(x));
            setU16(bytes, 12, static_cast<uint32_t>(y));
        }
    }
    if (FileStatus status = writeFileSafely(output, bytes, SyncToDisk::No)) throw CliFailure{output + ": " + status->reason};
}

}  // namespace tl
