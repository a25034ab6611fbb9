/*
 * Turns the bytes of a cursor, icon or animated cursor into one animated cursor per nominal size,
 * and picks or makes further sizes from those. Animated files go to their own reader; icon and
 * cursor files are decoded image by image, reduced to the deepest image per size, and wrapped as
 * single-frame animations. Selection and resizing both go by the nominal size, the larger side of
 * an image. The lists are kept in ascending order, which the searches for the next larger size
 * depend on.
 */
#include "formats/CursorSizes.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/AreaScale.h"
#include "formats/AniReader.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

int nominalOf(const Image& image) { return std::max(image.width, image.height); }

// The hot spot coordinate of a pixel at `at` of `from` pixels in a side now `to` long:
// the new pixel that covers the old pixel's centre.
int scaledCoordinate(int at, int from, int to) {
    if (from <= 0) return 0;
    // Works in half pixels to hit the centre: pixel 5 of 32, scaled to 48, gives (2 * 5 + 1) * 48
    // / 64 = 8. The 64-bit product cannot overflow, and the clamp pulls a hot spot lying outside
    // the image back onto its border.
    const int64_t scaled = (2 * static_cast<int64_t>(at) + 1) * to / (2 * static_cast<int64_t>(from));
    return static_cast<int>(std::clamp<int64_t>(scaled, 0, std::max(0, to - 1)));
}

}  // namespace

int nominalSize(const AnimatedCursor& cursor) {
    int nominal = 0;
    for (const CursorFrame& f : cursor.frames) nominal = std::max(nominal, nominalOf(f.image));
    return nominal;
}

void drawInvertingVisible(Image& image, const std::vector<uint8_t>& inverting) {
    // A mask of another size, such as an empty one, leaves the image untouched.
    if (inverting.size() != image.pixels.size()) return;
    // Without an alpha channel every pixel counts as opaque, so the edge pass below then finds
    // nothing to whiten.
    if (!image.hasAlpha()) image.alpha.assign(image.pixels.size(), 255);
    for (std::size_t i = 0; i < inverting.size(); ++i)
        if (inverting[i]) {
            image.pixels[i] = 0;
            image.alpha[i] = 255;
        }
    // The edge: every transparent pixel touching an inverting one, corners included.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = image.index(x, y);
            if (!inverting[at]) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!image.contains(x + dx, y + dy)) continue;
                    const std::size_t near = image.index(x + dx, y + dy);
                    // Only transparent pixels turn white, so the visible drawing is not
                    // overwritten. New edge pixels are not marked as inverting, so the edge stays
                    // one pixel wide.
                    if (inverting[near] || image.alpha[near] != 0) continue;
                    image.pixels[near] = rgb(255, 255, 255);
                    image.alpha[near] = 255;
                }
        }
}

ReadResult<std::vector<CursorFrame>> readIconFrames(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    using Result = ReadResult<std::vector<CursorFrame>>;
    const IconFileResult file = readIconBytes(bytes, {}, limits);
    if (!file) return Result::failure(file.error);
    std::map<int, std::pair<int, CursorFrame>> bySize;  // nominal -> depth, frame
    uint64_t pixels = 0;
    for (const IconDirEntry& e : file.value->entries) {
        // The sum is taken in 64 bits, since offset plus length could wrap in 32 and pass the
        // check. A bad entry is skipped rather than failing the file.
        if (e.bytesInRes == 0 || static_cast<uint64_t>(e.imageOffset) + e.bytesInRes > bytes.size()) continue;
        IconImageResult image = readIconImage(bytes.data() + e.imageOffset, e.bytesInRes, {}, limits);
        if (!image) continue;
        // Counts every decoded image, including those dropped below as duplicates, so many entries
        // of one size cannot get round the total limit.
        pixels += static_cast<uint64_t>(image.value->image.width) * static_cast<uint64_t>(image.value->image.height);
        if (pixels > limits.maxPixels) return Result::failure("the images are too large together");
        const int nominal = nominalOf(image.value->image);
        const auto known = bySize.find(nominal);
        // At equal depth the first image stays. Sizes are keyed by the larger side alone, so a 32
        // x 16 and a 32 x 32 image compete for the same place.
        if (known != bySize.end() && known->second.first >= image.value->bitCount) continue;
        CursorFrame frame;
        frame.image = std::move(image.value->image);
        if (!frame.image.hasAlpha()) frame.image.alpha.assign(frame.image.pixels.size(), 255);
        drawInvertingVisible(frame.image, image.value->inverting);
        if (file.value->isCursor()) {
            // In a cursor file's directory these two fields hold the hot spot; only in an icon
            // file do they mean planes and bit count.
            frame.hotSpotX = e.planes;
            frame.hotSpotY = e.bitCount;
        } else {
            frame.hotSpotX = frame.image.width / 2;
            frame.hotSpotY = frame.image.height / 2;
        }
        bySize[nominal] = {image.value->bitCount, std::move(frame)};
    }
    // The reader decoded one image, so at least that one is here.
    std::vector<CursorFrame> frames;
    // The map iterates by ascending key, which gives the smallest-first order.
    for (auto& [nominal, entry] : bySize) frames.push_back(std::move(entry.second));
    if (frames.empty()) return Result::failure("no image of the file can be decoded");
    return Result::success(std::move(frames));
}

