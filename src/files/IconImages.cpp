/*
 * Moves the images of a document between a list and the grid, and asks for the pictures and
 * answers the image commands need. The image on the grid, `edited`, lives in the document and the
 * history; its place in the list is brought up to date only by parkEdited. A change of the grid's
 * image or of the list therefore runs parkEdited, then the change, then showOnGrid, which hands
 * the undo stacks back. `selected` differs from `edited` while an image too large for the grid is
 * chosen. An empty list stands for a document of one image.
 */
#include "files/IconImages.h"

#include <algorithm>
#include <utility>

#include "core/AreaScale.h"
#include "core/Draw.h"
#include "core/PathNames.h"
#include "core/VbText.h"
#include "formats/FileError.h"
#include "formats/IconEntryEncoding.h"
#include "formats/InvertingPixels.h"
#include "formats/PictureFile.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "files/ImageListSteps.h"
#include "files/KeptImageCodec.h"
#include "files/OpenFile.h"
#include "imaging/History.h"
#include "shell/DocumentTitle.h"
#include "shell/EditorServices.h"
#include "shell/Document.h"

namespace tl {

namespace {

constexpr int PngDepth = PngEntryDepth;

std::string depthWords(int depth, const MessageTable& m) {
    return depth == PngDepth ? std::string("PNG") : std::to_string(depth) + " " + m.message(Msg::BitWord);
}

}  // namespace

// The save depth is held by reference, so later changes to it are seen here. The history's
// callback captures this object, which must still exist whenever the history calls it.
IconImages::IconImages(EditorServices& services, FileCommands& files, History& history, DocumentTitle& title,
                       const int& saveBitDepth)
    : services_(services), files_(files), history_(history), title_(title), saveBitDepth_(saveBitDepth) {
    // Undo and Redo of the grid's picture show it, not an image too large for it.
    history_.whenGridStepShown([this] { kept().selected = kept().edited; });
}

const std::vector<int>& IconImages::offeredSizes() {
    static const std::vector<int> sizes{16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
    return sizes;
}

const std::vector<int>& IconImages::offeredDepths() {
    static const std::vector<int> depths{1, 4, 8, 24, PngDepth};
    return depths;
}

// The size test comes first because it also covers the empty list, where `selected` is 0 and there
// is no image to look at.
bool IconImages::largeImageSelected() const {
    const KeptIconImages& k = kept();
    return k.images.size() > k.selected && k.selected != k.edited && !k.images[k.selected].editable();
}

IconImages::SizeAndDepth IconImages::sizeAndDepthOf(std::size_t index) const {
    const KeptImage& image = kept().images.at(index);
    const IconEntry& e = image.entry;
    const bool onGrid = index == kept().edited;
    // The grid's size is read from the document, since the entry keeps the old size until
    // parkEdited copies the new one. The depth set here holds for an image without encoded bytes;
    // with bytes, the entry's own format replaces it below.
    SizeAndDepth form{onGrid ? services_.doc.IconWidth : e.width, onGrid ? services_.doc.IconHeight : e.height,
                      image.depth == AlphaBitmapDepth ? 32 : image.depth, image.depth == PngDepth};
    // A stored 32-bit bitmap is no PNG: its own bit count is shown.
    if (!e.data.empty()) {
        form.png = e.png;
        form.bits = e.png ? PngDepth : e.imageBitCount;
    }
    return form;
}

std::string IconImages::captionOf(const SizeAndDepth& form) const {
    return std::to_string(form.width) + " × " + std::to_string(form.height) + " · " +
           (form.png ? std::string("PNG") : std::to_string(form.bits) + " " + services_.messages.message(Msg::BitWord));
}

std::string IconImages::caption(std::size_t index) const { return captionOf(sizeAndDepthOf(index)); }

// Returns the form that is held, not the one asked for, so the refusal in newImage names what is
// there: a request for PNG at 32 × 32 can be answered by a 32-bit bitmap of that size.
std::optional<IconImages::SizeAndDepth> IconImages::imageLike(int side, int depth) const {
    const Document& doc = services_.doc;
    std::vector<SizeAndDepth> held;
    if (kept().empty())
        held.push_back(SizeAndDepth{doc.IconWidth, doc.IconHeight, saveBitDepth_, saveBitDepth_ == PngDepth});
    for (std::size_t i = 0; i < kept().images.size(); ++i) held.push_back(sizeAndDepthOf(i));
    // A PNG and a 32-bit bitmap of one size are the same image to a reader.
    for (const SizeAndDepth& form : held)
        if (form.width == side && form.height == side && form.bits == depth) return form;
    return std::nullopt;
}

// Decodes on first need and keeps the picture in the list. An image marked unreadable is not tried
// again for a silent caller; a caller that tells the user does try again, to have an error text to
// show. The pointer leads into the list, so it must not be used after an image is inserted or
// erased.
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
    // The edited image comes from the document, as its picture in the list may be older than the
    // last edit.
    const Image* picture = index == kept().edited ? &services_.doc.picReal.working() : pictureOf(index, false);
    if (!picture) return Image();
    if (!holdsInverting(*picture)) return *picture;
    // Inverting pixels as a cursor without inversion shows them, black with
    // a white edge; a picture without alpha stays without.
    const Colour transparent = services_.doc.TransparentColor;
    const Image shown = invertingDrawnVisible(*picture, transparent);
    return picture->hasAlpha() ? shown : alphaCut(shown, transparent);
}

// Commits first, then copies the working picture, so the copy has what the commit put there. The
// swaps leave the history with the stacks of the image's place, which showOnGrid emptied; until
// showOnGrid runs, the history is without the grid image's steps.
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

// Needs image.picture to be set, as it is dereferenced unchecked, and the image shown before to be
// parked, as the document's picture and the history's stacks are replaced here.
void IconImages::showOnGrid(std::size_t index) {
    Document& doc = services_.doc;
    KeptImage& image = kept().images.at(index);
    const auto shown = doc.holdAnnouncements();
    doc.setSize(image.entry.width, image.entry.height);
    doc.stretchPictureToSize();
    doc.picReal.setBackground(doc.TransparentColor);
    doc.setPictureHasAlpha(image.picture->hasAlpha());
    doc.picReal.replace(*image.picture);
    std::swap(image.undo, history_.UndoStack);
    std::swap(image.redo, history_.RedoStack);
    // While an image is on the grid its steps belong to the history alone. Emptying its own stacks
    // makes the next parkEdited leave empty ones behind, so no steps pass from one image to
    // another.
    image.undo.clear();
    image.redo.clear();
    kept().edited = kept().selected = index;
    if (history_.UndoStack.empty())
        services_.PushUndo();  // its first visit: the history starts with it
    else
        history_.showAvailability();
    doc.changed(DocumentChange::Picture | DocumentChange::Images);
}

void IconImages::selectImage(std::size_t index) {
    KeptIconImages& k = kept();
    if (index >= k.images.size() || index == k.selected) return;
    // Decoding comes before anything moves: an unreadable image gets its error box and leaves the
    // grid and the selection as they were, and showOnGrid can rely on the picture.
    if (!pictureOf(index, true)) return;
    // An image too large for the grid only becomes the selection; the grid keeps its picture and
    // history, so coming back to it below needs no parking either.
    if (!k.images[index].editable()) {
        k.selected = index;
        return;
    }
    if (index == k.edited) {
        k.selected = index;
        return;
    }
    // Parking must come first: it stores into the place `edited` names, and showOnGrid changes
    // that index.
    parkEdited();
    showOnGrid(index);
}

std::optional<std::size_t> IconImages::successorOf(std::size_t gone) {
    const KeptIconImages& k = kept();
    std::optional<std::size_t> next;
    const auto distance = [&](std::size_t j) { return j > gone ? j - gone : gone - j; };
    for (std::size_t i = 0; i < k.images.size(); ++i) {
        if (i == gone || !k.images[i].editable() || !pictureOf(i, false)) continue;
        // On equal distance the lower index stays: with 2 gone, image 1 wins over image 3.
        if (!next || distance(i) < distance(*next)) next = i;
    }
    // Indices after the gap move down by one once `gone` is erased: with 2 gone, image 4 is
    // returned as 3.
    if (next && *next > gone) --*next;
    return next;
}

void IconImages::insertImage(std::size_t at, KeptImage image, std::optional<std::size_t> grid,
                             std::optional<std::size_t> chosen) {
    parkEdited();
    KeptIconImages& k = kept();
    k.images.insert(k.images.begin() + static_cast<std::ptrdiff_t>(at), std::move(image));
    // Keeps `edited` on the same image: inserting at 1 moves an edited 1 to 2, inserting at 2
    // leaves it at 1.
    if (k.edited >= at) ++k.edited;
    // Runs even when the grid's image stays, because parkEdited has taken its stacks out of the
    // history. It also sets `selected`, so the choice is made after it.
    showOnGrid(grid.value_or(k.edited));
    k.selected = chosen.value_or(k.edited);
}

KeptImage IconImages::takeImage(std::size_t at, std::optional<std::size_t> grid, std::optional<std::size_t> chosen) {
    parkEdited();
    KeptIconImages& k = kept();
    KeptImage taken = std::move(k.images[at]);
    k.images.erase(k.images.begin() + static_cast<std::ptrdiff_t>(at));
    // When the grid's own image is taken, `edited` is left pointing at whatever follows it, or
    // past the end. Callers must then pass `grid`.
    if (k.edited > at) --k.edited;
    // The grid's image, when taken, has its picture and history parked in it.
    showOnGrid(grid.value_or(k.edited));
    k.selected = chosen.value_or(k.edited);
    return taken;
}

// Leaves the new entry without a picture; the image is still on the grid, and the parkEdited in
// insertImage fills it in.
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

void IconImages::newImage() {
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
    const int side = std::clamp(choice->side, 1, MaxGridSide);
    // Images larger than the grid's own size are PNG, as modern icons hold them.
    const int depth = side > MaxDocumentSide ? PngDepth : choice->depth;
    if (std::find(offeredDepths().begin(), offeredDepths().end(), depth) == offeredDepths().end()) return;
    if (const std::optional<SizeAndDepth> same = imageLike(side, depth)) {
        services_.platform.messageBox(filledIn(m.message(Msg::ImageAlreadyHeld), {captionOf(*same)}), MsgButtons::OK,
                                      MsgIcon::None, EditorServices::ProductTitle);
        return;
    }

    // Noted before becomeList fills the list, so that undoing can go back to a document without
    // one.
    const bool madeList = kept().empty();
    becomeList();
    KeptIconImages& k = kept();
    // The source: the current image when it is at least as large, else the
    // largest whose picture can be read.
    std::size_t source = k.edited;
    // With 32 × 32 on the grid and 48 asked for, a 256 × 256 image wins by area, 65536 against
    // 1024. The area is compared before pictureOf, so smaller images are not decoded just for this
    // search.
    if (sizeAndDepthOf(source).width < side) {
        for (std::size_t i = 0; i < k.images.size(); ++i) {
            const SizeAndDepth f = sizeAndDepthOf(i), best = sizeAndDepthOf(source);
            if (i != k.edited && f.width * f.height > best.width * best.height && pictureOf(i, false)) source = i;
        }
    }
    const Colour transparent = services_.doc.TransparentColor;
    // The grid's picture is taken from the document, since a list just made holds none. Another
    // source was decoded by the search above. The reference must be used up before insertImage
    // changes the list.
    const Image& from = source == k.edited ? services_.doc.picReal.working() : *k.images[source].picture;
    // Scaling cannot keep inverting pixels: they are drawn as a PNG keeps them.
    const Image sourcePicture =
        k.images[source].editable() ? invertingDrawnVisible(withTransparency(from, transparent), transparent) : from;
    Image made = areaScaled(sourcePicture, side, side);
    // On the grid a PNG image keeps the alpha it was made with; the other
    // depths have none.
    made = depth == PngEntryDepth ? withClearPixels(std::move(made), transparent) : drawIconOver(made, transparent);

    KeptImage image;
    image.entry.width = image.entry.height = side;
    image.entry.planes = 1;
    image.depth = depth;
    image.picture = std::move(made);
    // Where its size sorts among the others.
    IconEntries sizes;
    // A scratch list with sizes alone, used only to find the position. It goes through
    // sizeAndDepthOf because the grid's own entry may hold an outdated size.
    for (std::size_t i = 0; i < k.images.size(); ++i) {
        IconEntry size;
        size.width = sizeAndDepthOf(i).width;
        size.height = sizeAndDepthOf(i).height;
        sizes.entries.push_back(size);
    }
    const std::size_t at = insertIconEntry(sizes, image.entry);
    // Taken before the insertion, as AddedImage expects an index of the list without the new
    // image.
    const std::size_t gridBefore = k.edited;
    // The new image goes on the grid.
    insertImage(at, std::move(image), at, at);
    services_.doc.DocumentModified = true;
    history_.recordStep(std::make_unique<AddedImage>(*this, at, gridBefore, madeList));
}

// A chosen large image can go as long as another image exists, since the grid keeps its own. The
// grid's image needs another that fits to replace it. Nothing is decoded here, so one not yet
// found unreadable still counts.
bool IconImages::canRemove() const {
    const KeptIconImages& k = kept();
    if (k.images.size() < 2) return false;
    if (k.selected != k.edited) return true;
    for (std::size_t i = 0; i < k.images.size(); ++i)
        if (i != k.edited && k.images[i].editable() && !k.images[i].unreadable) return true;
    return false;
}

void IconImages::removeImage() {
    if (!canRemove()) return;
    KeptIconImages& k = kept();
    const std::size_t gone = k.selected;
    const bool onGrid = gone == k.edited;
    // The nearest other image that fits the grid takes the place of the grid's.
    const std::optional<std::size_t> next = onGrid ? successorOf(gone) : std::nullopt;
    // canRemove may have counted an image that successorOf then failed to decode. Stopping here
    // spares the user a question whose yes could not be carried out.
    if (onGrid && !next) return;
    const MessageTable& m = services_.messages;
    if (services_.platform.messageBox(filledIn(m.message(Msg::RemoveImageQuestion), {caption(gone)}), MsgButtons::YesNo,
                                      MsgIcon::Question, m.message(Msg::RemoveImageTitle)) != MsgAnswer::Yes)
        return;
    const std::size_t gridBefore = k.edited;
    KeptImage removed = takeImage(gone, next, std::nullopt);
    services_.doc.DocumentModified = true;
    history_.recordStep(std::make_unique<RemovedImage>(*this, gone, gridBefore, std::move(removed)));
}

void IconImages::exportImage() {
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
        ofGrid = k.images[index].editable();
    }
    FileDialogRequest request;
    request.title = "Export Image";
    request.filter = "PNG pictures (*.png)|*.png";
    request.fileName = std::to_string(picture.width) + "x" + std::to_string(picture.height) + ".png";
    const std::optional<FileChoice> choice = services_.platform.saveFileDialog(request);
    if (!choice) return;
    const Colour transparent = services_.doc.TransparentColor;
    // A picture of the grid marks clear pixels by the transparent colour and may hold inverting
    // ones, so both are converted for the PNG. One too large for the grid is encoded as it was
    // decoded.
    const std::vector<uint8_t> png =
        encodePng(ofGrid ? invertingDrawnVisible(withTransparency(picture, transparent), transparent) : picture);
    if (png.empty()) {
        services_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + choice->path + ")");
        return;
    }
    if (FileStatus failed = writeFileSafely(choice->path, png)) services_.showError(failed->number, failed->description);
}

