#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Image.h"
#include "files/FileCommands.h"
#include "formats/IconEntries.h"
#include "formats/IconReader.h"
#include "formats/PalettedImageEdit.h"

namespace tl {

// What Save, Open and the image list share about one kept image: the
// depth it is written at, its picture decoded from its bytes and encoded
// into them again.

// The depth an image is written at when changed: its own (1, 4, 8, 24), 32
// for PNG, 24 for the depths the writer does not make.
int writtenDepthOf(const IconEntry& entry);
// Decodes the entry into `image.picture` and `image.stored`; false with a
// reason when the bytes hold no picture.
bool decodeKeptImage(KeptImage& image, Colour transparent, std::string& error);
// The picture a decoded image shows on the grid, width x height (cut, or
// padded with transparency): an image with alpha (32 bits or PNG) keeps it,
// each pixel of alpha 0 holding the transparent colour; others are drawn
// over the transparent colour, without alpha. Pixels that invert the screen
// hold InverseColour (opaque).
Image gridPicture(const IconImage& read, int width, int height, Colour transparent);
// The entry that holds `picture` at `depth` (32: PNG; always PNG for a
// picture larger than MaxDocumentSide). Pictures of the grid (`ofGrid`) are
// opaque over `transparent` or carry their alpha; others carry their alpha.
std::optional<IconEntry> encodeKeptPicture(const Image& picture, bool ofGrid, Colour transparent, int depth);

// What encoding a changed kept image gave: its entry; or none, because a
// colour had no room in its full palette, or because it cannot be written.
struct ChangedImageEntry {
    std::optional<IconEntry> entry;
    bool paletteFull = false;
};

// The entry a changed kept image is written as. An image with alpha (a
// 32-bit bitmap or a PNG) keeps every unchanged pixel's colour and alpha
// and its form. An image stored at 1, 4 or
// 8 bits and written at that depth keeps its colour table, and its
// unchanged pixels their stored bytes (new colours are added while the
// table has room); others are encoded anew by encodeKeptPicture. None, with
// `paletteFull`, when a colour has no room and `whenFull` says to fail.
ChangedImageEntry encodeChangedImage(const KeptImage& image, Colour transparent, PaletteFull whenFull);

// True when a change to the image is written in its stored form (its alpha
// or its own colour table kept), not encoded anew.
bool keepsStoredForm(const KeptImage& image);

// What to do with an image whose new colours its palette cannot hold.
enum class FullPaletteAnswer { NearestColours, TwentyFourBits, Cancel };

// The entry a changed image is written as; none when it cannot be written.
using WrittenEntry = std::optional<IconEntry>;

// encodeChangedImage asking `ask` when the image's palette is full: its
// nearest colours, or 24 bits from now on (the image's depth changes).
// Nothing when the answer is Cancel.
std::optional<WrittenEntry> encodeChangedImageAsking(KeptImage& image, Colour transparent,
                                                     const std::function<FullPaletteAnswer()>& ask);

}  // namespace tl
