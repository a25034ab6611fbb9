/*
 * Draws cursor frames on a checkerboard and plays a list of them. One timer and one clock serve
 * the whole list: play() restarts the clock, and step() works out the frame due for each cursor
 * and reports only changes.
 */
#include "windows/cursors/CursorPreviews.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <cstdint>

#include "platform/qt/QtImage.h"

namespace tl {

namespace {

constexpr int CheckerSide = 8;
const QColor CheckerLight(176, 176, 176);
const QColor CheckerDark(128, 128, 128);

}  // namespace

QPixmap cursorPreviewPicture(const Image& image) {
    QPixmap picture(PreviewSide, PreviewSide);
    QPainter p(&picture);
    for (int y = 0; y < PreviewSide; y += CheckerSide)
        for (int x = 0; x < PreviewSide; x += CheckerSide)
            p.fillRect(x, y, CheckerSide, CheckerSide, (x / CheckerSide + y / CheckerSide) % 2 ? CheckerDark : CheckerLight);
    const QImage frame = toQImage(image);
    // A 32-pixel frame becomes 64 and fills the square; one of 48 by 24 would become 96 by 48 and
    // is fitted to 64 by 32.
    QSize shown = frame.size() * PreviewScale;
    if (shown.width() > PreviewSide || shown.height() > PreviewSide) shown.scale(PreviewSide, PreviewSide, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(0, 0), shown), frame);
    return picture;
}

CursorPreviews::CursorPreviews(QObject* owner, Show show) : QObject(owner), show_(std::move(show)) {
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

void CursorPreviews::play(std::vector<const AnimatedCursor*> cursors) {
    cursors_ = std::move(cursors);
    // No frame has this index, so the step below reports every cursor that has a frame due.
    shownFrames_.assign(cursors_.size(), SIZE_MAX);
    since_.start();
    step();
    bool animated = false;
    for (const AnimatedCursor* cursor : cursors_) animated = animated || (cursor && cursor->steps.size() > 1);
    // Ticks come every 16 ms, but the frame follows the clock, so a late tick skips ahead instead
    // of slowing the animation.
    if (animated)
        timer_.start(1000 / 60);
    else
        timer_.stop();
}

void CursorPreviews::step() {
    for (std::size_t i = 0; i < cursors_.size(); ++i) {
        const AnimatedCursor* cursor = cursors_[i];
        if (!cursor || cursor->frames.empty()) continue;
        const std::size_t frame = frameShownAt(*cursor, since_.elapsed());
        if (frame == shownFrames_[i] || frame >= cursor->frames.size()) continue;
        shownFrames_[i] = frame;
        show_(i, QIcon(cursorPreviewPicture(cursor->frames[frame].image)));
    }
}

}  // namespace tl
