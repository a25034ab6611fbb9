/*
 * Decodes the image that best suits a small document from the bytes of an icon or cursor file.
 * Control runs from the directory header to the entries, then to a ranking of the images that lie
 * inside the file, and last to decoding in that order until one succeeds. An image is told apart
 * by its first bytes: PNG data goes to a PNG decoder, anything else is read as a bitmap with a
 * colour part and a mask. Failures travel back as result values with a reason, and the functions
 * share no mutable state.
 */
#include "formats/IconReader.h"

#include <algorithm>

#include "formats/ByteOrder.h"
#include "formats/IconImageLayout.h"
#include "formats/PictureReaders.h"
#include "formats/SafeFile.h"

namespace tl {

// Does no bounds check of its own, so 16 readable bytes at `e` are a precondition; readIconBytes
// meets it by testing the length of the whole directory first.
IconDirEntry readIconDirEntry(const uint8_t* e) {
    IconDirEntry entry;
    entry.width = e[0] ? e[0] : 256;
    entry.height = e[1] ? e[1] : 256;
    entry.colourCount = e[2];
    entry.reserved = e[3];
    entry.planes = getU16(e + 4);
    entry.bitCount = getU16(e + 6);
    entry.bytesInRes = getU32(e + 8);
    entry.imageOffset = getU32(e + 12);
    return entry;
}

namespace {

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const uint8_t* data, std::size_t size) {
    // The size test must come first, since std::equal would otherwise read past data shorter than
    // the signature.
    return size >= sizeof PngSignature && std::equal(PngSignature, PngSignature + sizeof PngSignature, data);
}

IconImageResult fail(const std::string& why) { return IconImageResult::failure(why); }

// Uses the caller's decoder when there is one, else readPng. The two paths meet in an optional
// picture, so the checks after them hold for both.
IconImageResult decodePngImage(const uint8_t* data, std::size_t size, const PictureDecoder& decodePng,
                               const PictureLimits& limits) {
    std::optional<Image> picture;
    if (decodePng) {
        // This decoder takes no limits, so its picture can only be measured once it exists;
        // readPng is handed them up front.
        picture = decodePng(std::vector<uint8_t>(data, data + size));
    } else {
        PictureResult read = readPng(data, size, limits);
        if (!read) return fail("the PNG image cannot be decoded: " + read.error);
        picture = std::move(read.value);
    }
    if (!picture || picture->empty()) return fail("the PNG image cannot be decoded");
    if (!limits.allows(picture->width, picture->height)) return fail("the PNG image is too large");
    // IconImage promises one alpha value per pixel, so a picture without alpha becomes fully
    // opaque here.
    if (!picture->hasAlpha()) picture->alpha.assign(picture->pixels.size(), 255);
    return IconImageResult{IconImage{std::move(*picture), 32, true, {}}, {}};
}

// Checks the header and layout first, then fills colours and alpha from the colour rows, and last
// lets the mask settle transparency where alpha does not. Nothing is allocated for pixels until
// the sizes have passed.
IconImageResult decodeBitmapImage(const uint8_t* data, std::size_t size, const PictureLimits& limits) {
    DibHeader h;
    if (auto why = readDibHeader(data, size, h)) return fail(*why);
    if (h.width <= 0 || h.height <= 0) return fail("the bitmap has no width or height");
    // The stored height counts the colour rows and the mask rows together, so 64 means a picture
    // 32 high. A stored height of 1 halves to 0, hence the second test.
    const int width = h.width, height = h.height / 2;
    if (height <= 0) return fail("the bitmap has no height");
    if (!limits.allows(width, height)) return fail("the bitmap is too large for an icon");
    const int bpp = h.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return fail("bitmaps of " + std::to_string(bpp) + " bits per pixel are not supported");
    if (h.compression != 0) return fail("compressed bitmaps are not supported");

    const DibLayout layout = dibLayout(h);
    const uint64_t tableEntries = layout.tableEntries;
    // Bounds the table's allocation; 256 is as many entries as an 8-bit index can reach.
    if (tableEntries > 256) return fail("the colour table is too large");
    const uint64_t tableAt = h.headerSize;
    const uint64_t xorAt = layout.xorAt, xorStride = layout.xorStride;
    const uint64_t andAt = layout.andAt, andStride = layout.andStride;
    const uint64_t end = layout.end;
    // The loops below read the colour table and colour rows without further checks, relying on the
    // layout placing both before andAt.
    if (andAt > size) return fail("the image data is cut short");
    // A 32-bit image carries its transparency in its alpha channel; its mask may be missing.
    const bool hasMask = end <= size;
    if (!hasMask && bpp != 32) return fail("the transparency mask is cut short");

    std::vector<Colour> table(static_cast<size_t>(tableEntries));
    for (size_t i = 0; i < table.size(); ++i) {
        const uint8_t* e = data + tableAt + i * static_cast<size_t>(h.paletteEntryBytes);
        // Table entries are stored blue, green, red; 24-bit and 32-bit pixels below use the same
        // order.
        table[i] = rgb(e[2], e[1], e[0]);
    }

    IconImage out;
    out.bitCount = bpp;
    out.image = Image(width, height);
    out.image.alpha.assign(out.image.pixels.size(), 255);
    // Tells a real alpha channel from one left at zero throughout, which would make the whole
    // picture invisible if it were believed.
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first: in a picture 32 high, y = 0 reads stored row 31.
        const uint8_t* row = data + xorAt + xorStride * static_cast<uint64_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            Colour c = 0;
            const size_t at = out.image.index(x, y);
            if (bpp <= 8) {
                const int bit = x * bpp;
                // Leftmost pixels sit in the highest bits. At 4 bits, x = 1 gives bit 4, so byte 0
                // is shifted by 8 - 4 - 4 = 0 and its low half is the index; at 1 bit, x = 10
                // takes byte 1 shifted by 5.
                const int index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
                // A table may hold fewer colours than the depth can index; an index past its end
                // reads as black instead of reading outside the table.
                c = index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : 0;
            } else {
                const uint8_t* p = row + static_cast<size_t>(x) * static_cast<size_t>(bpp / 8);
                c = rgb(p[2], p[1], p[0]);
                if (bpp == 32) {
                    out.image.alpha[at] = p[3];
                    anyAlpha = anyAlpha || p[3] != 0;
                }
            }
            out.image.pixels[at] = c;
        }
    }
    // Without any alpha value the mask decides, as the desktop draws such icons.
    const bool maskDecides = bpp != 32 || !anyAlpha;
    // Overwrites the alpha set above. A 32-bit image with no alpha and no complete mask comes out
    // opaque, because hasMask is false for every pixel.
    if (maskDecides) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = data + andAt + andStride * static_cast<uint64_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const bool transparent = hasMask && ((row[x / 8] >> (7 - x % 8)) & 1);
                const std::size_t at = out.image.index(x, y);
                out.image.alpha[at] = transparent ? 0 : 255;
                // Mask 1 over black is plain transparency; over another colour it inverts. Both
                // get alpha 0, and only the second is flagged. The vector is created at the first
                // such pixel, so it stays empty when there is none.
                if (transparent && out.image.pixels[at] != 0) {
                    if (out.inverting.empty()) out.inverting.assign(out.image.pixels.size(), 0);
                    out.inverting[at] = 1;
                }
            }
        }
    }
    return IconImageResult{std::move(out), {}};
}

