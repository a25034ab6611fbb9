/*
 * Implements the command-line converter. runCli picks the command, and the commands return 0 or
 * throw one of two error types, which it turns into a message and an exit status. convert parses
 * its options, loads one picture with transparency flattened into a single colour, and encodes
 * that as an icon, cursor or bitmap. info reads the bytes and prints a description; extract saves
 * the icon the desktop shows for a file. Whether an input is an icon is decided by its first
 * bytes, not by its name.
 */
#include "files/CliConverter.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "files/ByteOrder.h"
#include "files/IconInfo.h"
#include "files/IconReader.h"
#include "files/SafeFile.h"
#include "files/ShellIcon.h"
#include "files/WriteIconMod.h"
#include "platform/Platform.h"
#include "shell/Document.h"
#include "shell/PathNames.h"

namespace tl {

namespace {

constexpr const char* Usage =
    "usage: tesselink-cli convert INPUT OUTPUT [--depth 1|4|8|24] [--hotspot X,Y] [--transparent RRGGBB]\n"
    "       tesselink-cli info FILE\n"
    "       tesselink-cli extract FILE OUTPUT.ico\n";

constexpr int MaxSide = 64;

// Thrown when the command line itself is wrong; runCli then adds the usage text and returns 2,
// against 1 for InputError.
struct UsageError {
    std::string why;
};

// A failure of the input or the output, reported in one line.
struct InputError {
    std::string why;
};

// Accepts a number only when it fills the whole text: 8x stops before the end, and empty or
// overflowing text sets an error. A minus sign is accepted, a plus sign or leading space is not.
bool parseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

struct ConvertOptions {
    std::string input, output;
    int depth = 8;
    std::optional<std::pair<int, int>> hotSpot;
    Colour transparent = Document::DefaultTransparent;
};

// The loop starts at 1 because args[0] is the command name. Options and file names may be mixed in
// any order, and a repeated option keeps its last value.
ConvertOptions parseConvert(const std::vector<std::string>& args) {
    ConvertOptions o;
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not see it as a file name. It takes whatever
        // follows, even text starting with --.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--depth") {
            const std::string& v = value();
            if (!parseInt(v, o.depth) || (o.depth != 1 && o.depth != 4 && o.depth != 8 && o.depth != 24))
                throw UsageError{"--depth must be 1, 4, 8 or 24, not " + v};
        } else if (a == "--hotspot") {
            const std::string& v = value();
            const size_t comma = v.find(',');
            int x = 0, y = 0;
            // 3,5 splits into 3 and 5. Negative numbers pass here and are refused in convert,
            // where the picture's size is known.
            if (comma == std::string::npos || !parseInt(v.substr(0, comma), x) || !parseInt(v.substr(comma + 1), y))
                throw UsageError{"--hotspot must be X,Y, not " + v};
            o.hotSpot = {x, y};
        } else if (a == "--transparent") {
            const std::string& v = value();
            unsigned hex = 0;
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), hex, 16);
            // from_chars would accept fewer digits, hence the length test. FF8000 gives red 255,
            // green 128 and blue 0.
            if (v.size() != 6 || ec != std::errc() || ptr != v.data() + v.size())
                throw UsageError{"--transparent must be six hex digits RRGGBB, not " + v};
            o.transparent = rgb(static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF),
                                static_cast<int>(hex & 0xFF));
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + a};
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) throw UsageError{"convert needs INPUT and OUTPUT"};
    o.input = positional[0];
    o.output = positional[1];
    return o;
}

// Tests the icon header: two zero bytes, then a little-endian type of 1 for icons or 2 for
// cursors. Fewer than six bytes cannot hold it.
bool looksLikeIcon(const std::vector<uint8_t>& b) {
    return b.size() >= 6 && b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0;
}

std::vector<uint8_t> readInput(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!std::filesystem::is_regular_file(path)) throw InputError{path + ": no such file"};
    // A status that converts to true is a failure. The size limit applies to every input read
    // here, pictures included.
    if (FileStatus status = readWholeFile(path, bytes, MaxIconFileBytes))
        throw InputError{path + ": " + status->description};
    return bytes;
}

// The picture of INPUT with every transparent pixel (alpha below 128, or a
// missing icon pixel) in the transparent colour.
Image loadPicture(const std::string& path, Platform& platform, Colour transparent) {
    const std::vector<uint8_t> bytes = readInput(path);
    Image picture;
    if (looksLikeIcon(bytes)) {
        const IconFileResult icon = readIconBytes(
            bytes, [&platform](const std::vector<uint8_t>& data) { return platform.decodePictureData(data); });
        if (!icon) throw InputError{path + ": " + icon.error};
        picture = icon.value->first.image;
    } else {
        std::optional<Image> decoded = platform.decodePicture(path);
        if (!decoded || decoded->empty()) throw InputError{path + ": not a picture this program can read"};
        picture = std::move(*decoded);
    }
    // 64 x 64 passes; 65 x 10 is refused.
    if (picture.width > MaxSide || picture.height > MaxSide)
        throw InputError{path + ": the picture is " + std::to_string(picture.width) + " x " +
                         std::to_string(picture.height) + ", larger than 64 x 64"};
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        if (picture.hasAlpha() && picture.alpha[i] < 128) picture.pixels[i] = transparent;
    // With alpha gone, only the colour marks transparent pixels, so the encoder has to be given
    // the same colour as loadPicture.
    picture.alpha.clear();
    return picture;
}

