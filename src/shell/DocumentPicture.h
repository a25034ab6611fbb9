#pragma once
#include <cstdint>

#include "core/Raster.h"
#include "shell/DocumentChange.h"

namespace tl {

// The picture being edited and the document's announcements: picReal,
// IconWidth x IconHeight document pixels, picTemp beside it for the steps
// that work on a copy, the transparent colour and whether the picture
// changed since it was last saved. Code that writes picReal or other shown
// state directly says what it changed with changed(); the document redraws
// its canvas raster from a Picture or Size change before the announcement
// goes out (shell/Document.h).
class DocumentPicture {
public:
    static constexpr Colour DefaultTransparent = rgb(197, 197, 197);

    DocumentPicture();
    ~DocumentPicture();
    DocumentPicture(const DocumentPicture&) = delete;
    DocumentPicture& operator=(const DocumentPicture&) = delete;

    // Announces `changes`. While a hold lives, the changes gather into one
    // announcement.
    void changed(DocumentChanges changes);
    [[nodiscard]] ChangeAnnouncer::Subscription subscribe(ChangeAnnouncer::Listener listener);
    // One user action's changes as one announcement, when the hold ends.
    [[nodiscard]] ChangeAnnouncer::Hold holdAnnouncements();

    Raster picReal;
    Raster picTemp;

    int16_t IconWidth = 32;
    int16_t IconHeight = 32;
    Colour TransparentColor = DefaultTransparent;
    bool DocumentModified = false;
    // A size was set that the picture takes with the canvas raster's next redraw.
    bool sizeChangePending = false;

    // The picture on the grid has alpha (a 32-bit or PNG image): picReal and
    // picTemp carry an alpha plane whose clear colour is TransparentColor,
    // and the canvas shows transparency over a checkerboard.
    // Announces nothing: the picture it prepares is announced once it is in.
    void setPictureHasAlpha(bool on);
    bool pictureHasAlpha() const { return picReal.hasAlphaPlane(); }
    // A new transparent colour: pixels of alpha 0 take it; announces Colours
    // (the canvas raster shows it from its next redraw).
    void setTransparentColour(Colour c);
    void CommitDocument() { picReal.commit(); }

protected:
    ChangeAnnouncer announcer_;
};

}  // namespace tl
