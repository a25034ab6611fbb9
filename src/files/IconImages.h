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
    IconImages(EditorServices& services, FileCommands& files, History& history, DocumentTitle& title, const int& saveBitDepth);

    // The strip shows while the document holds more than one image.
    bool stripShown() const { return files_.keptImages.images.size() > 1; }
    std::size_t count() const { return files_.keptImages.images.size(); }
    std::size_t selected() const { return files_.keptImages.selected; }
    std::size_t editedIndex() const { return files_.keptImages.edited; }
    // A strip image too large for the grid (over MaxGridSide) is chosen:
    // the canvas says so and nothing draws.
    bool largeImageSelected() const;

    // "32 × 32 · 8 bit", "256 × 256 · PNG".
    std::string caption(std::size_t index) const;
    // The image's picture for the strip (decoded on first need; the edited
    // one as the document shows it); empty when it cannot be read.
    Image thumbnail(std::size_t index);

    // A click in the strip: the image goes on the grid with its own history
    // (zoomed when larger than 64), or, too large for the grid, is chosen
    // for Export and Remove.
    void selectImage(std::size_t index);

    // The image commands below are edits: each marks the document modified
    // and is one step that Undo takes back and Redo makes again.

    // "New Image…": a size and a depth asked through the platform; the new
    // image is made by area averaging from the current image when it is at
    // least as large, else from the largest one, and goes on the grid (one
    // larger than 64 is PNG). A size and depth the document already holds is
    // refused.
    void newImage();
    // "Remove Image": the chosen image, never the last one, nor the only one
    // that fits the grid, once the user says yes.
    void removeImage();
    bool canRemove() const;
    // "Export Image…": the chosen image as a PNG file.
    void exportImage();

    // "Replace Image…": a picture chosen with the open dialog, scaled by area
    // averaging to the chosen image's size (a picture of another shape
    // centred on transparency), becomes that image; on the grid it is one
    // step of the image's history. Images too large for the grid can only
    // change this way.
    void replaceImage();

    // Counts the pictures replaced other than on the grid, so the strip
    // knows when to draw its thumbnails again.
    std::size_t picturesReplaced() const { return picturesReplaced_; }

    // The sizes and depths New Image offers (depth 32 stands for PNG).
    static const std::vector<int>& offeredSizes();
    static const std::vector<int>& offeredDepths();

private:
    // The steps of the image list that Undo and Redo take (ImageListSteps.h).
    class AddedImage;
    class RemovedImage;
    class ReplacedPicture;

    // What a caption shows of an image: its size and depth.
    struct SizeAndDepth {
        int width = 0, height = 0;
        int bits = 0;  // 32 for PNG
        bool png = false;
    };
    SizeAndDepth sizeAndDepthOf(std::size_t index) const;
    std::string captionOf(const SizeAndDepth& form) const;
    // The image of that size and depth the document holds already, if any;
    // a document of one image counts as the image Save would write.
    std::optional<SizeAndDepth> imageLike(int side, int depth) const;

    KeptIconImages& kept() const { return files_.keptImages; }
    // Makes the document an image list of one when it has none yet.
    void becomeList();
    // Keeps the grid's picture and history in the edited image's place.
    void parkEdited();
    // Puts image `index` (which fits the grid) on the grid with its history.
    void showOnGrid(std::size_t index);
    // The image that goes on the grid when the edited image `gone` is
    // removed: the nearest other one that fits, as an index of the list
    // without `gone`.
    std::optional<std::size_t> successorOf(std::size_t gone);
    // Puts `image` into the list at `at` (its picture and history with it),
    // then image `grid` on the grid (none: the one there stays) and image
    // `chosen` chosen in the strip (none: the grid's), as indices of the
    // list that holds it.
    void insertImage(std::size_t at, KeptImage image, std::optional<std::size_t> grid,
                     std::optional<std::size_t> chosen);
    // Takes image `at` out of the list with its picture and history; `grid`
    // and `chosen` as for insertImage, indices of the list without it.
    KeptImage takeImage(std::size_t at, std::optional<std::size_t> grid, std::optional<std::size_t> chosen);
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
