/*
 * Builds an icon or cursor file from pictures, and lists or unpacks the images of an existing one.
 * Packing reads the pictures, sorts them by larger side, gives each wanted size one source
 * picture, scales, encodes the entries and writes the file last. Part of the scaling runs on other
 * threads that refer to the sorted pictures, so that list must stay unchanged until they are done.
 * Listing and unpacking share one reader for the entries. Errors leave as CliFailure or
 * UsageError, and a pack that fails before the final step has written nothing.
 */
#include "cli/IconPackCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <utility>

#include "cli/ConvertJob.h"
#include "cli/XcursorCommands.h"
#include "core/AreaScale.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconImageLayout.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"

namespace tl {

namespace {

constexpr int LargestIconSide = 256;
const std::vector<int> DefaultPackSizes = {16, 24, 32, 48, 64, 256};

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string sizesText(const std::vector<int>& sizes) {
    std::string text;
    for (int side : sizes) text += (text.empty() ? "" : ",") + std::to_string(side);
    return text;
}

struct PackOptions {
    std::vector<std::string> names;  // OUT, then the pictures
    std::optional<std::vector<int>> sizes;
    int depth = 24;
    int pngFrom = LargestIconSide;
    std::optional<std::pair<int, int>> hotSpot;
};

PackOptions parsePackArgs(const std::vector<std::string>& args) {
    PackOptions o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--sizes") {
            // Sorting brings equal sizes together, so comparing neighbours finds a repeat:
            // 32,16,32 becomes 16,32,32 and is refused. args[i] in the message is the list as
            // typed, because value() has moved i on to it.
            std::vector<int> sizes = parseCursorSizes(value(), LargestIconSide);
            std::sort(sizes.begin(), sizes.end());
            if (std::adjacent_find(sizes.begin(), sizes.end()) != sizes.end())
                throw UsageError{"--sizes lists a size twice: " + args[i]};
            o.sizes = std::move(sizes);
        } else if (a == "--depth") {
            const std::string& v = value();
            if (!parseInt(v, o.depth) || !isIconEntryDepth(o.depth))
                throw UsageError{"--depth must be 1, 4, 8, 24 or 32, not " + v};
        } else if (a == "--png-from") {
            const std::string& v = value();
            if (!parseInt(v, o.pngFrom) || o.pngFrom < 1 || o.pngFrom > LargestIconSide)
                throw UsageError{"--png-from must be 1 to 256, not " + v};
        } else if (a == "--hotspot") {
            o.hotSpot = parseHotSpot(value());
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + a};
        } else {
            o.names.push_back(a);
        }
    }
    if (o.names.size() < 2) throw UsageError{"pack needs OUT.ico or OUT.cur and at least one INPUT"};
    return o;
}

struct Picture {
    std::string path;
    Image image;
    int side() const { return std::max(image.width, image.height); }
};

// The size a picture takes when its larger side becomes `side`, its shape kept.
std::pair<int, int> sizeWithSide(const Image& image, int side) {
    // The shorter side is scaled in floating point and rounded: 300 x 100 at side 16 gives 100 *
    // 16 / 300 = 5.33, so 16 x 5. The lower clamp keeps a very thin picture at one pixel: 1000 x
    // 10 at side 16 would round to 0.
    const auto scaledSide = [&](int length) {
        return std::clamp(static_cast<int>(std::lround(static_cast<double>(length) * side / std::max(image.width, image.height))), 1, side);
    };
    return image.width >= image.height ? std::pair{side, scaledSide(image.height)} : std::pair{scaledSide(image.width), side};
}

// The picture an image of `side` is made from: the one of that side, else the
// smallest larger one, else the largest. `pictures` run smallest first.
const Picture& sourceFor(const std::vector<Picture>& pictures, int side) {
    // Needs a list that is sorted and not empty. With sides 16 and 48, a wanted 32 comes from 48,
    // and a wanted 64 also comes from 48, enlarged.
    for (const Picture& p : pictures)
        if (p.side() >= side) return p;
    return pictures.back();
}

