#pragma once
#include <string>

#include "core/Draw.h"
#include "core/Image.h"

namespace tl {

class EditorServices;

// The picture import: the user chooses an area of a picture too large for
// the icon, and Import fits it into the icon's size, either stretched over
// the whole target ("Fill") or with its shape kept ("Aspect Ratio", the
// rest of the target in the transparent colour). Open writes the result
// into the document, Paste into the paste buffer.
//
// The window runs while its caller waits: `run` shows it through the view
// and yields to the event loop until `ImportDone`. Positions are picture
// pixels.
class PictureImport {
public:
    explicit PictureImport(EditorServices& services) : services_(services) {}

    // The hand-shake with the waiting caller.
    bool ImportForPaste = false;
    bool ImportDone = false;
    bool ImportAccepted = false;
    bool ImportAreaChosen = false;

    // Opens the import for `picture` and waits for it to end. For Paste the
    // result replaces `pasteBuffer`; for Open it is drawn into the document.
    // True when the user imported, false when the import was abandoned.
    bool run(const Image& picture, Image* pasteBuffer);

    const Image& picture() const { return picture_; }
    // Label1's text: message 32, the icon size and message 33.
    std::string label1Text() const;

    // The area drag on the picture.
    bool areaDragging = false;
    double areaStartX = 0, areaStartY = 0, areaEndX = 0, areaEndY = 0;
    // The chosen rectangle shRect (shown once a drag has moved).
    bool rectVisible = false;
    double rectLeft = 0, rectTop = 0, rectWidth = 0, rectHeight = 0;

    void pressOnPicture(double x, double y);
    void dragOverPicture(double x, double y);
    void releaseOnPicture();
    void doubleClickPicture();

    // The two previews, Tw x Th pixels on the transparent colour.
    Image picRatio, picFill;
    bool OptFill = true;  // else "Aspect Ratio"

    // Import: false (with message 44) while no area was chosen; true when the
    // import ended and its window closes.
    bool importChosenArea();
    // Cancel, and the window's close box.
    void cancelImport();

    // Where the picture starts in a viewport of the given size: centred when
    // it is smaller in both directions, else at the top left.
    static bool centredIn(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);

private:
    void completeAreaChoice();
    void end(bool accepted);

    EditorServices& services_;
    Image picture_;
    Image* pasteBuffer_ = nullptr;
    Rect clip_;  // the chosen area, whole pixels
};

}  // namespace tl
