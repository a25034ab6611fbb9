#include "files/IconImages.h"

#include <algorithm>
#include <utility>

#include "core/AreaScale.h"
#include "core/Draw.h"
#include "core/PathNames.h"
#include "formats/FileError.h"
#include "formats/IconEntryEncoding.h"
#include "formats/PictureFile.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "files/KeptImageCodec.h"
#include "files/OpenFile.h"
#include "imaging/History.h"
#include "shell/DocumentTitle.h"
#include "shell/EditorServices.h"

namespace tl {

namespace {

constexpr int PngDepth = PngEntryDepth;

std::string depthWords(int depth, const MessageTable& m) {
    return depth == PngDepth ? std::string("PNG") : std::to_string(depth) + " " + m.message(Msg::BitWord);
}

}  // namespace

const std::vector<int>& IconImages::offeredSizes() {
    static const std::vector<int> sizes{16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
    return sizes;
}

const std::vector<int>& IconImages::offeredDepths() {
    static const std::vector<int> depths{1, 4, 8, 24, PngDepth};
    return depths;
}

bool IconImages::largeImageSelected() const {
    const KeptIconImages& k = kept();
    return k.images.size() > k.selected && k.selected != k.edited && !k.images[k.selected].fitsGrid();
}

std::string IconImages::caption(std::size_t index) const {
    const KeptImage& image = kept().images.at(index);
    const IconEntry& e = image.entry;
    const bool onGrid = index == kept().edited;
    const int width = onGrid ? services_.doc.IconWidth : e.width, height = onGrid ? services_.doc.IconHeight : e.height;
    const std::string size = std::to_string(width) + " × " + std::to_string(height) + " · ";
    if (e.data.empty()) return size + depthWords(image.depth, services_.messages);
    // A stored 32-bit bitmap is no PNG: its own bit count is shown.
    return size + (e.png ? std::string("PNG") : std::to_string(e.imageBitCount) + " " + services_.messages.message(Msg::BitWord));
}

const Image* IconImages::pictureOf(std::size_t index, bool tellWhenUnreadable) {
    KeptImage& image = kept().images.at(index);
    if (image.picture) return &*image.picture;
    if (image.unreadable && !tellWhenUnreadable) return nullptr;
    std::string error;
    if (decodeKeptImage(image, services_.doc.TransparentColor, error)) return &*image.picture;
    if (tellWhenUnreadable)
        services_.platform.messageBox("Error:" + error, MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
    return nullptr;
}

Image IconImages::thumbnail(std::size_t index) {
    if (index == kept().edited) return services_.doc.picReal.working();
    const Image* picture = pictureOf(index, false);
    return picture ? *picture : Image();
}

void IconImages::parkEdited() {
    KeptImage& image = kept().images.at(kept().edited);
    const Document& doc = services_.doc;
    services_.doc.CommitDocument();
    image.picture = doc.picReal.working();
    // The Icon Size command may have given it another size.
    image.entry.width = doc.IconWidth;
    image.entry.height = doc.IconHeight;
    std::swap(image.undo, history_.UndoStack);
    std::swap(image.redo, history_.RedoStack);
}

void IconImages::showOnGrid(std::size_t index) {
    Document& doc = services_.doc;
    KeptImage& image = kept().images.at(index);
    doc.setSize(image.entry.width, image.entry.height);
    doc.RESIZE_PIX();
    doc.picReal.setBackground(doc.TransparentColor);
    doc.picReal.replace(*image.picture);
    std::swap(image.undo, history_.UndoStack);
    std::swap(image.redo, history_.RedoStack);
    image.undo.clear();
    image.redo.clear();
    kept().edited = kept().selected = index;
    if (history_.UndoStack.empty())
        services_.PushUndo();  // its first visit: the history starts with it
    else
        history_.showAvailability();
    doc.MyPaint();
}

void IconImages::selectImage(std::size_t index) {
    KeptIconImages& k = kept();
    if (index >= k.images.size() || index == k.selected) return;
    if (!pictureOf(index, true)) return;
    if (!k.images[index].fitsGrid()) {
        k.selected = index;
        return;
    }
    if (index == k.edited) {
        k.selected = index;
        return;
    }
    parkEdited();
    showOnGrid(index);
}

void IconImages::becomeList() {
    KeptIconImages& k = kept();
    if (!k.empty()) return;
    const Document& doc = services_.doc;
    KeptImage only;
    only.entry.width = doc.IconWidth;
    only.entry.height = doc.IconHeight;
    only.depth = saveBitDepth_;
    k.images.push_back(std::move(only));
    k.edited = k.selected = 0;
    k.documentPath = title_.lblPath;
    k.openedFrom = files_.openDialogFileName;
}

void IconImages::mnuNewImage_Click() {
    const MessageTable& m = services_.messages;
    NewImageRequest request;
    request.title = m.message(Msg::NewImageTitle);
    request.sizeLabel = m.message(Msg::NewImageSize);
    request.depthLabel = m.message(Msg::NewImageDepth);
    request.sides = offeredSizes();
    request.depths = offeredDepths();
    for (const int d : request.depths) request.depthCaptions.push_back(depthWords(d, m));
    request.side = 32;
    request.depth = 8;
    request.onlyPngAbove = MaxDocumentSide;
    const std::optional<NewImageChoice> choice = services_.platform.newImageDialog(request);
    if (!choice) return;
    const int side = std::clamp(choice->side, 1, 256);
    const bool fits = side <= MaxDocumentSide;
    const int depth = !fits ? PngDepth : choice->depth;
    if (std::find(offeredDepths().begin(), offeredDepths().end(), depth) == offeredDepths().end()) return;

    becomeList();
    KeptIconImages& k = kept();
    parkEdited();
    // The source: the current image when it is at least as large, else the
    // largest whose picture can be read.
    std::size_t source = k.edited;
    if (k.images[source].entry.width < side) {
        for (std::size_t i = 0; i < k.images.size(); ++i) {
            const IconEntry& e = k.images[i].entry;
            const IconEntry& best = k.images[source].entry;
            if (e.width * e.height > best.width * best.height && pictureOf(i, false)) source = i;
        }
    }
    const Colour transparent = services_.doc.TransparentColor;
    const KeptImage& from = k.images[source];
    const Image sourcePicture = from.fitsGrid() ? withTransparency(*from.picture, transparent) : *from.picture;
    Image made = areaScaled(sourcePicture, side, side);
    if (fits) made = drawIconOver(made, transparent);

    KeptImage image;
    image.entry.width = image.entry.height = side;
    image.entry.planes = 1;
    image.depth = depth;
    image.picture = std::move(made);
    // Where its size sorts among the others.
    IconEntries sizes;
    for (const KeptImage& other : k.images) {
        IconEntry size;
        size.width = other.entry.width;
        size.height = other.entry.height;
        sizes.entries.push_back(size);
    }
    const std::size_t at = insertIconEntry(sizes, image.entry);
    k.images.insert(k.images.begin() + static_cast<std::ptrdiff_t>(at), std::move(image));
    if (k.edited >= at) ++k.edited;
    services_.doc.DocumentModified = true;
    // A new image that fits goes on the grid; a larger one is chosen in the
    // strip, and the grid keeps its image and history.
    showOnGrid(fits ? at : k.edited);
    k.selected = at;
}

bool IconImages::canRemove() const {
    const KeptIconImages& k = kept();
    if (k.images.size() < 2) return false;
    if (k.selected != k.edited) return true;
    for (std::size_t i = 0; i < k.images.size(); ++i)
        if (i != k.edited && k.images[i].fitsGrid() && !k.images[i].unreadable) return true;
    return false;
}

void IconImages::mnuRemoveImage_Click() {
    if (!canRemove()) return;
    KeptIconImages& k = kept();
    const std::size_t gone = k.selected;
    if (gone == k.edited) {
        // The nearest other image that fits the grid takes its place.
        std::optional<std::size_t> next;
        for (std::size_t i = 0; i < k.images.size(); ++i) {
            if (i == gone || !k.images[i].fitsGrid() || !pictureOf(i, false)) continue;
            const auto distance = [&](std::size_t j) { return j > gone ? j - gone : gone - j; };
            if (!next || distance(i) < distance(*next)) next = i;
        }
        if (!next) return;
        showOnGrid(*next);  // the removed image's history goes with it
    }
    k.images.erase(k.images.begin() + static_cast<std::ptrdiff_t>(gone));
    if (k.edited > gone) --k.edited;
    k.selected = k.edited;
    services_.doc.DocumentModified = true;
}

void IconImages::mnuExportImage_Click() {
    KeptIconImages& k = kept();
    const bool list = !k.empty();
    const std::size_t index = list ? k.selected : 0;
    Image picture;
    bool ofGrid = true;
    if (!list || index == k.edited) {
        services_.doc.CommitDocument();
        picture = services_.doc.picReal.working();
    } else {
        const Image* p = pictureOf(index, true);
        if (!p) return;
        picture = *p;
        ofGrid = k.images[index].fitsGrid();
    }
    FileDialogRequest request;
    request.title = "Export Image";
    request.filter = "PNG pictures (*.png)|*.png";
    request.fileName = std::to_string(picture.width) + "x" + std::to_string(picture.height) + ".png";
    const std::optional<FileChoice> choice = services_.platform.saveFileDialog(request);
    if (!choice) return;
    const std::vector<uint8_t> png = encodePng(ofGrid ? withTransparency(picture, services_.doc.TransparentColor) : picture);
    if (png.empty()) {
        services_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + choice->path + ")");
        return;
    }
    if (FileStatus failed = writeFileSafely(choice->path, png)) services_.showError(failed->number, failed->description);
}

void IconImages::mnuReplaceImage_Click() {
    if (!stripShown()) return;
    KeptIconImages& k = kept();
    Document& doc = services_.doc;
    const std::size_t index = k.selected;
    const bool onGrid = index == k.edited;
    const int width = onGrid ? doc.IconWidth : k.images[index].entry.width;
    const int height = onGrid ? doc.IconHeight : k.images[index].entry.height;

    FileDialogRequest request;
    request.title = "Replace Image";
    request.filter = OpenFile::OpenFilter;
    request.filterIndex = 3;  // all pictures
    const std::optional<FileChoice> choice = services_.platform.openFileDialog(request);
    if (!choice) return;
    const PictureResult read = readPictureFile(choice->path, LargestPicture);
    if (!read) {
        services_.platform.messageBox("Error:Invalid picture: " + N4P(choice->path) + ": " + read.error, MsgButtons::OK,
                                      MsgIcon::None, EditorServices::ProductTitle);
        return;
    }
    Image fitted = areaFitted(*read.value, width, height);
    doc.DocumentModified = true;
    if (onGrid) {
        doc.picReal.replace(drawIconOver(fitted, doc.TransparentColor));
        services_.PushUndo();
        doc.MyPaint();
        return;
    }
    // Encoded again on the next save; larger images always as PNG.
    KeptImage& image = k.images[index];
    image.picture = std::move(fitted);
    image.stored.reset();
    image.unreadable = false;
    ++picturesReplaced_;
}

}  // namespace tl
