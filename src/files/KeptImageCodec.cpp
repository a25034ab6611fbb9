#include "files/KeptImageCodec.h"

#include "core/Draw.h"
#include "formats/AlphaImageEdit.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "formats/InvertingPixels.h"

namespace tl {

int writtenDepthOf(const IconEntry& entry) {
    if (entry.png) return PngEntryDepth;
    for (const int d : {1, 4, 8, 24})
        if (entry.imageBitCount == d) return d;
    return 24;
}

Image gridPicture(const IconImage& read, int width, int height, Colour transparent) {
    const bool withAlpha = read.bitCount == 32 && read.image.hasAlpha();
    Image picture = withAlpha ? withClearPixels(read.image, transparent) : drawIconOver(read.image, transparent);
    markInverting(picture, read.inverting);
    return onBackground(picture, width, height, transparent);
}

bool decodeKeptImage(KeptImage& image, Colour transparent, std::string& error) {
    const IconImageResult read = readIconImage(image.entry.data.data(), image.entry.data.size());
    if (!read) {
        image.unreadable = true;
        error = read.error;
        return false;
    }
    Image picture = image.editable() ? gridPicture(*read.value, image.entry.width, image.entry.height, transparent)
                                     : read.value->image;
    image.picture = picture;
    image.stored = std::move(picture);
    return true;
}

std::optional<IconEntry> encodeKeptPicture(const Image& picture, bool ofGrid, Colour transparent, int depth) {
    // Pictures off the grid carry their alpha and are kept as PNG, and so are
    // the grid's pictures larger than its own size.
    // A picture with alpha says itself which pixels are clear: a soft pixel
    // that happens to have the transparent colour stays as it is.
    const Colour clear = picture.hasAlpha() ? NoColour : transparent;
    if (picture.width > MaxDocumentSide || picture.height > MaxDocumentSide) depth = PngEntryDepth;
    IconEntryResult made = ofGrid ? makeIconEntry(picture, clear, depth) : makeIconEntry(picture, NoColour, PngEntryDepth);
    if (!made) return std::nullopt;
    return std::move(*made.value);
}

namespace {

// An image with alpha keeps it: only the edited pixels change (Save As
// choosing a depth for it writes it anew at that depth).
bool keepsAlpha(const KeptImage& image) {
    const IconEntry& stored = image.entry;
    return (stored.png || stored.imageBitCount == 32) && !image.encodeAnyway && image.editable() && image.stored &&
           image.picture && isAlphaIconImage(stored.data);
}

bool keepsPalette(const KeptImage& image) {
    const IconEntry& stored = image.entry;
    return !stored.png && image.depth == stored.imageBitCount && image.depth <= 8 && image.fitsGrid() && image.stored &&
           image.picture && image.picture->width == image.stored->width &&
           image.picture->height == image.stored->height && isPalettedIconImage(stored.data);
}

}  // namespace

bool keepsStoredForm(const KeptImage& image) { return keepsAlpha(image) || keepsPalette(image); }

ChangedImageEntry encodeChangedImage(const KeptImage& image, Colour transparent, PaletteFull whenFull) {
    const IconEntry& stored = image.entry;
    if (keepsAlpha(image))
        if (std::optional<std::vector<uint8_t>> data = editAlphaImage(stored.data, *image.stored, *image.picture, transparent)) {
            IconEntry entry = stored;
            entry.data = std::move(*data);
            return {entry};
        }
    if (!keepsPalette(image))
        return {image.picture ? encodeKeptPicture(*image.picture, image.editable(), transparent, image.depth) : std::nullopt};
    std::optional<PalettedEdit> edit = editPalettedImage(stored.data, *image.stored, *image.picture, transparent, whenFull);
    // The pictures match the image's size, so only a full table stops the edit.
    if (!edit) return {std::nullopt, true};
    IconEntry entry = stored;
    entry.data = std::move(edit->data);
    return {entry};
}

std::optional<WrittenEntry> encodeChangedImageAsking(KeptImage& image, Colour transparent,
                                                     const std::function<FullPaletteAnswer()>& ask) {
    ChangedImageEntry made = encodeChangedImage(image, transparent, PaletteFull::Fail);
    if (!made.paletteFull) return made.entry;
    switch (ask()) {
    case FullPaletteAnswer::NearestColours: return encodeChangedImage(image, transparent, PaletteFull::Nearest).entry;
    case FullPaletteAnswer::TwentyFourBits:
        image.depth = 24;
        return encodeKeptPicture(*image.picture, image.editable(), transparent, image.depth);
    case FullPaletteAnswer::Cancel: break;
    }
    return std::nullopt;
}

}  // namespace tl
