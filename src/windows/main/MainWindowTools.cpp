// MainWindow's tool side: the tool-box buttons, the canvas events, the brush
// list, undo and redo and the shape previews.
#include <QAction>
#include <QBitmap>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/qt/QtImage.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"
#include "windows/common/WidgetPlacement.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/SkinnedToolBar.h"
#include "editor/CommandSurface.h"
#include "imaging/RegionSelection.h"
#include "imaging/SelectionFrame.h"
#include "shell/ShapeTools.h"
#include "shell/TextTool.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"

namespace tl {

namespace {

// A canvas pointer from data/cursors/cursorN.xpm; the hot spot is the one
// written in the picture's header ("w h colours chars x y").
QCursor loadCanvasCursor(const std::string& dataFolder, int item) {
    // The number of the CanvasCursor value picks the file: item 3 gives cursor3.xpm.
    const QString path = QString::fromStdString(dataFolder) + QString("/cursors/cursor%1.xpm").arg(item);
    const QPixmap picture = dataPicture(path);
    if (picture.isNull()) return QCursor(Qt::CrossCursor);
    // QCursor takes -1, -1 as the centre of the picture, which is what a header without a hot spot
    // ends up with.
    int hotX = -1, hotY = -1;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (!line.startsWith('"')) continue;
            // Takes the text between the quotes and leaves out the comma after them: "32 32 5 1 7
            // 9" splits into six values, and the last two give the hot spot 7, 9.
            const QList<QByteArray> values = line.mid(1, line.indexOf('"', 1) - 1).split(' ');
            if (values.size() >= 6) {
                hotX = values[4].toInt();
                hotY = values[5].toInt();
            }
            // Only the first quoted line is the header; the quoted lines after it hold colours and
            // pixels.
            break;
        }
    }
    return QCursor(picture, hotX, hotY);
}

}  // namespace

// Builds the tool-box contents and connects the canvas to the tools. The markers are made before
// the buttons because Qt stacks later siblings on top, so the buttons lie above the frames.
void MainWindow::buildTools(QWidget* client) {
    Tools& tools = editor_.tools;
    auto* toolBox = client->findChild<QFrame*>("picToolBox");
    marker1_ = new QFrame(toolBox);
    marker1_->setObjectName("shSelx_1");
    marker1_->setFrameShape(QFrame::Box);
    marker1_->setLineWidth(2);
    marker2_ = new QFrame(toolBox);
    marker2_->setObjectName("shSelx_2");
    for (const ToolRow& t : Tools::table()) {
        auto* button = new QPushButton(t.caption, toolBox);
        button->setObjectName(t.button);
        button->setToolTip(t.toolTip);
        // A click on a tool leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        takeNoLanguageText(button);  // stands in for a skin button: no pack text
        placeTwips(button, t.place);
        const std::string name = t.button;
        connect(button, &QPushButton::clicked, this, [this, name] { editor_.commands.buttonClicked(name); });
    }

    // textActivated comes only from a choice by the user, so setting the box from code does not
    // call back into the tools.
    connect(cmbBW_, &QComboBox::textActivated, this,
            [&tools](const QString& text) { tools.chooseBrushWidth(text.toStdString()); });

    // The selection overlay lies over the canvas: a press on it, and the
    // moves and release that follow, are the overlay's.
    connect(canvas_, &CanvasWidget::mouseDown, this, [this, &tools](int button, int shift, double x, double y) {
        // The press decides who owns the whole drag: the flag is kept until the release, even if
        // the pointer leaves the overlay in between.
        overlayPress_ = editor_.region.overlayContains(x, y);
        if (overlayPress_)
            editor_.region.pressOnSelection(button);
        else
            tools.canvasPress(button, shift, static_cast<float>(x), static_cast<float>(y));
    });
    connect(canvas_, &CanvasWidget::mouseMove, this, [this, &tools](int button, int shift, double x, double y) {
        // Only moves with a button held belong to the overlay's drag; plain pointer movement still
        // reaches the tools.
        if (overlayPress_ && button != 0) return;
        tools.canvasMove(button, shift, static_cast<float>(x), static_cast<float>(y));
    });
    connect(canvas_, &CanvasWidget::mouseUp, this, [this, &tools](int button, int shift, double x, double y) {
        if (overlayPress_) {
            // Cleared here so that the next press is judged afresh; the tools never saw this press
            // and get no release for it.
            overlayPress_ = false;
            return;
        }
        tools.canvasRelease(button, shift, static_cast<float>(x), static_cast<float>(y));
    });
    // The selection is painted last and so lies over the shape previews.
    canvas_->paintOverlay = [this](QPainter& painter) {
        paintShapePreviews(painter);
        paintSelection(painter);
    };
}

// True while paintShapePreviews or the selection has something to draw; a new kind of overlay
// needs its flag added here too.
bool MainWindow::canvasOverlayShown() const {
    return editor_.shapes.Line2.visible || editor_.shapes.Shape1.visible || editor_.selection.shRect.visible;
}

void MainWindow::paintShapePreviews(QPainter& painter) const {
    const ShapeTools& shapes = editor_.shapes;
    const auto pen = [](Colour colour, int width) {
        QPen p(QColor::fromRgb(toQRgb(colour)), width);
        p.setCosmetic(true);  // border widths are screen pixels
        return p;
    };
    if (shapes.Line2.visible) {
        const LinePreview& l = shapes.Line2;
        QPen p = pen(l.colour, l.borderWidth);
        p.setCapStyle(Qt::RoundCap);
        painter.setPen(p);
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    if (shapes.Shape1.visible) {
        const ShapePreview& s = shapes.Shape1;
        painter.setPen(pen(s.colour, s.borderWidth));
        // The brush is set in both cases, so an unfilled shape does not pick up a brush left in
        // the painter.
        painter.setBrush(s.filled ? QBrush(QColor::fromRgb(toQRgb(s.colour))) : Qt::NoBrush);
        const QRectF r(s.left, s.top, s.width, s.height);
        if (s.kind == ShapeKind::Oval)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
    }
}

void MainWindow::refreshTools() {
    const ToolState& tools = editor_.toolState;
    frameBW_->setVisible(tools.frameBWVisible);

    // Marker 1 frames the current tool's button; marker 2 keeps its place for the skin.
    const QRect marked = marker1_->geometry();
    // The old geometry is read before this call, so the comparison below can tell whether the
    // marker really moved.
    placeTwips(marker1_, tools.leftToolMarker.left, tools.leftToolMarker.top, 510 + 30, 450 + 90);
    placeTwips(marker2_, tools.rightToolMarker.left, tools.rightToolMarker.top, 0, 0);
    // Restacked behind its siblings only after a move, so a refresh that changes nothing leaves
    // the stacking order alone.
    if (marker1_->geometry() != marked) marker1_->lower();

    const int cursor = static_cast<int>(tools.canvasCursor);
    // Refreshes with an unchanged cursor stop here; otherwise the picture file would be read again
    // each time.
    if (cursor != shownCursor_) {
        shownCursor_ = cursor;
        if (tools.canvasCursor == CanvasCursor::Hand)
            canvas_->setCursor(Qt::OpenHandCursor);
        else
            canvas_->setCursor(loadCanvasCursor(editor_.platform.dataFolder(), cursor));
    }
}

void MainWindow::focusCanvas() { canvas_->setFocus(); }

}  // namespace tl
