/*
 * Lets the user pick a cursor's hot spot by clicking its picture, then try the resulting cursor in
 * a scribble area. The picture widget turns mouse events into signals in icon pixels; the dialog
 * passes them to the shared HotSpotChoice model, then copies the model's texts and cursor back
 * into the read-outs and the test area. The model holds the choice, while the dialog holds only
 * the answer. Each way of closing settles that answer before the modal loop in ask() returns it.
 */
#include "windows/dialogs/HotSpotDialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "files/HotSpotChoice.h"
#include "platform/qt/QtImage.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/WidgetPlacement.h"

namespace tl {

namespace {

constexpr Colour ReadoutBack = 0x00513E3B;
constexpr Colour ReadoutText = 0x00FFFF00;
constexpr int IconAreaSide = 64;

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// Read-only and without focus: the text changes only through showReadouts(), and Tab passes the
// box by.
QLineEdit* readout(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QString("QLineEdit { background: %1; color: %2; }")
                           .arg(QColor(toQRgb(ReadoutBack)).name(), QColor(toQRgb(ReadoutText)).name()));
    return box;
}

}  // namespace

// The widget is exactly as large as the icon, so widget coordinates are icon pixels and need no
// conversion. A null icon still gets a 32 x 32 area that can be clicked. Tracking makes moves
// arrive with no button held, which the live read-outs need.
HotSpotPicture::HotSpotPicture(const QImage& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setObjectName("picIco");
    setMouseTracking(true);
    setFixedSize(icon.isNull() ? QSize(32, 32) : icon.size());
}

void HotSpotPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!icon_.isNull()) p.drawImage(0, 0, icon_);
}

void HotSpotPicture::mouseMoveEvent(QMouseEvent* e) { emit moved(e->position().toPoint().x(), e->position().toPoint().y()); }

void HotSpotPicture::mouseReleaseEvent(QMouseEvent* e) {
    emit released(e->position().toPoint().x(), e->position().toPoint().y());
}

HotSpotTestArea::HotSpotTestArea(HotSpotChoice& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("picTestArea");
}

// The scribble image is made here, on the first paint, because it starts null with size 0 x 0.
// After a change of size a white image of the new size takes over the old strokes at the top left
// corner.
void HotSpotTestArea::paintEvent(QPaintEvent*) {
    if (scribble_.size() != size()) {
        QImage grown(size(), QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter(&grown).drawImage(0, 0, scribble_);
        scribble_ = grown;
    }
    QPainter(this).drawImage(0, 0, scribble_);
}

void HotSpotTestArea::mousePressEvent(QMouseEvent*) { model_.startTestDrawing(); }

void HotSpotTestArea::mouseMoveEvent(QMouseEvent* e) {
    if (!model_.testDrawing()) return;
    const QPoint at = e->position().toPoint();
    // Qt keeps sending moves to the pressed widget after the pointer has left it, so points
    // outside the image must be dropped before setPixel.
    if (scribble_.valid(at)) {
        scribble_.setPixel(at, toQRgb(HotSpotChoice::TestInk));
        // One changed pixel needs only a 1 x 1 repaint.
        update(QRect(at, QSize(1, 1)));
    }
}

void HotSpotTestArea::mouseReleaseEvent(QMouseEvent*) { model_.stopTestDrawing(); }

HotSpotDialog::HotSpotDialog(HotSpotChoice& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("Form3");
    setWindowTitle("Set Cursor Hotspots");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setMouseTracking(true);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    const QImage icon = model.picIco().empty() ? QImage() : toQImage(model.picIco());
    auto* picIco = new HotSpotPicture(icon, this);
    // Centres the icon in the 64-pixel square that starts at 12, 12: a 32-pixel icon lands at 12 +
    // (64 - 32) / 2 = 28.
    picIco->move(12 + (IconAreaSide - picIco->width()) / 2, 12 + (IconAreaSide - picIco->height()) / 2);
    // A thin frame shows where the icon lies, even when it is mostly transparent.
    auto* outline = new QFrame(this);
    outline->setObjectName("picIcoFrame");
    outline->setFrameShape(QFrame::Box);
    outline->setGeometry(picIco->geometry().adjusted(-1, -1, 1, 1));
    // The frame covers the whole icon and one pixel around it. It has to lie beneath the picture,
    // or it would take the mouse events meant for picIco.
    outline->lower();
    connect(picIco, &HotSpotPicture::moved, this, [this](int x, int y) {
        model_.pointOverIcon(x, y);
        showReadouts();
    });
    connect(picIco, &HotSpotPicture::released, this, &HotSpotDialog::hotSpotClicked);

    label(this, "Label2", "Click On Image To Set X,Y Hotspots")->setGeometry(8, 84, 150, 34);
    label(this, "lblX", "X")->setGeometry(12, 126, 14, 20);
    txtX_ = readout(this, "txtX");
    txtX_->setGeometry(28, 124, 44, 22);
    label(this, "lblY", "Y")->setGeometry(84, 126, 14, 20);
    txtY_ = readout(this, "txtY");
    txtY_->setGeometry(100, 124, 44, 22);

    QLabel* label3 = label(this, "Label3", "Hotspot Test Area - Click & Drag");
    label3->setWordWrap(false);
    label3->setGeometry(168, 8, 196, 18);
    testArea_ = new HotSpotTestArea(model, this);
    testArea_->setGeometry(168, 28, 196, 128);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(208, 166, 74, 26);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setGeometry(290, 166, 74, 26);
    // When confirm() gives no hot spot, the dialog stays open and the answer is unchanged.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (const std::optional<HotSpot> chosen = model_.confirm()) {
            answer_ = HotSpotAnswer{chosen};
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        answer_.reset();
        QDialog::reject();
    });
    setFixedSize(376, 202);
    // A cursor that came with its hot spot starts with it chosen.
    showReadouts();
    // Needs testArea_, just as showReadouts() needs both text boxes, so these calls follow the
    // creation of the widgets.
    showTestCursor();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