// Checks the output name and the hot-spot option before reading INPUT.
int convert(const ConvertOptions& o, Platform& platform) {
    const std::string kind = lowerTail(o.output, 4);
    if (kind != ".ico" && kind != ".cur" && kind != ".bmp")
        throw InputError{o.output + ": the output must end in .ico, .cur or .bmp"};
    if (o.hotSpot && kind != ".cur") throw UsageError{"--hotspot applies to .cur output only"};

    const Image picture = loadPicture(o.input, platform, o.transparent);
    // A bitmap is written without the depth option, and its transparent pixels stay in the
    // transparent colour.
    if (kind == ".bmp") {
        // Written beside the target first, so a failed save leaves OUTPUT as it was.
        const std::string temporary = o.output + ".partial";
        if (!platform.saveBitmap(picture, temporary)) {
            std::error_code ec;
            // Removal uses its own error code, so a failure there does not hide the save failure.
            std::filesystem::remove(temporary, ec);
            throw InputError{o.output + ": the bitmap could not be written"};
        }
        std::error_code ec;
        std::filesystem::rename(temporary, o.output, ec);
        if (ec) throw InputError{o.output + ": " + ec.message()};
        return 0;
    }
    std::vector<uint8_t> bytes = encodeIconImage(picture, o.transparent, o.depth);
    if (kind == ".cur") {
        const auto [x, y] = o.hotSpot.value_or(std::pair<int, int>{0, 0});
        // A 32 x 32 picture allows 0 to 31 each way. Tested before anything is written, so OUTPUT
        // is untouched on failure.
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            throw InputError{"the hot spot " + std::to_string(x) + "," + std::to_string(y) +
                             " lies outside the picture"};
        // A cursor is the icon with type 2 and the hot spot in the entry's planes and bit count.
        setU16(bytes, 2, IconLayout::TypeCursor);
        // The file header takes 6 bytes and the entry's width, height, colour count and reserved
        // byte take 4, so planes lie at 10 and the bit count at 12.
        setU16(bytes, 10, static_cast<uint32_t>(x));
        setU16(bytes, 12, static_cast<uint32_t>(y));
    }
    if (FileStatus status = writeFileSafely(o.output, bytes)) throw InputError{o.output + ": " + status->description};
    return 0;
}

int info(const std::string& path, Platform& platform, std::ostream& out) {
    const std::vector<uint8_t> bytes = readInput(path);
    if (looksLikeIcon(bytes)) {
        std::vector<std::string> lines;
        std::string error;
        if (!describeIconFile(bytes, lines, error)) throw InputError{path + ": " + error};
        for (const std::string& l : lines) out << l << '\n';
        return 0;
    }
    const std::optional<Image> picture = platform.decodePicture(path);
    if (!picture || picture->empty()) throw InputError{path + ": not a picture this program can read"};
    // Reached only after the platform decoded the file, so unknown means a readable picture whose
    // first bytes match none of these.
    std::string format = "unknown";
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') format = "bmp";
    else if (bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P') format = "png";
    else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) format = "jpeg";
    else if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') format = "gif";
    else if (bytes.size() >= 4 && ((bytes[0] == 0xD7 && bytes[1] == 0xCD) || (bytes[0] == 1 && bytes[2] == 9)))
        format = "wmf";
    out << "format: " << format << '\n' << "width: " << picture->width << '\n' << "height: " << picture->height << '\n';
    return 0;
}

// The 32 x 32 picture that Extract makes of FILE, as a 24-bit icon.
int extract(const std::string& file, const std::string& output, Platform& platform) {
    if (lowerTail(output, 4) != ".ico") throw InputError{output + ": the output must end in .ico"};
    if (!std::filesystem::exists(file)) throw InputError{file + ": no such file"};
    const Colour background = Document::DefaultTransparent;
    const Image picture = extractedPicture(file, platform, background);
    if (FileStatus status = writeFileSafely(output, encodeIconImage(picture, background, 24)))
        throw InputError{output + ": " + status->description};
    return 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args, Platform& platform, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw UsageError{"no command given"};
        // Parsing finishes before convert starts, so a wrong option is reported before any file is
        // touched.
        if (args[0] == "convert") return convert(parseConvert(args), platform);
        if (args[0] == "info") {
            if (args.size() != 2) throw UsageError{"info needs exactly one FILE"};
            return info(args[1], platform, out);
        }
        if (args[0] == "extract") {
            if (args.size() != 3) throw UsageError{"extract needs FILE and OUTPUT.ico"};
            return extract(args[1], args[2], platform);
        }
        throw UsageError{"unknown command " + args[0]};
    } catch (const UsageError& e) {
        err << "tesselink-cli: " << e.why << '\n' << Usage;
        return 2;
    } catch (const InputError& e) {
        err << "tesselink-cli: " << e.why << '\n';
        return 1;
    }
}

}  // namespace tl