// Sizes to reduce one picture to: their places in the size list and their dimensions.
struct ReducedSizes {
    std::vector<std::size_t> wanted;
    std::vector<std::pair<int, int>> dimensions;
};

// Sizes reduced on another core: their places and the reduction under way.
struct Pending {
    std::vector<std::size_t> wanted;
    std::future<std::vector<Image>> result;
};

// Splits the sizes into those that divide the largest of them into whole
// blocks (each made from a larger one) and the rest.
void splitByLargest(const std::vector<std::size_t>& wanted, const std::vector<std::pair<int, int>>& dimensions,
                    ReducedSizes& dividing, ReducedSizes& apart) {
    // Compares areas in 64 bits. For a 1000 x 1000 picture and the default sizes the largest is
    // 256, so 16, 32, 64 and 256 form the dividing group, while 24 and 48 leave a remainder of 16
    // and go apart. The largest divides itself, so the first group is empty only when the input
    // is.
    std::pair<int, int> largest{0, 0};
    for (const auto& d : dimensions)
        if (static_cast<int64_t>(d.first) * d.second > static_cast<int64_t>(largest.first) * largest.second) largest = d;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        // Both sides must divide without remainder. sizeWithSide returns at least 1 for each side,
        // so the modulo does not divide by zero.
        const auto [w, h] = dimensions[k];
        ReducedSizes& group = largest.first % w == 0 && largest.second % h == 0 ? dividing : apart;
        group.wanted.push_back(wanted[k]);
        group.dimensions.push_back(dimensions[k]);
    }
}

IconEntries readEntries(const std::string& path) {
    IconEntriesResult read = readIconEntriesFile(path);
    if (!read) throw CliFailure{path + ": " + read.error};
    return std::move(*read.value);
}

// The size the image's own header gives (the directory's when it gives none).
std::pair<int, int> storedSize(const IconEntry& entry) {
    const ReadResult<IconImageLayout> layout = iconImageLayout(entry.data.data(), entry.data.size());
    if (layout) return {layout.value->width, layout.value->height};
    return {entry.width, entry.height};
}

}  // namespace

