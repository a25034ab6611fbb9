/*
 * Fills an icon list from the theme the model holds and lets a player animate the icons. List row,
 * model cursor and player index are the same number, which is how a picture, a tooltip or an
 * opened cursor finds its place. showModel() rebuilds the list and restarts the player, while
 * showTexts() renews only the words. Coming back to the window decides which of the two runs.
 */
#include "windows/cursors/ThemeSheetWindow.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "files/ThemeSheet.h"
#include "windows/common/DialogFrame.h"
#include "windows/common/LanguageApplier.h"
#include "windows/cursors/CursorPreviews.h"
#include "windows/cursors/PlacedControls.h"

namespace tl {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Wide enough for most names a theme gives ("bottom_left_corner"); longer
// ones are shortened in the middle and shown whole when pointed at.
constexpr int CellWidth = 144;
// 64 pixels of picture and 40 for the name and spacing: 104 in all.
constexpr int CellHeight = PreviewSide + 40;

}  // namespace

// The callback looks at lstCursors_ only when a picture arrives, and nothing plays before
// showModel(), so the player can be made ahead of the list.
ThemeSheetWindow::ThemeSheetWindow(ThemeSheet& model, QWidget* owner)
    : QDialog(owner), model_(model), previews_(new CursorPreviews(this, [this](std::size_t index, const QIcon& picture) {
          if (QListWidgetItem* item = lstCursors_->item(static_cast<int>(index))) item->setIcon(picture);
      })) {
    frameFixedDialog(this, ThemeSheet::Window, "Cursor Theme", false);
    // A window of its own rather than a dialog kept above the editor: the
    // editor comes to the front with the cursor a double-click opened.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

    placedLabel(this, "Label1", "Theme:", QRect(12, 14, 80, 22));
    lblName_ = placedLabel(this, "lblName", "", QRect(96, 14, 532, 22));
    placedLabel(this, "Label2", "Folder:", QRect(12, 40, 80, 22));
    lblFolder_ = placedLabel(this, "lblFolder", "", QRect(96, 40, 532, 22));
    lblFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblInherits_ = placedLabel(this, "lblInherits", "", QRect(12, 66, 616, 22));
    for (QLabel* label : {lblName_, lblFolder_, lblInherits_}) takeNoLanguageText(label);

    lstCursors_ = new QListWidget(this);
    lstCursors_->setObjectName("lstCursors");
    lstCursors_->setGeometry(12, 94, 616, 400);
    lstCursors_->setViewMode(QListView::IconMode);
    lstCursors_->setMovement(QListView::Static);
    lstCursors_->setResizeMode(QListView::Adjust);
    lstCursors_->setIconSize(QSize(PreviewSide, PreviewSide));
    lstCursors_->setGridSize(QSize(CellWidth, CellHeight));
    lstCursors_->setWordWrap(true);
    lstCursors_->setTextElideMode(Qt::ElideMiddle);

    placedLabel(this, "Label3", "Double-click a cursor to edit it with every size; Save writes it back to the theme.",
                QRect(12, 500, 616, 20));
    auto* edit = placedButton(this, "cmdEdit", "Edit", QRect(412, 526, 106, 30));
    auto* close = placedButton(this, "cmdClose", "Close", QRect(522, 526, 106, 30));

    connect(lstCursors_, &QListWidget::itemActivated, this, [this] { openSelected(); });
    connect(edit, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    setFixedSize(640, 568);
}

void ThemeSheetWindow::showModel() {
    lstCursors_->clear();
    std::vector<const AnimatedCursor*> cursors;
    if (const std::optional<CursorThemeFolder>& theme = model_.theme) {
        lblName_->setText(q(theme->comment.empty() ? theme->name : theme->name + " (" + theme->comment + ")"));
        lblFolder_->setText(q(theme->folder.string()));
        lblFolder_->setToolTip(q(theme->folder.string()));
        for (const ThemeFolderCursor& cursor : theme->cursors) {
            auto* item = new QListWidgetItem(q(cursor.name), lstCursors_);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            item->setSizeHint(QSize(CellWidth, CellHeight));  // every cell alike, the columns straight
            // A cursor without a preview still takes a place, or the pictures after it would land
            // on the wrong items. The pointers lead into the model's theme.
            cursors.push_back(cursor.preview ? &*cursor.preview : nullptr);
        }
    }
    if (lstCursors_->count() > 0) lstCursors_->setCurrentRow(0);
    // Runs without a theme too: the empty list then replaces the pointers to earlier cursors and
    // stops the timer.
    previews_->play(std::move(cursors));
    showTexts();
}

void ThemeSheetWindow::showTexts() {
    lblInherits_->setText(q(model_.inheritsLine()));
    for (int i = 0; i < lstCursors_->count(); ++i)
        lstCursors_->item(i)->setToolTip(q(model_.describe(static_cast<std::size_t>(i))));
}

void ThemeSheetWindow::openSelected() {
    const int row = lstCursors_->currentRow();
    // With nothing selected the row is -1, which the cast would turn into a huge index. When the
    // model opens nothing, the windows stay in their order.
    if (row < 0 || !model_.openCursor(static_cast<std::size_t>(row))) return;
    // The editor comes forward with the cursor; the sheet waits behind it.
    if (QWidget* editor = parentWidget()) {
        editor->raise();
        editor->activateWindow();
    }
}

void ThemeSheetWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on losing activation as well; only gaining it matters here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Back from the editor: a cursor saved there shows as it is now.
    if (model_.refreshChanged()) {
        // Rebuilding selects the first row, so the user's row is noted before and set again after.
        const int row = lstCursors_->currentRow();
        showModel();
        lstCursors_->setCurrentRow(row);
    } else {
        // The pictures play on undisturbed. The player keeps its pointers on this path, so
        // refreshChanged() must report every change that replaces a cursor.
        showTexts();
    }
}

}  // namespace tl
