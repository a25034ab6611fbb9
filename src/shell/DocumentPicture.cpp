/*
 * Gives picReal and picTemp the same alpha-plane setting and clear colour, and passes document
 * changes to announcer_, which also serves the subscriptions and holds.
 */
#include "shell/DocumentPicture.h"

#include <utility>

namespace tl {

DocumentPicture::DocumentPicture() : picReal(32, 32, DefaultTransparent), picTemp(32, 32, DefaultTransparent) {}

DocumentPicture::~DocumentPicture() = default;

void DocumentPicture::changed(DocumentChanges changes) { announcer_.announce(changes); }

ChangeAnnouncer::Subscription DocumentPicture::subscribe(ChangeAnnouncer::Listener listener) {
    return announcer_.subscribe(std::move(listener));
}

ChangeAnnouncer::Hold DocumentPicture::holdAnnouncements() { return ChangeAnnouncer::Hold(announcer_); }

void DocumentPicture::setPictureHasAlpha(bool on) {
    picReal.setAlphaPlane(on, TransparentColor);
    picTemp.setAlphaPlane(on, TransparentColor);
}

void DocumentPicture::setTransparentColour(Colour c) {
    TransparentColor = c;
    // Switching alpha on again hands both rasters the new clear colour; a picture without alpha
    // has no plane to update.
    if (pictureHasAlpha()) setPictureHasAlpha(true);
    changed(DocumentChange::Colours);
}

}  // namespace tl
