#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Image.h"
#include "formats/AnimatedCursor.h"
#include "formats/IconEntries.h"
#include "formats/IconReader.h"
#include "imaging/SnapshotStack.h"

namespace tl {

class EditorServices;
class FileSave;
class RecentFiles;
class OpenFile;
class History;
class Tools;

// One image of an icon or cursor file of several, as the editor keeps it
// while the file is open. Its bytes are written again unchanged unless its
// picture changed; each image keeps its own history while another one is on
// the grid.
struct KeptImage {
    IconEntry entry;  // as stored (or last saved); no data for a new image
    // The picture, decoded when first needed: as the grid shows it (with
    // alpha, or over the transparent colour) when it is editable, else with
    // its own alpha.
    std::optional<Image> picture;
    // The picture as the entry's bytes give it; empty for a new or replaced
    // image, which is always encoded.
    std::optional<Image> stored;
    bool unreadable = false;
    // The depth a changed picture is written at: 1, 4, 8, 24, or 32 for PNG.
    int depth = 24;
    // Written at `depth` on the next save even when the picture is unchanged
    // (Save As chose a depth for it).
    bool encodeAnyway = false;
    // A cursor image's own hot spot; images of icons and new images have none
    // and take the shown image's, scaled, when saved as a cursor.
    bool hasHotSpot = false;
    int hotSpotX = 0;
    int hotSpotY = 0;
    // One size of an X cursor file, every frame as read (or last saved): the
    // picture is its first frame, and Save writes the others back with it.
    std::optional<AnimatedCursor> xcursorSize;
    SnapshotStack undo, redo;
    // At most MaxDocumentSide: shown filling the grid, and encoded anew at
    // its own depth; larger ones are encoded anew as PNG.
    bool fitsGrid() const { return entry.width <= MaxDocumentSide && entry.height <= MaxDocumentSide; }
    // At most MaxGridSide: edited on the grid (zoomed when it does not fit
    // it), its picture kept as the grid shows it; larger ones are only kept.
    bool editable() const { return entry.width <= MaxGridSide && entry.height <= MaxGridSide; }
};

// The images of the document when it holds more than one (or once New Image
// added one), kept so that Save writes them all again. They belong to the
// document while its name is `documentPath` and the last opened or extracted
// file is `openedFrom`: New names the document anew and Extract opens
// another file, so either lets them go.
struct KeptIconImages {
    int type = 1;  // of the file read: 1 icon, 2 cursor
    std::vector<KeptImage> images;
    std::size_t edited = 0;    // the image the document shows on the grid
    std::size_t selected = 0;  // the image chosen in the strip: the edited one, or one too large for the grid (over MaxGridSide)
    std::string documentPath;
    std::string openedFrom;
    // The hot spot of a cursor of one image: the next cursor save starts with it.
    std::optional<std::pair<int, int>> hotSpot;
    // Opened from an X cursor file: Save writes the images back as one.
    bool xcursor = false;
    bool empty() const { return images.empty(); }
    // The size on the grid of an animated X cursor, every frame as read or
    // last saved; none for any other document.
    const AnimatedCursor* animatedXcursorShown() const {
        if (!xcursor || edited >= images.size() || !images[edited].xcursorSize) return nullptr;
        const AnimatedCursor& size = *images[edited].xcursorSize;
        return size.frames.size() > 1 ? &size : nullptr;
    }
    bool isCursor() const { return type == 2; }
};

// What the file commands offer one another and the rest of the editor: the
// save question, Save As, the recent-files list and the file dialogs' name.
// The parts are attached once the editor has made them all.
class FileCommands {
public:
    explicit FileCommands(EditorServices& services) : services_(services) {}
    void attach(FileSave& save, RecentFiles& recent, OpenFile& opener, History& history, Tools& tools) {
        save_ = &save;
        recent_ = &recent;
        opener_ = &opener;
        history_ = &history;
        tools_ = &tools;
    }

    // The save question before New, Open and Extract: true when the caller may go on.
    bool AskSaveChanges();
    // Save As: true when the document was written.
    bool saveAs();
    // Puts `path` first in the recent-files list.
    void remember(const std::string& path);
    // Opens a file into the document (no save question).
    void open(const std::string& path);
    // The end of New, Open and Extract, once the new document is on the grid
    // and named: the pencil is the tool, the document starts a history of its
    // own (Undo never brings back the one it replaced) with itself as the one
    // entry, unmodified; the file it came from (none for New) goes first in
    // Recent Files, and the window shows it all.
    void documentReplaced(const std::string& file);

    // The file dialogs' FileName: follows every opened or extracted file.
    std::string openDialogFileName;

    // Set by Open for files of several images, read by Save and Save As.
    KeptIconImages keptImages;

private:
    EditorServices& services_;
    FileSave* save_ = nullptr;
    RecentFiles* recent_ = nullptr;
    OpenFile* opener_ = nullptr;
    History* history_ = nullptr;
    Tools* tools_ = nullptr;
};

}  // namespace tl
