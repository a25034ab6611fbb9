/*
 * Lists the raw fields of an icon or cursor file as "name: value" lines, for the directory first
 * and then for the images. The header and directory size are checked before any entry is read, and
 * each image's range before its header is. Values appear as stored, so a directory width of 0 is
 * printed as 0 and a bitmap's height is its header's, not the picture's.
 */
#include "formats/IconInfo.h"

#include <algorithm>

#include "formats/ByteOrder.h"

namespace tl {

namespace {

constexpr size_t HeaderBytes = 6;
constexpr size_t EntryBytes = 16;
constexpr size_t InfoHeaderBytes = 40;
constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// `long long` takes both the unsigned 32-bit fields and the signed bitmap sizes without changing
// their value.
std::string line(const std::string& field, long long value) { return field + ": " + std::to_string(value); }

}  // namespace

// Go by the return value, not by `lines`: when an image fails its check, the directory lines and
// those of earlier images are already there. `error` is written only on failure.
bool describeIconFile(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    if (bytes.size() < HeaderBytes) {
        error = "the file is too short for an icon directory";
        return false;
    }
    const uint8_t* p = bytes.data();
    const uint16_t type = getU16(p + 2), count = getU16(p + 4);
    if (getU16(p) != 0 || (type != 1 && type != 2)) {
        error = "not an icon or cursor file";
        return false;
    }
    // Three entries need 6 + 3 * 16 = 54 bytes. Passing this check is what lets both loops below
    // read any entry in full.
    if (count == 0 || HeaderBytes + EntryBytes * count > bytes.size()) {
        error = "the directory holds " + std::to_string(count) + " entries, more than the file can hold";
        return false;
    }
    const bool cursor = type == 2;
    const uint16_t shown = std::min<uint16_t>(count, MaxDescribedIconEntries);
    const std::string notShown = std::to_string(count - shown);
    lines.push_back(line("reserved", getU16(p)));
    lines.push_back(line("type", type));
    lines.push_back(line("count", count));
    for (uint16_t i = 0; i < shown; ++i) {
        const uint8_t* e = p + HeaderBytes + EntryBytes * i;
        const std::string k = "entry[" + std::to_string(i) + "].";
        lines.push_back(line(k + "width", e[0]));
        lines.push_back(line(k + "height", e[1]));
        lines.push_back(line(k + "colorCount", e[2]));
        lines.push_back(line(k + "reserved", e[3]));
        // Icons and cursors share the entry layout; these two 16-bit fields only change their
        // label.
        lines.push_back(line(k + (cursor ? "hotspotX" : "planes"), getU16(e + 4)));
        lines.push_back(line(k + (cursor ? "hotspotY" : "bitCount"), getU16(e + 6)));
        lines.push_back(line(k + "bytesInRes", getU32(e + 8)));
        lines.push_back(line(k + "imageOffset", getU32(e + 12)));
    }
    if (shown < count) lines.push_back("entries not shown: " + notShown);
    // Every image is checked; only the shown entries' images are described.
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* e = p + HeaderBytes + EntryBytes * i;
        const uint64_t offset = getU32(e + 12), size = getU32(e + 8);
        // The offset is tested first so that the subtraction cannot wrap. In a file of 1000 bytes,
        // an image at 900 may take 100 bytes but not 101.
        if (offset > bytes.size() || size > bytes.size() - offset) {
            error = "entry " + std::to_string(i) + " points outside the file";
            return false;
        }
        const uint8_t* img = p + offset;
        // 24 bytes reach just past the height in IHDR: 8 of signature, 4 of length, 4 of type and
        // 4 for each side. A shorter image is held to the bitmap rule, whose 40-byte minimum it
        // fails.
        const bool png = size >= 24 && std::equal(PngSignature, PngSignature + 8, img);
        if (!png && size < InfoHeaderBytes) {
            error = "entry " + std::to_string(i) + " is too short for a bitmap header";
            return false;
        }
        if (i >= shown) continue;
        const std::string k = "image[" + std::to_string(i) + "].";
        if (png) {
            // The IHDR chunk follows the signature: length, "IHDR", width, height (big-endian).
            auto be32 = [](const uint8_t* q) {
                // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or
                // more would run into the sign bit.
                return static_cast<uint32_t>(q[0]) << 24 | static_cast<uint32_t>(q[1]) << 16 |
                       static_cast<uint32_t>(q[2]) << 8 | q[3];
            };
            lines.push_back(k + "format: png");
            lines.push_back(line(k + "width", be32(img + 16)));
            lines.push_back(line(k + "height", be32(img + 20)));
            continue;
        }
        // The 40 bytes checked above cover every read from here on, the last field ending exactly
        // at byte 40.
        lines.push_back(k + "format: bitmap");
        lines.push_back(line(k + "size", getU32(img)));
        // Width and height are read as signed, so a negative height shows with its minus sign.
        lines.push_back(line(k + "width", getI32(img + 4)));
        lines.push_back(line(k + "height", getI32(img + 8)));
        lines.push_back(line(k + "planes", getU16(img + 12)));
        lines.push_back(line(k + "bitCount", getU16(img + 14)));
        lines.push_back(line(k + "compression", getU32(img + 16)));
        lines.push_back(line(k + "sizeImage", getU32(img + 20)));
        lines.push_back(line(k + "xPelsPerMeter", getI32(img + 24)));
        lines.push_back(line(k + "yPelsPerMeter", getI32(img + 28)));
        lines.push_back(line(k + "clrUsed", getU32(img + 32)));
        lines.push_back(line(k + "clrImportant", getU32(img + 36)));
    }
    if (shown < count) lines.push_back("images not shown: " + notShown);
    return true;
}

}  // namespace tl
