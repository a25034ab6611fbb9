// X PixMap pictures: the C-source text form (XPM 3) that the program's own
// skin pictures and canvas pointers are kept in. Colours may be given as
// "None" or as hexadecimal "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB"; a picture
// naming a colour (such as "red") is refused, so its caller can use a
// reader that knows the colour names.
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Colour.h"
#include "formats/PictureReaders.h"

namespace tl {

namespace {

constexpr int MaxCharsPerPixel = 8;
// Bounds the colour count before readXpm adds it to the row count and uses it to index the
// literals; 1 << 20 is 1048576.
constexpr std::size_t MaxColours = std::size_t{1} << 20;

// The text of every string literal, in order, outside comments. Escapes are
// not expected in pictures and stay as they are.
std::vector<std::string_view> stringLiterals(std::string_view text) {
    // The results are views into `text`, not copies, so the picture's bytes must outlive them.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 2;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) break;
            out.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Splits at runs of spaces and tabs, again as views into the caller's text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave i equal to start, which must not add an empty word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Accepts a word only if from_chars consumes all of it: "12x", an empty word, a negative number
// and one too large for long long all fail. Callers can therefore cast the value to an unsigned
// type without changing it.
bool wholeNumber(std::string_view word, long long& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && value >= 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A colour written in hexadecimal: its three channels' leading byte each.
bool hexColour(std::string_view written, Colour& colour) {
    // At least one digit must follow the '#', so the multiple-of-three test below leaves 3, 6, 9
    // or 12 digits, which is 1 to 4 per channel.
    if (written.size() < 2 || written[0] != '#') return false;
    const std::string_view digits = written.substr(1);
    if (digits.size() % 3 != 0 || digits.size() > 12) return false;
    const std::size_t per = digits.size() / 3;
    std::array<int, 3> channel{};
    for (std::size_t c = 0; c < 3; ++c) {
        int value = 0;
        for (std::size_t d = 0; d < per; ++d) {
            const int digit = hexDigit(digits[c * per + d]);
            if (digit < 0) return false;
            // Digits past the second are checked but add nothing: in "#FFFF80000000" the channels
            // are FF, 80 and 00, or 255, 128 and 0.
            if (d < 2) value = value * 16 + digit;
        }
        // A single digit is doubled so that F reaches full strength: "#F80" gives 15 * 17 = 255, 8
        // * 17 = 136 and 0.
        channel[c] = per == 1 ? value * 17 : value;
    }
    colour = rgb(channel[0], channel[1], channel[2]);
    return true;
}

// Setting bit 0x20 lowers ASCII capitals, so "None", "none" and "NONE" all match.
bool isNone(std::string_view written) {
    if (written.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if ((written[i] | 0x20) != "none"[i]) return false;
    return true;
}

struct Entry {
    Colour colour = 0;
    bool transparent = false;
};

}  // namespace

// Reads the values line, then the colour lines into a lookup, then the pixel rows through that
// lookup. The first thing that does not fit ends the read with a failure, so no partly filled
// picture is returned.
PictureResult readXpm(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find("XPM") == std::string_view::npos) return PictureResult::failure("not an XPM picture");
    const std::vector<std::string_view> lines = stringLiterals(text);
    if (lines.empty()) return PictureResult::failure("the XPM picture has no values line");

    // Words after the fourth, such as a hot spot, are ignored.
    const std::vector<std::string_view> values = words(lines[0]);
    long long width = 0, height = 0, colourCount = 0, perPixel = 0;
    if (values.size() < 4 || !wholeNumber(values[0], width) || !wholeNumber(values[1], height) ||
        !wholeNumber(values[2], colourCount) || !wholeNumber(values[3], perPixel))
        return PictureResult::failure("the XPM values line is not four whole numbers");
    // This must come before the casts to int and the allocation of the picture, which take the
    // file's numbers as they are.
    if (!limits.allows(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return PictureResult::failure("the XPM picture's size is out of range");
    if (perPixel < 1 || perPixel > MaxCharsPerPixel || colourCount < 1 ||
        static_cast<std::size_t>(colourCount) > MaxColours)
        return PictureResult::failure("the XPM colour count or characters per pixel are out of range");
    const std::size_t cpp = static_cast<std::size_t>(perPixel);
    // Makes the indexing of `lines` below valid: values "2 2 3 1" need 1 + 3 + 2 = 6 literals.
    // Further literals are ignored.
    if (lines.size() < 1 + static_cast<std::size_t>(colourCount) + static_cast<std::size_t>(height))
        return PictureResult::failure("the XPM picture is cut short");

    // One character per pixel, the usual case, looks up a table; longer keys a map.
    std::array<Entry, 256> single{};
    std::array<bool, 256> singleKnown{};
    // The keys are views into `data`, which stays in place for the whole call.
    std::unordered_map<std::string_view, Entry> keyed;
    bool anyTransparent = false;
    for (std::size_t c = 1; c <= static_cast<std::size_t>(colourCount); ++c) {
        const std::string_view line = lines[c];
        if (line.size() < cpp) return PictureResult::failure("an XPM colour line is too short");
        // The key is cut off by length and not as a word, because a space may itself be a key
        // character.
        const std::vector<std::string_view> parts = words(line.substr(cpp));
        // Pairs of a context and a colour; the colour ("c") context is the one shown.
        std::string_view written;
        // The first pair's colour stands in until a "c" pair replaces it: "m #000000 c #FF0000"
        // gives "#FF0000". With no complete pair `written` stays empty and the line is refused
        // below.
        for (std::size_t p = 0; p + 1 < parts.size(); p += 2)
            if (parts[p] == "c" || written.empty()) written = parts[p + 1];
        Entry entry;
        if (isNone(written)) {
            entry.transparent = true;
            anyTransparent = true;
        } else if (!hexColour(written, entry.colour)) {
            return PictureResult::failure("an XPM colour is not None or hexadecimal");
        }
        if (cpp == 1) {
            // Plain char may be signed, so without this cast a byte above 127 could become a
            // negative index. A key listed twice keeps its last colour.
            const auto key = static_cast<unsigned char>(line[0]);
            single[key] = entry;
            singleKnown[key] = true;
        } else {
            keyed[line.substr(0, cpp)] = entry;
        }
    }

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    Image picture(w, h);
    // The alpha plane is filled only if some colour is None; it starts opaque and the loop below
    // sets just the transparent pixels to 0.
    if (anyTransparent) picture.alpha.assign(picture.pixels.size(), 255);
    const std::size_t rowChars = static_cast<std::size_t>(w) * cpp;
    for (int y = 0; y < h; ++y) {
        const std::string_view row = lines[1 + static_cast<std::size_t>(colourCount) + static_cast<std::size_t>(y)];
        // A longer row is accepted and its extra characters are not read.
        if (row.size() < rowChars) return PictureResult::failure("an XPM pixel row is too short");
        for (int x = 0; x < w; ++x) {
            const Entry* entry = nullptr;
            if (cpp == 1) {
                const auto key = static_cast<unsigned char>(row[static_cast<std::size_t>(x)]);
                if (singleKnown[key]) entry = &single[key];
            } else {
                const auto found = keyed.find(row.substr(static_cast<std::size_t>(x) * cpp, cpp));
                if (found != keyed.end()) entry = &found->second;
            }
            // An unlisted key fails the read instead of leaving a pixel unset.
            if (!entry) return PictureResult::failure("an XPM pixel names no colour");
            const std::size_t i = picture.index(x, y);
            if (entry->transparent)
                picture.alpha[i] = 0;
            else
                picture.pixels[i] = entry->colour;
        }
    }
    return PictureResult::success(std::move(picture));
}

}  // namespace tl
