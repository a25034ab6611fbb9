// The main window's colour column: palette boxes, paint-colour swatches and
// their opacity boxes, the transparent and inverse swatches, "More Colors"
// and "Change", and their read-outs.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <utility>

#include "editor/Editor.h"
#include "platform/qt/QtImage.h"
#include "shell/CellLook.h"
#include "shell/ToolState.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "windows/common/WidgetPlacement.h"
#include "imaging/ColourPanel.h"
#include "shell/DocumentPicture.h"

namespace tl {

namespace {

// Turns mouse presses and moves on the colour controls into model calls. The
// moves are taken here, so the window's own move handler (which empties the
// read-out) does not see them.
class ColourEvents : public QObject {
public:
    ColourEvents(Editor& editor, QObject* parent) : QObject(parent), panel_(editor.colours) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString name = watched->objectName();
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!press && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
        const int button = press ? CanvasWidget::buttonCode(static_cast<QMouseEvent*>(event)->button()) : 0;

        if (name == "cmdMore") {
            if (!press) return false;
            // The press opens the dialog; the click of the same press is the model's to drop.
            panel_.pressMoreColours(button);
            panel_.moreColours();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) return true;
        if (name.startsWith("picColor_")) {
            const int index = name.mid(9).toInt();
            press ? panel_.pickFromPalette(index, button) : panel_.pointerOverPalette(index);
        } else if (name == "pic16Color") {
            press ? panel_.pickFromBasicColours(button) : panel_.pointerOverBasicColours();
        } else if (name == "picTransparent") {
            press ? panel_.pickTransparent(button) : panel_.pointerOverTransparent();
        } else if (name == "picInverse") {
            press ? panel_.pickInverse(button) : panel_.pointerOverInverse();
        } else if (name == "PicMseColor") {
            if (!press) panel_.pointerOverLeftSwatch();
        } else if (name == "PicMseColorR") {
            if (!press) panel_.pointerOverRightSwatch();
        }
        return true;
    }

private:
    ColourPanel& panel_;
};

// The side of a swatch's checker squares, in pixels.
constexpr int SwatchSquare = 4;

// A swatch's texture: a colour seen over the checkerboard, or the pattern
// of inverting pixels (as the canvas shows them).
QPixmap swatchTexture(Colour colour, uint8_t opacity) {
    QPixmap texture(2 * SwatchSquare, 2 * SwatchSquare);
    QPainter painter(&texture);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const bool first = (x + y) % 2 == 0;
            const Colour shown = colour == InverseColour ? (first ? InverseLook.first : InverseLook.second)
                                                         : blendOver(colour, opacity, first ? CheckerLight : CheckerDark);
            painter.fillRect(x * SwatchSquare, y * SwatchSquare, SwatchSquare, SwatchSquare, QColor(toQRgb(shown)));
        }
    return texture;
}

// Shows a paint colour on a swatch: flat when opaque, else its texture.
void showSwatch(QWidget* w, Colour colour, uint8_t opacity) {
    const bool flat = colour != InverseColour && opacity == 255;
    const qlonglong shown = (static_cast<qlonglong>(colour) << 8) | opacity;
    if (const QVariant was = w->property("swatchShown"); was.isValid() && was.toLongLong() == shown) return;
    w->setProperty("swatchShown", shown);
    QPalette palette = w->palette();
    const QBrush brush = flat ? QBrush(QColor(toQRgb(colour))) : QBrush(swatchTexture(colour, opacity));
    palette.setBrush(QPalette::Window, brush);
    palette.setBrush(QPalette::Base, brush);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

QSpinBox* opacityBox(QWidget* parent, const char* name, const QRect& place) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 255);
    box->setValue(255);
    box->setGeometry(place);
    box->setAccelerated(true);
    return box;
}

}  // namespace

void MainWindow::buildOpacityBoxes(QWidget* client) {
    // Under the paint colours: the caption, then the left colour's box and
    // the right colour's, in the order of their swatches.
    auto* caption = new QLabel("Opacity", client);
    caption->setObjectName("lblOpacity");
    caption->setGeometry(7080 / 15, 3090 / 15, 90, 14);
    spnOpacity_ = opacityBox(client, "spnOpacity", QRect(7080 / 15, 3300 / 15, 44, 21));
    spnOpacityR_ = opacityBox(client, "spnOpacityR", QRect(7080 / 15 + 48, 3300 / 15, 44, 21));
}

void MainWindow::wireColourPanel() {
    auto* events = new ColourEvents(editor_, this);
    QStringList names{"pic16Color", "picTransparent", "picInverse", "PicMseColor", "PicMseColorR", "cmdMore"};
    for (int i = 0; i < 16; ++i) names << QString("picColor_%1").arg(i);
    for (const QString& name : names) {
        if (auto* w = findChild<QWidget*>(name)) {
            w->setMouseTracking(true);
            w->installEventFilter(events);
        }
    }
    auto* more = findChild<QPushButton*>("cmdMore");
    // A click alone comes from the keyboard: mouse presses never reach the button.
    connect(more, &QPushButton::clicked, this, [this] { editor_.colours.moreColours(); });
    connect(findChild<QPushButton*>("cmdChangeTC"), &QPushButton::clicked, this,
            [this] { editor_.colours.changeTransparentColour(); });
    // A value typed or stepped is the model's at once; the swatch follows.
    const auto wireOpacity = [this](QSpinBox* box, void (ColourPanel::*change)(int)) {
        connect(box, &QSpinBox::valueChanged, this, [this, change](int value) {
            (editor_.colours.*change)(value);
            refreshColours();
        });
    };
    wireOpacity(spnOpacity_, &ColourPanel::setLeftOpacity);
    wireOpacity(spnOpacityR_, &ColourPanel::setRightOpacity);
}

void MainWindow::refreshColours() {
    const ToolState& tools = editor_.toolState;
    // The opacities count on pictures with alpha only; the swatches show
    // them there.
    const bool withAlpha = editor_.colours.opacityAvailable();
    showSwatch(picMseColor_, tools.PicMseColor, withAlpha ? tools.PicMseOpacity : 255);
    showSwatch(picMseColorR_, tools.PicMseColorR, withAlpha ? tools.PicMseOpacityR : 255);
    for (auto [box, value] : {std::pair{spnOpacity_, tools.PicMseOpacity}, std::pair{spnOpacityR_, tools.PicMseOpacityR}}) {
        box->setEnabled(withAlpha);
        if (box->value() != value) {
            const QSignalBlocker quiet(box);
            box->setValue(value);
        }
    }
    showSwatch(picInverse_, InverseColour, 255);
    setBackColour(picTransparent_, editor_.picture.TransparentColor);
    transparentColourLabel_->setText(QString::fromStdString(editor_.colours.transparentColourCaption));  // QLabel skips an unchanged text
}

}  // namespace tl
