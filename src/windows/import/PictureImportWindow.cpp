#include "windows/import/PictureImportWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "import/PictureImport.h"
#include "platform/qt/QtImage.h"
#include "resources/PackSource.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/SkinnedToolBar.h"
#include "ui/Languages.h"
#include "shell/DocumentPicture.h"

namespace tl {

namespace {

constexpr int ViewWidth = 640, ViewHeight = 420;

QLabel* preview(QWidget* parent, const char* name) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setFrameShape(QFrame::Box);
    return box;
}

}  // namespace

ImportPicture::ImportPicture(PictureImport& model, QWidget* parent)
    : QWidget(parent), model_(model), picture_(toQImage(model.picture())) {
    setObjectName("picInner");
    setMouseTracking(true);
    setFixedSize(picture_.size());
    setCursor(Qt::CrossCursor);
}

QRect ImportPicture::shownRect() const {
    return QRect(qRound(model_.rectLeft), qRound(model_.rectTop), qRound(model_.rectWidth), qRound(model_.rectHeight));
}

void ImportPicture::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    // Only the part in view is drawn, so a large photo scrolls smoothly.
    painter.drawImage(e->rect(), picture_, e->rect());
    if (!model_.rectVisible) return;
    // Red ORed with the inverted picture, so the outline shows on any colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    const QRect r = shownRect();
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void ImportPicture::mousePressEvent(QMouseEvent* e) {
    model_.pressOnPicture(e->position().x(), e->position().y());
    update();
}

void ImportPicture::mouseMoveEvent(QMouseEvent* e) {
    const QRect before = shownRect();
    model_.dragOverPicture(e->position().x(), e->position().y());
    if (model_.areaDragging) update(before.united(shownRect()).adjusted(-2, -2, 2, 2));
}

void ImportPicture::mouseReleaseEvent(QMouseEvent*) {
    model_.releaseOnPicture();
    update();
    emit areaChosen();
}

void ImportPicture::mouseDoubleClickEvent(QMouseEvent*) {
    model_.doubleClickPicture();
    update();
    emit areaChosen();
}

PictureImportWindow::PictureImportWindow(PictureImport& model, const DocumentPicture& document, const PackSource& packs,
                                         QWidget* owner)
    : QWidget(owner, Qt::Window), model_(model), picture_(document), packs_(packs) {
    setObjectName("MDIForm1");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Click and Drag to Select area- Doubl Click to select all");
    // The main window waits for this one; it takes no input meanwhile, so
    // no second Open or Paste can start inside the wait.
    setWindowModality(Qt::ApplicationModal);
    if (auto* label5 = owner ? owner->findChild<QLabel*>("Label5") : nullptr) transparentText_ = label5->text();

    frmScroll_ = new QScrollArea(this);
    frmScroll_->setObjectName("frmScroll");
    auto* picture = new ImportPicture(model, frmScroll_);
    frmScroll_->setWidget(picture);
    const QSize viewport(ViewWidth - 4, ViewHeight - 4);
    const bool centred = PictureImport::centredIn(picture->width(), picture->height(), viewport.width(),
                                                  viewport.height());
    frmScroll_->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    frmScroll_->setFixedSize(ViewWidth, ViewHeight);
    connect(picture, &ImportPicture::areaChosen, this, &PictureImportWindow::showPreviews);

    frmSelect_ = buildPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frmScroll_);
    layout->addWidget(frmSelect_);
    showPreviews();
    applyTexts();
    if (owner) move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
}

QWidget* PictureImportWindow::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("frmSelect");
    panel->setFixedWidth(ViewWidth);

    // The frame holds the two options over their previews; it grows with the
    // previews (130 pixels for a 64 x 64 icon) and with the options' words.
    auto* frame = new QGroupBox("Check Image to Import", panel);
    frame->setObjectName("Frame1");
    auto* optRatio = new QRadioButton("Aspect Ratio", frame);
    optRatio->setObjectName("OptRatio");
    auto* optFill = new QRadioButton("Fill", frame);
    optFill->setObjectName("OptFill");
    optFill->setChecked(model_.OptFill);
    optRatio->setChecked(!model_.OptFill);
    connect(optFill, &QRadioButton::toggled, this, [this](bool on) { model_.OptFill = on; });
    picRatio_ = preview(frame, "picRatio");
    picFill_ = preview(frame, "picFill");
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(20);
    grid->addWidget(optRatio, 0, 0);
    grid->addWidget(optFill, 0, 1);
    grid->addWidget(picRatio_, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(picFill_, 1, 1, Qt::AlignLeft | Qt::AlignTop);

    label1_ = new QLabel(panel);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label2_ = new QLabel(panel);
    label2_->setObjectName("Label2");
    label2_->setWordWrap(true);
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* import = new QPushButton("Import", panel);
    import->setObjectName("Command1");
    import->setMinimumSize(100, 30);
    auto* cancel = new QPushButton("Cancel", panel);
    cancel->setObjectName("Command2");
    cancel->setMinimumSize(100, 30);
    connect(import, &QPushButton::clicked, this, [this] {
        if (!model_.importChosenArea()) return;
        ended_ = true;
        close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.cancelImport();
        ended_ = true;
        close();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(import);
    buttons->addWidget(cancel);
    auto* texts = new QVBoxLayout;
    texts->addWidget(label1_);
    texts->addWidget(label2_);
    texts->addStretch(1);
    texts->addLayout(buttons);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 8);
    row->setSpacing(12);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return panel;
}

void PictureImportWindow::showPreviews() {
    const auto show = [this](QLabel* box, const Image& picture) {
        const QColor back(toQRgb(picture_.TransparentColor));
        box->setStyleSheet(QString("QLabel { background: %1; }").arg(back.name()));
        // Two screen pixels for each icon pixel, so small icons can be judged;
        // the box is the picture's size and its frame.
        box->setPixmap(QPixmap::fromImage(toQImage(picture).scaled(picture.width * 2, picture.height * 2)));
        box->setFixedSize(picture.width * 2 + 2, picture.height * 2 + 2);
    };
    show(picRatio_, model_.picRatio);
    show(picFill_, model_.picFill);
}

// The panel takes the height its previews and texts need, and the window
// the panel's; the window is not resized by hand.
void PictureImportWindow::fitToContents() {
    const int textWidth = ViewWidth - frmSelect_->findChild<QGroupBox*>("Frame1")->sizeHint().width() - 28;
    for (QLabel* label : {label1_, label2_}) label->setFixedHeight(label->heightForWidth(textWidth));
    frmSelect_->setFixedHeight(frmSelect_->layout()->sizeHint().height());
    setFixedSize(ViewWidth, ViewHeight + frmSelect_->height());
}

void PictureImportWindow::applyTexts() {
    ApplyLanguage(frmSelect_, packs_.activePack());
    // The size in Label1 is the icon's, and Label2 names the transparent
    // colour as the main window does, whatever the pack's design texts say.
    label1_->setText(QString::fromStdString(model_.label1Text()));
    if (!transparentText_.isEmpty()) label2_->setText(transparentText_);
    skinDialog(frmSelect_, false);
    fitToContents();
}

void PictureImportWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) applyTexts();
    QWidget::changeEvent(e);
}

void PictureImportWindow::closeEvent(QCloseEvent* e) {
    // The close box abandons the import as Cancel does.
    if (!ended_) model_.cancelImport();
    ended_ = true;
    e->accept();
}

}  // namespace tl
