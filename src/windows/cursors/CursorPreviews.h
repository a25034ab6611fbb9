#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/Image.h"
#include "formats/AnimatedCursor.h"

class QIcon;
class QPixmap;

namespace tl {

// Cursors shown at twice their size so that their pixels can be told apart,
// in squares of PreviewSide on a checkerboard of two greys: white cursors,
// black ones and screen-inverting pixels (black with a white edge) all
// stand out.
inline constexpr int PreviewScale = 2;
inline constexpr int PreviewSide = 32 * PreviewScale;

// `image` at twice its size on the checkerboard (fitted into the square when
// larger), without smoothing.
QPixmap cursorPreviewPicture(const Image& image);

// Plays the previews of a list of cursors: each animated one steps through
// its frames as the pointer would, and `show` is called with a cursor's
// index and its new picture whenever the frame it shows changes.
class CursorPreviews : public QObject {
public:
    using Show = std::function<void(std::size_t index, const QIcon& picture)>;
    CursorPreviews(QObject* owner, Show show);

    // Shows the first frame of each cursor (none for a null one) at once and
    // plays those that are animated; the cursors must outlive the playing.
    void play(std::vector<const AnimatedCursor*> cursors);

private:
    void step();

    Show show_;
    QTimer timer_;
    QElapsedTimer since_;
    std::vector<const AnimatedCursor*> cursors_;
    std::vector<std::size_t> shownFrames_;
};

}  // namespace tl
