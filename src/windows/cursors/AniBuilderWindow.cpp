/*
 * Shows the animated cursor builder as a dialog over a model that holds all the state. User
 * actions call the model, and showModel then copies its lists, selections and texts back into the
 * controls; choosing a line or typing an interval refreshes only what depends on it. Signals are
 * blocked while the lists are filled, so a refresh does not come back as a user's choice. The
 * model is held by reference and must outlive the window.
 */
#include "windows/cursors/AniBuilderWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include "anicursor/AniBuilder.h"
#include "windows/cursors/PlacedControls.h"
#include "platform/qt/QtImage.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/DialogFrame.h"

namespace tl {

namespace {

// picPrev: the model's preview at one screen pixel per pixel.
class PreviewBox : public QWidget {
public:
    PreviewBox(const AniBuilder& model, QWidget* parent) : QWidget(parent), model_(model) {
        setObjectName("picPrev");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The offset of 1 leaves room for the frame line drawn around the picture.
        if (!model_.picPrev.empty()) p.drawImage(1, 1, toQImage(model_.picPrev));
        p.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the right and bottom lines just outside the rectangle given, so it
        // is shrunk by one to keep them within the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const AniBuilder& model_;
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Fills a list only when its names changed, so that its scroll position stays.
void showNames(QListWidget* list, const std::vector<std::string>& names, int current) {
    // Without this, clearing or selecting here would emit currentRowChanged and make the model
    // choose a file or frame during its own refresh.
    const QSignalBlocker block(list);
    bool same = list->count() == static_cast<int>(names.size());
    // The loop ends at the first name that differs; a different count skips it altogether.
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == q(names[static_cast<size_t>(i)]);
    if (!same) {
        list->clear();
        for (const std::string& name : names) list->addItem(q(name));
    }
    if (current >= 0) {
        list->setCurrentRow(current);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

}  // namespace

AniBuilderWindow::AniBuilderWindow(AniBuilder& model, QWidget* owner) : QDialog(owner), model_(model) {
    // The order matters: wiring finds the buttons by the names given while building, the first
    // showModel needs the controls to exist, and centring uses the size fixed just before it.
    frameFixedDialog(this, "frmAni", "Create Animated Cursor");
    buildControls();
    wireControls();
    showModel();
    setFixedSize(680, 372);
    centreOnScreen(this);
}

void AniBuilderWindow::buildControls() {
    auto* frame4 = new QGroupBox("Cursor Files", this);
    frame4->setObjectName("Frame4");
    frame4->setGeometry(8, 4, 210, 322);
    drvDrive_ = new QComboBox(frame4);
    drvDrive_->setObjectName("drvDrive");
    drvDrive_->setGeometry(8, 22, 194, 26);
    drDir_ = new QTreeWidget(frame4);
    drDir_->setObjectName("drDir");
    drDir_->setHeaderHidden(true);
    drDir_->setRootIsDecorated(false);
    drDir_->setItemsExpandable(false);
    drDir_->setIndentation(12);
    // Every folder on the way is open already; there is nothing to fold.
    drDir_->setStyleSheet("QTreeView::branch { image: none; border-image: none; }");
    drDir_->setGeometry(8, 54, 194, 260);
    // Mouse events of a scrolling view arrive at its viewport, so the filter has to sit there and
    // not on the tree itself.
    drDir_->viewport()->installEventFilter(this);

    fleFile_ = new QListWidget(this);
    fleFile_->setObjectName("fleFile");
    fleFile_->setGeometry(226, 12, 170, 314);

    placedButton(this, "cmdAdd", "->", {404, 40, 64, 28});
    placedButton(this, "cmdAddAll", "->>>", {404, 74, 64, 28});
    placedButton(this, "cmdDelete", "<-", {404, 130, 64, 28});
    placedButton(this, "cmdDeleteAll", "<<<-", {404, 164, 64, 28});
    picPrev_ = new PreviewBox(model_, this);
    // The preview is the document's size (at most 64 x 64) inside a one-pixel frame.
    const int side = model_.picPrev.width + 2;
    // Centres the box on the 64-pixel button column: a picture 32 wide gives side 34 and x 419,
    // one 64 wide gives side 66 and x 403. The size is taken once, here, so the model's preview
    // must have its size before the window is built.
    picPrev_->setGeometry(404 + (64 - side) / 2, 220, side, model_.picPrev.height + 2);

    auto* frame1 = new QGroupBox("Frames", this);
    frame1->setObjectName("Frame1");
    frame1->setGeometry(476, 4, 196, 322);
    lstFiles_ = new QListWidget(frame1);
    lstFiles_->setObjectName("lstFiles");
    lstFiles_->setGeometry(8, 22, 180, 292);

    placedLabel(this, "Label1", "Time Interval:", {8, 338, 110, 24})->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtInterval_ = new QLineEdit(this);
    txtInterval_->setObjectName("txtInterval");
    txtInterval_->setGeometry(124, 338, 70, 24);
    // The interval keeps what the user typed when the window becomes active
    // again (after a dialog or message box); it takes the pack's text at load.
    takeNoLanguageText(txtInterval_);
    placedLabel(this, "Label2", "msecs.", {200, 338, 56, 24});
    // What the interval will play, in the sixtieths of a second the file counts.
    lblRate_ = placedLabel(this, "lblRate", "", {258, 338, 140, 24});
    takeNoLanguageText(lblRate_);

    // The doubled "&" shows as one on the button; a single one would mark a shortcut letter.
    QPushButton* create = placedButton(this, "cmdCreate", "Create ANI && Test", {404, 336, 170, 28});
    create->setDefault(true);
    placedButton(this, "cmdExit", "Exit", {582, 336, 90, 28});
}

void AniBuilderWindow::wireControls() {
    // Ties a button to a model method and refreshes the whole window after it, since the method
    // may change lists, selections and preview together. The name must match one given in
    // buildControls, or findChild returns null and nothing is connected.
    const auto on = [this](const char* name, void (AniBuilder::*handler)()) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, [this, handler] {
            (model_.*handler)();
            showModel();
        });
    };
    on("cmdAdd", &AniBuilder::addFrame);
    on("cmdAddAll", &AniBuilder::addAll);
    on("cmdDelete", &AniBuilder::removeFrame);
    on("cmdDeleteAll", &AniBuilder::removeAll);
    on("cmdCreate", &AniBuilder::createAndTest);
    connect(findChild<QPushButton*>("cmdExit"), &QPushButton::clicked, this, &QDialog::close);

    // The activated signal comes only from a user's choice, not from setCurrentIndex in showModel,
    // so this cannot loop.
    connect(drvDrive_, &QComboBox::activated, this, [this](int index) {
        model_.choosePlace(drvDrive_->itemText(index).toStdString());
        showModel();
    });
    connect(drDir_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The path is read from the item before showModel runs, because rebuilding the tree
        // deletes the item.
        model_.openFolder(item->data(0, Qt::UserRole).toString().toStdString());
        showModel();
    });
    // A click previews even the line that is already selected; the arrow keys preview too.
    for (QListWidget* list : {fleFile_, lstFiles_}) {
        // Repaints just the preview, as the lists stay the same. Clicking a new line emits both
        // signals below, so the model may be given the same row twice.
        const auto click = [this, list](int row) {
            if (list == fleFile_)
                model_.chooseFile(row);
            else
                model_.chooseFrame(row);
            picPrev_->update();
        };
        connect(list, &QListWidget::currentRowChanged, this, click);
        connect(list, &QListWidget::itemClicked, this, [list, click](QListWidgetItem* item) { click(list->row(item)); });
    }
    connect(fleFile_, &QListWidget::itemDoubleClicked, this, [this] {
        model_.addChosenFile();
        showModel();
    });
    // textEdited reports typing only, so the setText in showModel does not return here. The text
    // goes to the model as typed, and the rate label follows each keystroke.
    connect(txtInterval_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.txtInterval = text.toStdString();
        lblRate_->setText(q(model_.ratePlayed()));
    });
}

void AniBuilderWindow::showModel() {
    {
        const QSignalBlocker block(drvDrive_);
        QStringList places;
        for (const std::string& p : model_.drvDriveList) places << q(p);
        QStringList shown;
        for (int i = 0; i < drvDrive_->count(); ++i) shown << drvDrive_->itemText(i);
        if (shown != places) {
            drvDrive_->clear();
            drvDrive_->addItems(places);
        }
        // A place missing from the list gives index -1, which leaves the box with no selection.
        drvDrive_->setCurrentIndex(static_cast<int>(places.indexOf(q(model_.drvDrive))));
    }
    showFolderList();
    showNames(fleFile_, model_.fleFileList, model_.fleFileIndex);
    showNames(lstFiles_, model_.lstFiles, model_.lstFilesIndex);
    // Setting an equal text again would still move the cursor to the end and clear the undo
    // history.
    if (txtInterval_->text() != q(model_.txtInterval)) txtInterval_->setText(q(model_.txtInterval));
    lblRate_->setText(q(model_.ratePlayed()));
    picPrev_->update();
}

// The chain of folders down to the shown one (open folders), each inside
// the one before, then the shown folder's subfolders inside it; the shown
// folder is the current line.
void AniBuilderWindow::showFolderList() {
    const QSignalBlocker block(drDir_);
    // The path alone decides: while it stays the same the tree is kept, with its scroll position
    // and selected line.
    if (drDir_->property("shownPath").toString() == q(model_.drDirPath) && drDir_->topLevelItemCount() > 0) return;
    drDir_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Holds the latest item at each depth, so an entry's parent is at depth - 1. For depths 0, 1,
    // 2, 2, the second 2 cuts the list back to two items and hangs under the same parent as the
    // first.
    std::vector<QTreeWidgetItem*> atDepth;
    QTreeWidgetItem* current = nullptr;
    for (const FolderEntry& e : model_.drDirList) {
        const auto depth = static_cast<size_t>(e.depth);
        // An entry whose parent level has not been seen becomes a top-level line, which keeps the
        // index below within range.
        auto* item = depth == 0 || atDepth.size() < depth ? new QTreeWidgetItem(drDir_)
                                                          : new QTreeWidgetItem(atDepth[depth - 1]);
        item->setText(0, q(e.name));
        // Still null for the shown folder itself, since current is set at the end of the pass; so
        // the chain down to it gets open icons and the entries after it closed ones.
        item->setIcon(0, current ? closed : open);
        item->setData(0, Qt::UserRole, q(e.path));
        atDepth.resize(depth);
        atDepth.push_back(item);
        if (!current && e.path == model_.drDirPath) current = item;
    }
    drDir_->expandAll();
    drDir_->setCurrentItem(current);
    // Remembered on the widget for the check at the top of the next call.
    drDir_->setProperty("shownPath", q(model_.drDirPath));
}

// Reached by presses on the dialog's own surface and by those a child control leaves unhandled.
void AniBuilderWindow::mousePressEvent(QMouseEvent* event) {
    model_.windowClicked();
    QDialog::mousePressEvent(event);
}

void AniBuilderWindow::closeEvent(QCloseEvent* event) {
    model_.unload();
    QDialog::closeEvent(event);
}

// Tells the model of a mouse release in the folder tree before the tree handles it. The base
// class's result is returned, so the event still goes on to the tree.
bool AniBuilderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drDir_->viewport() && event->type() == QEvent::MouseButtonRelease) model_.keepFolder();
    return QDialog::eventFilter(watched, event);
}

}  // namespace tl