std::optional<HotSpotAnswer> HotSpotDialog::ask() {
    exec();
    return answer_;
}

QCursor HotSpotDialog::testCursor() const { return testArea_->cursor(); }

void HotSpotDialog::showReadouts() {
    // Once a hot spot is chosen (or came with the cursor) the read-outs show
    // the dialog's own values: the pack's placeholder texts, applied each time
    // the dialog becomes active, would otherwise cover them.
    if (model_.HotSpotChosen) {
        takeNoLanguageText(txtX_);
        takeNoLanguageText(txtY_);
    }
    txtX_->setText(QString::fromStdString(model_.txtX));
    txtY_->setText(QString::fromStdString(model_.txtY));
}

// The release point goes to the model first, because chooseHotSpotShown() takes no coordinates and
// works on what the model already holds. The test cursor is rebuilt last, from the newly chosen
// spot.
void HotSpotDialog::hotSpotClicked(int x, int y) {
    model_.pointOverIcon(x, y);
    model_.chooseHotSpotShown();
    showReadouts();
    showTestCursor();
}

void HotSpotDialog::showTestCursor() {
    // Without a cursor picture the test area keeps the pointer it has.
    if (!model_.picCur()) return;
    const QPixmap pointer = QPixmap::fromImage(toQImage(*model_.picCur()));
    testArea_->setCursor(QCursor(pointer, model_.cursorHotX(), model_.cursorHotY()));
}

// Reached when the pointer is over the dialog's own surface; the picture handles its moves itself.
// The model is told that the pointer is off the icon, and the read-outs follow it.
void HotSpotDialog::mouseMoveEvent(QMouseEvent* e) {
    model_.pointerOverWindow();
    showReadouts();
    QDialog::mouseMoveEvent(e);
}

void HotSpotDialog::reject() {
    // The window frame closes the dialog through reject() too, without cancelling.
    if (!closingByFrame_) answer_.reset();
    QDialog::reject();
}

// The answer is taken before the base call, since QDialog::closeEvent calls reject() on a visible
// dialog. The flag tells that reject() to keep the answer, and it is cleared afterwards so that a
// later Escape counts as Cancel again.
void HotSpotDialog::closeEvent(QCloseEvent* e) {
    answer_ = model_.closedByFrame();
    closingByFrame_ = true;
    QDialog::closeEvent(e);
    closingByFrame_ = false;
}

}  // namespace tl