// The size from the directory (0 reads as 256), the depth from the image's
// own header, since cursors keep their hot spot where icons keep the depth.
IconEntrySummary summaryOf(const IconDirEntry& entry, const uint8_t* data, std::size_t size) {
    IconEntrySummary s{entry.width, entry.height, 0};
    if (isPng(data, size)) {
        s.bitCount = 32;
    } else if (size >= 16) {
        // A 12-byte header keeps its depth at offset 10, the longer ones at offset 14; the size
        // test above covers the bytes of both. Shorter data keeps depth 0 and loses ties.
        s.bitCount = getU32(data) == 12 ? getU16(data + 10) : getU16(data + 14);
    }
    return s;
}

// Whether `a` makes a better document than `b` (see chooseIconEntry): a
// strict order, so sorting by it lists the entries from best to worst.
bool preferredEntry(const IconEntrySummary& a, const IconEntrySummary& b) {
    const auto fits = [](const IconEntrySummary& e) { return e.width <= MaxDocumentSide && e.height <= MaxDocumentSide; };
    const auto area = [](const IconEntrySummary& e) { return static_cast<int64_t>(e.width) * e.height; };
    if (fits(a) != fits(b)) return fits(a);
    // Among images that fit, the larger wins: 48 x 48 beats 32 x 32. Among those too large, the
    // smaller wins: 128 x 128 beats 256 x 256. The product is widened to 64 bits before
    // multiplying.
    if (area(a) != area(b)) return fits(a) ? area(a) > area(b) : area(a) < area(b);
    return a.bitCount > b.bitCount;
}

}  // namespace

IconImageResult readIconImage(const uint8_t* data, std::size_t size, const PictureDecoder& decodePng,
                              const PictureLimits& limits) {
    if (data == nullptr || size == 0) return fail("the image is empty");
    // Narrows the caller's limits by IconImageLimits, so a caller can ask for less but not for
    // more.
    const PictureLimits bounded = limits.within(IconImageLimits);
    if (isPng(data, size)) return decodePngImage(data, size, decodePng, bounded);
    return decodeBitmapImage(data, size, bounded);
}

