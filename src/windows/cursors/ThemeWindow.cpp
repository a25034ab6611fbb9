/*
 * Lets the user fill in a theme and hands each action to the model, which holds the pack, schemes,
 * rows, name and sizes. The name and sizes live in the controls while they are edited, so
 * takeChoices() copies them to the model before an action that reads them or ends in showModel(),
 * which writes them back. showRows() rebuilds the table and restarts the previews, whose index is
 * the table row. Drops on the window and on the table meet in dropPaths(), with or without a row.
 */
#include "windows/cursors/ThemeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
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
#include "windows/cursors/CursorPreviews.h"
#include "windows/cursors/PlacedControls.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/DialogFrame.h"

namespace tl {

namespace {

constexpr int RowHeight = PreviewSide + 8;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Pictures go to the third column. The callback uses lstRoles_ only once something plays, which
// first happens in the showModel() at the end of the constructor, when the table exists.
ThemeWindow::ThemeWindow(ThemeMaker& model, QWidget* owner)
    : QDialog(owner), model_(model), previews_(new CursorPreviews(this, [this](std::size_t row, const QIcon& picture) {
          if (QTableWidgetItem* item = lstRoles_->item(static_cast<int>(row), 2)) item->setIcon(picture);
      })) {
    frameFixedDialog(this, "frmTheme", "Make Cursor Theme");
    setAcceptDrops(true);

    placedLabel(this, "Label1", "Cursor pack:", QRect(12, 14, 110, 22));
    lblPack_ = placedLabel(this, "lblPack", "", QRect(124, 14, 300, 22));
    lblPack_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    takeNoLanguageText(lblPack_);
    auto* pack = placedButton(this, "cmdPack", "Choose Folder...", QRect(432, 10, 156, 30));
    placedLabel(this, "Label2", "Or drop a cursor pack's folder on this window.", QRect(12, 42, 576, 20));
    placedLabel(this, "Label4", "Scheme:", QRect(12, 72, 110, 22));
    cboScheme_ = new QComboBox(this);
    cboScheme_->setObjectName("cboScheme");
    cboScheme_->setGeometry(124, 68, 464, 28);

    lstRoles_ = new QTableWidget(0, 3, this);
    lstRoles_->setObjectName("lstRoles");
    lstRoles_->setGeometry(12, 104, 576, 384);
    lstRoles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRoles_->setSelectionMode(QAbstractItemView::NoSelection);
    lstRoles_->verticalHeader()->hide();
    lstRoles_->verticalHeader()->setDefaultSectionSize(RowHeight);
    lstRoles_->setIconSize(QSize(PreviewSide, PreviewSide));
    lstRoles_->setHorizontalHeaderLabels(
        {q(model_.text("colRole")), q(model_.text("colFile")), q(model_.text("colCursor"))});
    lstRoles_->setColumnWidth(0, 190);
    lstRoles_->setColumnWidth(1, 220);
    lstRoles_->horizontalHeader()->setStretchLastSection(true);
    lstRoles_->viewport()->setAcceptDrops(true);
    // Drag events over the rows go to the table's viewport, not to the table itself, so the filter
    // has to sit there.
    lstRoles_->viewport()->installEventFilter(this);
    placedLabel(this, "Label5", "Double-click a role, or drop a .cur or .ani file on it, to give it another file.",
                QRect(12, 492, 576, 20));

    placedLabel(this, "Label3", "Theme name:", QRect(12, 524, 110, 22));
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName("txtName");
    txtName_->setGeometry(124, 522, 230, 26);
    takeNoLanguageText(txtName_);

    auto* sizes = new QGroupBox("Sizes to make", this);
    sizes->setObjectName("Frame1");
    sizes->setGeometry(12, 556, 342, 56);
    for (std::size_t i = 0; i < ThemeMaker::OfferedSizes.size(); ++i) {
        auto* box = new QCheckBox(QString::number(ThemeMaker::OfferedSizes[i]), sizes);
        box->setObjectName(QString("chkSize_%1").arg(i));
        // The boxes stand 64 pixels apart inside the group: the first at 12, the second at 76, the
        // third at 140.
        box->setGeometry(12 + static_cast<int>(i) * 64, 24, 60, 22);
        takeNoLanguageText(box);
        chkSize_.push_back(box);
    }

    auto* make = placedButton(this, "cmdMake", "Make...", QRect(372, 520, 106, 30));
    auto* install = placedButton(this, "cmdInstall", "Install", QRect(482, 520, 106, 30));
    auto* use = placedButton(this, "cmdUse", "Use as My Cursor Theme", QRect(372, 562, 216, 30));

    // Must come before the label and button below, which are set from themeBefore.
    model_.readThemeInUse();
    placedLabel(this, "Label6", "Cursor theme in use before:", QRect(12, 630, 210, 22));
    auto* before = placedLabel(this, "lblInUse", "", QRect(224, 630, 140, 22));
    takeNoLanguageText(before);
    before->setText(q(model_.themeBefore.empty() ? model_.text("msgNoneInUse") : model_.themeBefore));
    auto* useBefore = placedButton(this, "cmdUseBefore", "Use", QRect(372, 626, 106, 30));
    useBefore->setEnabled(!model_.themeBefore.empty());
    auto* exit = placedButton(this, "cmdExit", "Exit", QRect(482, 626, 106, 30));

    connect(pack, &QPushButton::clicked, this, [this] {
        // Without this, showModel() would put the model's older name and sizes over what the user
        // has just entered.
        takeChoices();
        model_.choosePack();
        showModel();
    });
    // The activated signal comes only from the user's choice, so refilling the box in showModel()
    // doesn't choose a scheme again.
    connect(cboScheme_, &QComboBox::activated, this, [this](int index) {
        takeChoices();
        model_.chooseScheme(static_cast<std::size_t>(index));
        showModel();
    });
    connect(lstRoles_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        model_.chooseRoleFile(static_cast<std::size_t>(row));
        // Only the table is redrawn, so a name being typed stays as it is and needn't be taken
        // first.
        showRows();
    });
    connect(make, &QPushButton::clicked, this, [this] {
        takeChoices();
        model_.make();
    });
    connect(install, &QPushButton::clicked, this, [this] {
        takeChoices();
        model_.install();
    });
    connect(use, &QPushButton::clicked, this, [this] {
        takeChoices();
        model_.use();
    });
    connect(useBefore, &QPushButton::clicked, this, [this] { model_.useBefore(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    setFixedSize(600, 668);
    centreOnScreen(this);
    showModel();
}

void ThemeWindow::takeChoices() {
    model_.txtName = txtName_->text().toStdString();
    // Box i stands for OfferedSizes[i], and the model's chkSize follows the same order.
    for (std::size_t i = 0; i < chkSize_.size(); ++i) model_.chkSize[i] = chkSize_[i]->isChecked();
}

void ThemeWindow::showModel() {
    lblPack_->setText(q(model_.packFolder));
    lblPack_->setToolTip(q(model_.packFolder));
    txtName_->setText(q(model_.txtName));
    for (std::size_t i = 0; i < chkSize_.size(); ++i) chkSize_[i]->setChecked(model_.chkSize[i]);
    {
        // Clearing and refilling move the current index by themselves; the block keeps those
        // passing changes from being signalled.
        const QSignalBlocker quiet(cboScheme_);
        cboScheme_->clear();
        for (const std::string& scheme : model_.schemes) cboScheme_->addItem(q(scheme));
        cboScheme_->setCurrentIndex(static_cast<int>(model_.scheme));
        // A single scheme leaves nothing to choose.
        cboScheme_->setEnabled(model_.schemes.size() > 1);
    }
    showRows();
}

void ThemeWindow::showRows() {
    // Rows that remain keep their old items until setItem() below replaces and deletes them, so
    // the table needn't be cleared first.
    lstRoles_->setRowCount(static_cast<int>(model_.rows.size()));
    for (std::size_t r = 0; r < model_.rows.size(); ++r) {
        const ThemeMaker::RoleRow& row = model_.rows[r];
        const int at = static_cast<int>(r);
        lstRoles_->setItem(at, 0, new QTableWidgetItem(q(model_.roleName(row.role))));
        auto* file = new QTableWidgetItem(q(row.file));
        file->setToolTip(q(row.path.string()));
        lstRoles_->setItem(at, 1, file);
        // A role the scheme leaves out says whose cursor stands in for it.
        const std::string note = row.unnamed && row.path.empty() ? model_.text("txtDesktopOwn") : row.problem;
        // A preview leaves the cell's text empty to make room for the picture; the note can still
        // be read in the tooltip.
        auto* preview = new QTableWidgetItem(row.preview ? QString() : q(note));
        preview->setToolTip(q(note));
        if (row.unnamed && row.path.empty()) preview->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        lstRoles_->setItem(at, 2, preview);
    }
    // This comes after the rows are filled, since play() reports the first pictures at once and
    // the callback needs the items. The pointers lead into model_.rows, so after any change to the
    // rows the previews must be started again from here.
    std::vector<const AnimatedCursor*> cursors;
    for (const ThemeMaker::RoleRow& row : model_.rows) cursors.push_back(row.preview ? &*row.preview : nullptr);
    previews_->play(std::move(cursors));
}

void ThemeWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted. Whether the links are local files is
    // checked at the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ThemeWindow::dropEvent(QDropEvent* event) { dropPaths(event, std::nullopt); }

bool ThemeWindow::dropPaths(QDropEvent* event, std::optional<std::size_t> row) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    // Links that aren't local files were left out above; if nothing remains, neither the model nor
    // the controls are touched.
    if (paths.empty()) return false;
    event->acceptProposedAction();
    takeChoices();
    model_.dropFiles(paths, row);
    showModel();
    return true;
}

bool ThemeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lstRoles_->viewport()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. Returning
        // true keeps the event from the table's own drag handling.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The event's position is already in viewport coordinates, as rowAt() expects. Rows are 72
        // pixels high, so in an unscrolled table y = 100 is row 1. Below the last row the answer
        // is -1, which is passed on as no row.
        const int row = lstRoles_->rowAt(drop->position().toPoint().y());
        dropPaths(drop, row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

}  // namespace tl
