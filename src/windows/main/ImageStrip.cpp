/*
 * Keeps a list widget in step with the model's images, where a row's number is the image's index.
 * A click changes the model first and is announced afterwards, so the main window's refresh reads
 * the new selection. That refresh comes back through showImages, which rebuilds the rows only when
 * the captions or the replacement count differ from those last drawn.
 */
#include "windows/main/ImageStrip.h"

#include <QPainter>

#include "files/IconImages.h"
#include "platform/qt/QtImage.h"
#include "shell/CellLook.h"

namespace tl {

namespace {

constexpr int Thumb = 48;
constexpr int ThumbCheckerSide = 4;

// The picture fitted in a Thumb x Thumb square: small ones enlarged by whole
// pixels so they stay sharp, large ones reduced smoothly; an empty picture
// (one that cannot be read) shows as a crossed box.
QIcon thumbnailOf(const Image& picture) {
    QPixmap square(Thumb, Thumb);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    if (picture.empty()) {
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, Thumb - 1, Thumb - 1);
        painter.drawLine(0, 0, Thumb - 1, Thumb - 1);
        painter.drawLine(0, Thumb - 1, Thumb - 1, 0);
        return QIcon(square);
    }
    const QImage image = toQImage(picture);
    const int side = std::max(picture.width, picture.height);
    // Whole-number division: a side of 20 gives 48 / 20 = 2, so the picture becomes 40 pixels with
    // 4 left on each side. A 256 x 128 picture is reduced to 48 x 24, with 12 above and below.
    const QImage fitted = side <= Thumb ? image.scaled(image.size() * (Thumb / side))
                                        : image.scaled(Thumb, Thumb, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QRect place((Thumb - fitted.width()) / 2, (Thumb - fitted.height()) / 2, fitted.width(), fitted.height());
    // A picture with alpha shows its transparency over a checkerboard.
    if (picture.hasAlpha())
        for (int y = 0; y < place.height(); y += ThumbCheckerSide)
            for (int x = 0; x < place.width(); x += ThumbCheckerSide) {
                const Colour square = checkerAt(x, y, ThumbCheckerSide);
                // Clipped at the picture's edge: a side of 9 enlarges to 45, so the last square,
                // starting at 44, is one pixel wide.
                painter.fillRect(QRect(place.x() + x, place.y() + y, ThumbCheckerSide, ThumbCheckerSide).intersected(place),
                                 QColor(redOf(square), greenOf(square), blueOf(square)));
            }
    painter.drawImage(place.topLeft(), fitted);
    return QIcon(square);
}

}  // namespace

ImageStrip::ImageStrip(IconImages& images, QWidget* parent) : QListWidget(parent), images_(images) {
    setObjectName("lstImages");
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(Thumb, Thumb));
    setSpacing(2);
    setTextElideMode(Qt::ElideNone);
    setGridSize(QSize(Width - 12, Thumb + 22));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Takes the clicked item's row, not the current row: Qt reports a row change at the mouse
        // press, and the window's refresh then sets the row back to the model's selection.
        images_.selectImage(static_cast<std::size_t>(row(item)));
        emit currentRowChanged(row(item));
    });
}

void ImageStrip::showImages(bool pictures) {
    const std::size_t n = images_.stripShown() ? images_.count() : 0;
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < n; ++i) captions.push_back(images_.caption(i));
    // clear() and setCurrentRow() would emit currentRowChanged, which the main window answers with
    // a refresh that calls this method again.
    const QSignalBlocker quiet(this);
    if (captions != shownCaptions_ || images_.picturesReplaced() != shownReplaced_) {
        clear();
        for (std::size_t i = 0; i < n; ++i) {
            // Passing the list as parent appends the item and gives the list ownership, so clear()
            // deletes it.
            auto* item = new QListWidgetItem(thumbnailOf(images_.thumbnail(i)), QString::fromStdString(captions[i]), this);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        shownCaptions_ = captions;
        shownReplaced_ = images_.picturesReplaced();
    } else if (pictures && n > 0) {
        const std::size_t onGrid = images_.editedIndex();
        if (QListWidgetItem* shown = item(static_cast<int>(onGrid))) shown->setIcon(thumbnailOf(images_.thumbnail(onGrid)));
    }
    if (n > 0) setCurrentRow(static_cast<int>(images_.selected()));
    setVisible(n > 0);
}

}  // namespace tl