void packCommand(const std::vector<std::string>& args) {
    const PackOptions o = parsePackArgs(args);
    const std::string& output = o.names.front();
    const std::string kind = outputKind(output);
    if (kind != ".ico" && kind != ".cur") throw CliFailure{output + ": the output must end in .ico or .cur"};
    if (o.hotSpot && kind != ".cur") throw UsageError{"--hotspot applies to .cur output only"};

    std::vector<Picture> pictures;
    for (std::size_t i = 1; i < o.names.size(); ++i) {
        PictureResult read = readPictureFile(o.names[i], LargestPicture);
        if (!read) throw CliFailure{o.names[i] + ": " + read.error};
        pictures.push_back({o.names[i], std::move(*read.value)});
    }
    // The stable sort keeps pictures of equal side in command-line order, so the message below
    // names the later one as the offender. The larger side counts: 64 x 32 and 32 x 64 clash.
    std::stable_sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.side() < b.side(); });
    for (std::size_t i = 1; i < pictures.size(); ++i)
        if (pictures[i].side() == pictures[i - 1].side())
            throw CliFailure{pictures[i].path + ": " + pictures[i - 1].path + " has the same size, " +
                             std::to_string(pictures[i].side())};

    // Three cases: --sizes is taken as given; a single picture without it gets the default sizes,
    // enlarged where the picture is smaller; several pictures without it give their own sides, so
    // each is used as it is.
    std::vector<int> sizes = o.sizes.value_or(DefaultPackSizes);
    if (!o.sizes && pictures.size() > 1) {
        sizes.clear();
        for (const Picture& p : pictures) {
            if (p.side() > LargestIconSide)
                throw CliFailure{p.path + ": the picture is " + sizeText(p.image.width, p.image.height) +
                                 ", larger than 256 x 256 (--sizes chooses the sizes to make of it)"};
            sizes.push_back(p.side());
        }
    }
    const Picture& largest = pictures.back();
    // The hot spot is given in pixels of the largest picture, which the sort has put last. Without
    // --hotspot it is 0,0, and the same test then runs for an icon too.
    const auto [hotX, hotY] = o.hotSpot.value_or(std::pair<int, int>{0, 0});
    if (hotX < 0 || hotY < 0 || hotX >= largest.image.width || hotY >= largest.image.height)
        throw CliFailure{largest.path + ": the hot spot " + std::to_string(hotX) + "," + std::to_string(hotY) +
                         " lies outside the " + sizeText(largest.image.width, largest.image.height) + " picture"};

    // Every size's picture: the source as it is, or reduced with the other
    // sizes of the same source (smaller ones averaged from larger ones).
    std::vector<const Picture*> used;
    // scaled and waiting are indexed like sizes, so results can arrive in any order and still find
    // their size.
    std::vector<Image> scaled(sizes.size());
    std::vector<bool> waiting(sizes.size(), false);
    // Being declared after pictures, these futures are destroyed first, and the destructor of a
    // future from std::async waits for its task. An exception thrown below thus cannot free an
    // image that a task is still reading.
    std::vector<Pending> pending;
    for (const Picture& p : pictures) {
        std::vector<std::size_t> wanted;
        std::vector<std::pair<int, int>> dimensions;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Compares addresses, so a size is handled in the pass of exactly one picture.
            if (&sourceFor(pictures, sizes[i]) != &p) continue;
            const std::pair<int, int> size = sizeWithSide(p.image, sizes[i]);
            if (size == std::pair{p.image.width, p.image.height}) {
                scaled[i] = p.image;
            } else {
                wanted.push_back(i);
                dimensions.push_back(size);
            }
        }
        // Sizes that divide the largest one come from it by whole blocks; the
        // others are reduced from the source apart, on a second core, while
        // the first group is reduced and encoded.
        ReducedSizes dividing, apart;
        splitByLargest(wanted, dimensions, dividing, apart);
        // The task holds a reference to the picture, which outlives it, but its own copy of the
        // dimensions, because apart ends with this pass of the loop.
        if (!apart.wanted.empty())
            pending.push_back({apart.wanted, std::async(std::launch::async, [&image = p.image, dims = apart.dimensions] {
                                   return areaScaledSizes(image, dims);
                               })});
        std::vector<Image> reduced = areaScaledSizes(p.image, dividing.dimensions);
        for (std::size_t k = 0; k < dividing.wanted.size(); ++k) scaled[dividing.wanted[k]] = std::move(reduced[k]);
        for (std::size_t i : apart.wanted) waiting[i] = true;
    }
    IconEntries icons;
    icons.type = kind == ".cur" ? IconLayout::TypeCursor : IconLayout::TypeIcon;
    // The sizes ready first, then those reduced apart once they are done.
    std::vector<std::size_t> makingOrder;
    // With the defaults and one 1000 x 1000 picture the order is 16, 32, 64, 256, then 24, 48, so
    // encoding the first four can overlap with the reduction of the other two.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (!waiting[i]) makingOrder.push_back(i);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (waiting[i]) makingOrder.push_back(i);
    bool joined = false;
    for (std::size_t i : makingOrder) {
        // The first waiting size collects the results of all tasks; joined is needed because a
        // future's get may be called just once. get also rethrows what the task threw.
        if (waiting[i] && !joined) {
            for (Pending& job : pending) {
                std::vector<Image> reduced = job.result.get();
                for (std::size_t k = 0; k < job.wanted.size(); ++k) scaled[job.wanted[k]] = std::move(reduced[k]);
            }
            joined = true;
        }
        used.push_back(&sourceFor(pictures, sizes[i]));
        // The PNG limit is tested against the larger side. With --png-from 48 the default sizes
        // 48, 64 and 256 are PNG, and 16, 24 and 32 take --depth.
        IconEntryResult entry = makeIconEntry(scaled[i], NoColour, sizes[i] >= o.pngFrom ? PngEntryDepth : o.depth);
        if (!entry) throw CliFailure{used.back()->path + ": " + entry.error};
        if (kind == ".cur")
            *entry.value = asCursorEntry(*entry.value, false, hotX, hotY, largest.image.width, largest.image.height);
        insertIconEntry(icons, std::move(*entry.value));
    }
    // A picture that no size was made from is an error, not ignored: pictures of 16, 48 and 256
    // with --sizes 16,32 use the first two and refuse the third.
    for (const Picture& p : pictures)
        if (std::find(used.begin(), used.end(), &p) == used.end())
            throw CliFailure{p.path + ": the picture gives none of the sizes " + sizesText(sizes)};
    const std::vector<uint8_t> bytes = encodeIconEntries(icons);
    if (bytes.empty()) throw CliFailure{output + ": the images cannot be written"};
    if (FileStatus failed = writeFileSafely(output, bytes, SyncToDisk::No)) throw CliFailure{output + ": " + failed->reason};
}