IconFileResult readIconBytes(const std::vector<uint8_t>& bytes, const PictureDecoder& decodePng,
                             const PictureLimits& limits) {
    const std::size_t size = bytes.size();
    if (size < 6) return IconFileResult::failure("the file is too short for an icon or cursor directory");
    IconFile file;
    file.reserved = getU16(bytes.data());
    file.type = getU16(bytes.data() + 2);
    const int count = getU16(bytes.data() + 4);
    if (file.reserved != 0 || (file.type != 1 && file.type != 2))
        return IconFileResult::failure("the file is not an icon or cursor file");
    if (count == 0) return IconFileResult::failure("the file holds no images");
    // Two entries need 6 + 2 * 16 = 38 bytes. Once this holds, the loop below can read each entry
    // unchecked.
    if (6 + 16 * static_cast<std::size_t>(count) > size)
        return IconFileResult::failure("the directory of " + std::to_string(count) + " entries is cut short");

    file.entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = bytes.data() + 6 + 16 * static_cast<std::size_t>(i);
        IconDirEntry entry = readIconDirEntry(e);
        file.entries.push_back(entry);
    }
    // Entries whose image lies outside the file take no part in the choice.
    std::vector<std::size_t> usable;
    std::vector<IconEntrySummary> summaries;
    // Indexed by entry number, unlike `summaries`, which runs parallel to `usable`.
    std::vector<std::size_t> lengths(file.entries.size(), 0);
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const IconDirEntry& e = file.entries[i];
        // A directory size smaller than the image's own header says is read as the header says.
        const uint64_t length = iconImageLength(bytes.data(), size, e.imageOffset, e.bytesInRes);
        // The sum is taken in 64 bits, so a large 32-bit offset cannot wrap round and pass the
        // test.
        if (length == 0 || e.imageOffset + length > size) continue;
        lengths[i] = static_cast<std::size_t>(length);
        usable.push_back(i);
        summaries.push_back(summaryOf(e, bytes.data() + e.imageOffset, lengths[i]));
    }
    if (usable.empty())
        return IconFileResult::failure(count == 1 ? "the image lies outside the file" : "every image lies outside the file");
    // The candidates in the order of preference, decided once; each that
    // cannot be decoded gives way to the next, up to MaxIconDecodeAttempts.
    std::vector<std::size_t> order(usable.size());
    // Holds positions in `usable` and `summaries`, not entry numbers. With usable {0, 2} and order
    // {1, 0}, the first image tried is entry 2.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stability keeps equally good entries in file order, so the first one wins, as in
    // chooseIconEntry.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return preferredEntry(summaries[a], summaries[b]); });
    std::string firstError;
    const std::size_t attempts = std::min(order.size(), MaxIconDecodeAttempts);
    for (std::size_t tried = 0; tried < attempts; ++tried) {
        const std::size_t index = usable[order[tried]];
        const IconDirEntry& entry = file.entries[index];
        IconImageResult image = readIconImage(bytes.data() + entry.imageOffset, lengths[index], decodePng, limits);
        if (image) {
            file.chosenEntry = index;
            file.chosen = std::move(*image.value);
            // Cursor entries store the hot spot in the two fields that icons use for planes and
            // depth.
            if (file.isCursor()) {
                file.hotSpotX = entry.planes;
                file.hotSpotY = entry.bitCount;
            }
            return IconFileResult{std::move(file), {}};
        }
        // The reason reported is that of the most preferred image, not of the last one tried.
        if (firstError.empty()) firstError = image.error;
    }
    if (attempts < order.size())
        return IconFileResult::failure("none of the first " + std::to_string(attempts) + " of " +
                                       std::to_string(order.size()) + " images can be decoded (" + firstError + ")");
    return IconFileResult::failure(firstError);
}

// One pass with the ranking that readIconBytes sorts by. Replacing `best` only on a strict
// preference keeps the earliest of equals. The 0 for empty input is not a valid index, so callers
// must check for that.
std::size_t chooseIconEntry(const std::vector<IconEntrySummary>& entries) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (preferredEntry(entries[i], entries[best])) best = i;
    return best;
}

IconFileResult readIconFile(const std::string& path, const PictureDecoder& decodePng, const PictureLimits& limits) {
    std::vector<uint8_t> bytes;
    // A set status means failure and carries the reason; the size cap is passed along with the
    // read.
    if (FileStatus failed = readWholeFile(path, bytes, MaxIconFileBytes)) return IconFileResult::failure(failed->reason);
    return readIconBytes(bytes, decodePng, limits);
}

Image drawIconOver(const Image& icon, Colour background) {
    Image out(icon.width, icon.height);
    for (size_t i = 0; i < icon.pixels.size(); ++i) {
        const int a = icon.hasAlpha() ? icon.alpha[i] : 255;
        const Colour c = icon.pixels[i];
        if (a == 255) {
            out.pixels[i] = c;
        } else if (a == 0) {
            out.pixels[i] = background;
        } else {
            // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 is (25600 + 12700
            // + 127) / 255 = 150.
            auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            out.pixels[i] = rgb(mix(redOf(c), redOf(background)), mix(greenOf(c), greenOf(background)),
                                mix(blueOf(c), blueOf(background)));
        }
    }
    return out;
}

}  // namespace tl
