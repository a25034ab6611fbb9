#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "core/Image.h"
#include "files/FileCommands.h"

namespace tl {

class EditorServices;
class History;
struct DocumentTitle;

// The images of a document of several (an icon or cursor file of several
// sizes): which one is on the grid, the strip's captions and thumbnails, and
// the commands that add, remove and export images. A document of one image
// has none of this; New Image makes it one of two.
class IconImages {
public:
    // `saveBitDepth` is the depth Save writes a document of one image at.
    IconImages(EditorServices& services, FileCommands& files, History& history, DocumentTitle& title, const int& saveBitDepth)
        : services_(services), files_(files), history_(history), title_(title), saveBitDepth_(saveBitDepth) {}

    // The strip shows while the document holds more than one image.
    bool stripShown() const { return files_.keptImages.images.size() > 1; }
    std::size_t count() const { return files_.keptImages.images.size(); }
    std::size_t selected() const { return files_.keptImages.selected; }
    std::size_t editedIndex() const { return files_.keptImages.edited; }
    // A strip image too large for the grid is chosen: the canvas says so and
    // nothing draws.
    bool largeImageSelected() const;

    // "32 × 32 · 8 bit", "256 × 256 · PNG".
    std::string caption(std::size_t index) const;
    // The image's picture for the strip (decoded on first need; the edited
    // one as the document shows it); empty when it cannot be read.
    Image thumbnail(std::size_t index);

    // A click in the strip: the image goes on the grid with its own history,
    // or, too large for the grid, is chosen for Export and Remove.
    void selectImage(std::size_t index);

    // "New Image…": a size and a depth asked through the platform; the new
    // image is made by area averaging from the current image when it is at
    // least as large, else from the largest one, and goes on the grid when
    // it fits.
    void mnuNewImage_Click();
    // "Remove Image": the chosen image, never the last one, nor the only one
    // that fits the grid.
    void mnuRemoveImage_Click();
    bool canRemove() const;
    // "Export Image…": the chosen image as a PNG file.
    void mnuExportImage_Click();

    // "Replace Image…": a picture chosen with the open dialog, scaled by area
    // averaging to the chosen image's size (a picture of another shape
    // centred on transparency), becomes that image; on the grid it is one
    // step of the image's history. Larger images can only change this way.
    void mnuReplaceImage_Click();

    // Counts the pictures replaced other than on the grid, so the strip
    // knows when to draw its thumbnails again.
    std::size_t picturesReplaced() const { return picturesReplaced_; }

    // The sizes and depths New Image offers (depth 32 stands for PNG).
    static const std::vector<int>& offeredSizes();
    static const std::vector<int>& offeredDepths();

private:
    KeptIconImages& kept() const { return files_.keptImages; }
    // Makes the document an image list of one when it has none yet.
    void becomeList();
    // Keeps the grid's picture and history in the edited image's place.
    void parkEdited();
    // Puts image `index` (which fits the grid) on the grid with its history.
    void showOnGrid(std::size_t index);
    // The image's picture, decoded when needed; an error box when it cannot be.
    const Image* pictureOf(std::size_t index, bool tellWhenUnreadable);

    EditorServices& services_;
    FileCommands& files_;
    History& history_;
    DocumentTitle& title_;
    const int& saveBitDepth_;
    std::size_t picturesReplaced_ = 0;
};

}  // namespace tl