void listCommand(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) throw UsageError{"list needs exactly one FILE"};
    const IconEntries icons = readEntries(args[1]);
    std::size_t number = 0;
    for (const IconEntry& e : icons.entries) {
        const auto [width, height] = storedSize(e);
        out << "image " << ++number << ": " << sizeText(width, height) << ", " << e.imageBitCount << " bits, "
            << (e.png ? "PNG" : "bitmap") << ", ";
        // In a cursor file the entry's planes and bit count hold the hot spot, so the depth shown
        // above has to come from imageBitCount.
        if (icons.isCursor())
            out << "hot spot " << e.planes << "," << e.bitCount;
        else
            out << "no hot spot";
        out << ", " << e.data.size() << " bytes\n";
    }
    if (icons.skipped) out << "images left out: " << icons.skipped << " (their data lies outside the file)\n";
}

void unpackCommand(const std::vector<std::string>& args) {
    if (args.size() != 3) throw UsageError{"unpack needs FILE and DIR"};
    const std::string& file = args[1];
    const std::filesystem::path dir = args[2];
    const IconEntries icons = readEntries(file);
    // Every image is decoded and named before the first file is written.
    const std::string stem = std::filesystem::path(file).stem().string();
    std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>> images;
    std::size_t number = 0;
    for (const IconEntry& e : icons.entries) {
        ++number;
        const IconImageResult image = readIconImage(e.data.data(), e.data.size());
        if (!image) throw CliFailure{file + ": image " + std::to_string(number) + ": " + image.error};
        const Image& picture = image.value->image;
        const std::string base = stem + "-" + std::to_string(picture.width) + "x" + std::to_string(picture.height) + "-" +
                                 std::to_string(image.value->bitCount);
        std::filesystem::path name = dir / (base + ".png");
        // Images of equal size and depth would share a name: the second logo-32x32-8.png becomes
        // logo-32x32-8-2.png, and the third ends in -3. The names compared are those of this run,
        // not files already in DIR.
        for (int copy = 2; std::any_of(images.begin(), images.end(), [&](const auto& w) { return w.first == name; }); ++copy)
            name = dir / (base + "-" + std::to_string(copy) + ".png");
        images.emplace_back(name, encodePng(picture));
        if (images.back().second.empty()) throw CliFailure{file + ": image " + std::to_string(number) + " cannot be written as PNG"};
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw CliFailure{dir.string() + ": " + ec.message()};
    // Each file is whole or not written; on a failure the ones before it are
    // kept, since a name in DIR may well have been the user's file before.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (FileStatus failed = writeFileSafely(images[i].first.string(), images[i].second, SyncToDisk::No))
            throw CliFailure{images[i].first.string() + ": " + failed->reason + " (" + std::to_string(i) + " of " +
                             std::to_string(images.size()) + " images written, the others not)"};
}

}  // namespace tl
