#include "windows/cursors/ThemeWindow.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "anicursor/ThemeMaker.h"
#include "windows/cursors/PlacedControls.h"
#include "platform/qt/QtImage.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/DialogFrame.h"

namespace tl {

namespace {

constexpr int PreviewSide = 32;
constexpr int RowHeight = PreviewSide + 8;

QString q(const std::string& s) { return QString::fromStdString(s); }

// A cursor's frame on white, at its own size (fitted into the cell when larger).
QPixmap previewPicture(const Image& image) {
    QPixmap picture(PreviewSide, PreviewSide);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QImage frame = toQImage(image);
    if (frame.width() > PreviewSide || frame.height() > PreviewSide)
        p.drawImage(QRect(0, 0, PreviewSide, PreviewSide), frame);
    else
        p.drawImage(0, 0, frame);
    return picture;
}

}  // namespace

ThemeWindow::ThemeWindow(ThemeMaker& model, QWidget* owner) : QDialog(owner), model_(model) {
    frameFixedDialog(this, "frmTheme", "Make Cursor Theme");
    setAcceptDrops(true);

    placedLabel(this, "Label1", "Cursor pack:", QRect(12, 14, 110, 22));
    lblPack_ = placedLabel(this, "lblPack", "", QRect(124, 14, 300, 22));
    lblPack_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    takeNoLanguageText(lblPack_);
    auto* pack = placedButton(this, "cmdPack", "Choose Folder...", QRect(432, 10, 156, 30));
    placedLabel(this, "Label2", "Or drop a cursor pack's folder on this window.", QRect(12, 42, 576, 20));

    lstRoles_ = new QTableWidget(0, 3, this);
    lstRoles_->setObjectName("lstRoles");
    lstRoles_->setGeometry(12, 68, 576, 300);
    lstRoles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRoles_->setSelectionMode(QAbstractItemView::NoSelection);
    lstRoles_->verticalHeader()->hide();
    lstRoles_->verticalHeader()->setDefaultSectionSize(RowHeight);
    lstRoles_->setIconSize(QSize(PreviewSide, PreviewSide));
    lstRoles_->setHorizontalHeaderLabels(
        {q(model_.text("colRole")), q(model_.text("colFile")), q(model_.text("colCursor"))});
    lstRoles_->setColumnWidth(0, 110);
    lstRoles_->setColumnWidth(1, 200);
    lstRoles_->horizontalHeader()->setStretchLastSection(true);

    placedLabel(this, "Label3", "Theme name:", QRect(12, 382, 110, 22));
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName("txtName");
    txtName_->setGeometry(124, 380, 230, 26);
    takeNoLanguageText(txtName_);

    auto* sizes = new QGroupBox("Sizes to make", this);
    sizes->setObjectName("Frame1");
    sizes->setGeometry(12, 414, 342, 56);
    for (std::size_t i = 0; i < ThemeMaker::OfferedSizes.size(); ++i) {
        auto* box = new QCheckBox(QString::number(ThemeMaker::OfferedSizes[i]), sizes);
        box->setObjectName(QString("chkSize_%1").arg(i));
        box->setGeometry(12 + static_cast<int>(i) * 64, 24, 60, 22);
        takeNoLanguageText(box);
        chkSize_.push_back(box);
    }

    auto* make = placedButton(this, "cmdMake", "Make...", QRect(372, 380, 106, 30));
    auto* install = placedButton(this, "cmdInstall", "Install", QRect(482, 380, 106, 30));
    auto* exit = placedButton(this, "cmdExit", "Exit", QRect(482, 440, 106, 30));

    connect(pack, &QPushButton::clicked, this, [this] {
        model_.choosePack();
        showModel();
    });
    connect(make, &QPushButton::clicked, this, [this] {
        takeChoices();
        model_.make();
    });
    connect(install, &QPushButton::clicked, this, [this] {
        takeChoices();
        model_.install();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(&player_, &QTimer::timeout, this, [this] { stepPreviews(); });

    setFixedSize(600, 482);
    centreOnScreen(this);
    showModel();
}

void ThemeWindow::takeChoices() {
    model_.txtName = txtName_->text().toStdString();
    for (std::size_t i = 0; i < chkSize_.size(); ++i) model_.chkSize[i] = chkSize_[i]->isChecked();
}

void ThemeWindow::showModel() {
    lblPack_->setText(q(model_.packFolder));
    lblPack_->setToolTip(q(model_.packFolder));
    txtName_->setText(q(model_.txtName));
    for (std::size_t i = 0; i < chkSize_.size(); ++i) chkSize_[i]->setChecked(model_.chkSize[i]);

    lstRoles_->setRowCount(static_cast<int>(model_.rows.size()));
    shownFrames_.assign(model_.rows.size(), SIZE_MAX);
    for (std::size_t r = 0; r < model_.rows.size(); ++r) {
        const ThemeMaker::RoleRow& row = model_.rows[r];
        const int at = static_cast<int>(r);
        lstRoles_->setItem(at, 0, new QTableWidgetItem(q(row.role)));
        lstRoles_->setItem(at, 1, new QTableWidgetItem(q(row.file)));
        auto* preview = new QTableWidgetItem(row.preview ? QString() : q(row.problem));
        preview->setToolTip(q(row.problem));
        lstRoles_->setItem(at, 2, preview);
    }
    sinceFilled_.start();
    stepPreviews();
    bool animated = false;
    for (const ThemeMaker::RoleRow& row : model_.rows) animated = animated || (row.preview && row.preview->steps.size() > 1);
    if (animated)
        player_.start(1000 / 60);
    else
        player_.stop();
}

void ThemeWindow::stepPreviews() {
    for (std::size_t r = 0; r < model_.rows.size(); ++r) {
        const std::optional<AnimatedCursor>& cursor = model_.rows[r].preview;
        if (!cursor || cursor->frames.empty()) continue;
        const std::size_t frame = ThemeMaker::previewFrame(*cursor, sinceFilled_.elapsed());
        if (frame == shownFrames_[r] || frame >= cursor->frames.size()) continue;
        shownFrames_[r] = frame;
        if (QTableWidgetItem* item = lstRoles_->item(static_cast<int>(r), 2))
            item->setIcon(QIcon(previewPicture(cursor->frames[frame].image)));
    }
}

void ThemeWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ThemeWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    if (paths.empty()) return;
    event->acceptProposedAction();
    model_.dropFiles(paths);
    showModel();
}

}  // namespace tl