void IconImages::replaceImage() {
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
        services_.platform.messageBox("Error:Invalid picture: " + fileNamePart(choice->path) + ": " + read.error, MsgButtons::OK,
                                      MsgIcon::None, EditorServices::ProductTitle);
        return;
    }
    Image fitted = areaFitted(*read.value, width, height);
    // Reached only once a picture was chosen and read; cancelling or a failed read leaves the
    // document unmodified.
    doc.DocumentModified = true;
    if (onGrid) {
        doc.picReal.replace(doc.pictureHasAlpha() ? withClearPixels(fitted, doc.TransparentColor)
                                                  : drawIconOver(fitted, doc.TransparentColor));
        services_.PushUndo();
        doc.changed(DocumentChange::Picture);
        return;
    }
    // Encoded again on the next save; larger images always as PNG.
    KeptImage& image = k.images[index];
    // The copy keeps the old picture and encoded bytes for Undo. Its stacks are emptied because
    // the image's history stays with its place in the list, as ReplacedPicture::exchange sees to.
    KeptImage before = image;
    before.undo.clear();
    before.redo.clear();
    image.picture = std::move(fitted);
    image.stored.reset();
    image.unreadable = false;
    ++picturesReplaced_;
    history_.recordStep(std::make_unique<ReplacedPicture>(*this, index, std::move(before)));
}

}  // namespace tl