ReadResult<CursorSizes> readCursorSizesBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    using Result = ReadResult<CursorSizes>;
    if (looksLikeAni(bytes)) return readAniSizes(bytes, limits);
    if (pictureFormatOf(bytes) != PictureFormat::Icon)
        return Result::failure(bytes.empty() ? "the file is empty" : "the file is not a cursor, icon or animated cursor");
    ReadResult<std::vector<CursorFrame>> frames = readIconFrames(bytes, limits);
    if (!frames) return Result::failure(frames.error);
    CursorSizes sizes;
    for (CursorFrame& f : *frames.value) {
        AnimatedCursor cursor;
        cursor.frames.push_back(std::move(f));
        // Plain files get a single step for their single frame, so every size has the same steps,
        // as CursorSizes requires.
        cursor.steps.push_back(CursorStep{0, 0});
        sizes.push_back(std::move(cursor));
    }
    return Result::success(std::move(sizes));
}

std::size_t nominalNearest(const std::vector<int>& nominals, int wanted, int largest) {
    std::size_t best = nominals.size();
    long long bestDistance = 0;
    for (std::size_t i = 0; i < nominals.size(); ++i) {
        if (nominals[i] > largest) continue;
        // The larger of two as near: it has more detail.
        const long long distance = std::llabs(static_cast<long long>(nominals[i]) - wanted);
        // An index of nominals.size() means nothing is chosen yet. For 24 and 48 with 36 wanted,
        // both are 12 away and 48 wins; with `largest` at 40, 48 is passed over and 24 is
        // returned.
        if (best == nominals.size() || distance < bestDistance || (distance == bestDistance && nominals[i] > nominals[best])) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

const AnimatedCursor* sizeNearest(const CursorSizes& sizes, int wanted, int largest) {
    std::vector<int> nominals;
    for (const AnimatedCursor& size : sizes) nominals.push_back(nominalSize(size));
    const std::size_t best = nominalNearest(nominals, wanted, largest);
    // The pointer refers into `sizes`, so it holds only as long as that vector lives and is not
    // changed.
    return best < sizes.size() ? &sizes[best] : nullptr;
}

ReadResult<CursorSizes> readCursorSizesFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A FileStatus tests true on failure, the opposite of a ReadResult.
    if (FileStatus failed = readWholeFile(path, bytes, MaxAniFileBytes)) return ReadResult<CursorSizes>::failure(failed->reason);
    return readCursorSizesBytes(bytes, AnimationLimits);
}

CursorFrame scaledFrame(const CursorFrame& frame, int nominal) {
    const Image& source = frame.image;
    const int side = nominalOf(source);
    // An image already at that size, or one with no pixels, comes back as a plain copy; this also
    // keeps the division by `side` below from dividing by zero.
    if (side == nominal || side <= 0) return frame;
    const auto newSide = [&](int length) {
        // Rounds to the nearest pixel and keeps at least one: a 64 x 1 image reduced to 16 has a
        // height of (1 * 16 + 32) / 64 = 0, raised to 1.
        return std::max(1, static_cast<int>((static_cast<int64_t>(length) * nominal + side / 2) / side));
    };
    const int width = newSide(source.width), height = newSide(source.height);
    CursorFrame scaled;
    if (nominal < side) {
        scaled.image = areaScaled(source, width, height);
    } else {
        scaled.image = Image(width, height);
        if (source.hasAlpha()) scaled.image.alpha.resize(scaled.image.pixels.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Integer division repeats source pixels: going from 2 to 3 columns, x = 0, 1, 2
                // reads columns 0, 0, 1.
                const std::size_t from = source.index(x * source.width / width, y * source.height / height);
                scaled.image.pixels[scaled.image.index(x, y)] = source.pixels[from];
                if (source.hasAlpha()) scaled.image.alpha[scaled.image.index(x, y)] = source.alpha[from];
            }
    }
    // Each axis uses its own rounded length, so the hot spot follows the pixels even where
    // rounding changes the proportions slightly.
    scaled.hotSpotX = scaledCoordinate(frame.hotSpotX, source.width, width);
    scaled.hotSpotY = scaledCoordinate(frame.hotSpotY, source.height, height);
    return scaled;
}

// `choices` must not be empty, and the result refers into it. The first match is the smallest that
// fits only because the list is ascending.
const CursorFrame& sourceFrameFor(const std::vector<CursorFrame>& choices, int nominal) {
    for (const CursorFrame& f : choices)
        if (nominalOf(f.image) >= nominal) return f;
    return choices.back();
}

CursorSizes withSizes(CursorSizes sizes, const std::vector<int>& wanted) {
    if (sizes.empty()) return sizes;
    for (int nominal : wanted) {
        const auto have = [&](const AnimatedCursor& c) { return nominalSize(c) == nominal; };
        // Sizes below 1 are ignored, and a repeated wanted size is found here the second time, so
        // it is added once.
        if (nominal < 1 || std::any_of(sizes.begin(), sizes.end(), have)) continue;
        const AnimatedCursor* from = &sizes.back();
        for (const AnimatedCursor& c : sizes)
            if (nominalSize(c) >= nominal) {
                from = &c;
                break;
            }
        // A copy is needed: `from` points into `sizes`, and the insertion below may move its
        // elements.
        AnimatedCursor made = *from;
        for (CursorFrame& f : made.frames) f = scaledFrame(f, nominal);
        // Inserting before the first larger size, or at the end, keeps the list ascending for the
        // next round and for callers.
        const auto at = std::find_if(sizes.begin(), sizes.end(), [&](const AnimatedCursor& c) { return nominalSize(c) > nominal; });
        sizes.insert(at, std::move(made));
    }
    return sizes;
}

CursorSizes onlySizes(CursorSizes sizes, const std::vector<int>& wanted) {
    // The missing sizes must be made before the others are erased, since those others are what
    // they are scaled from. An empty `wanted` leaves an empty result.
    sizes = withSizes(std::move(sizes), wanted);
    std::erase_if(sizes, [&](const AnimatedCursor& c) {
        return std::find(wanted.begin(), wanted.end(), nominalSize(c)) == wanted.end();
    });
    return sizes;
}

}  // namespace tl
