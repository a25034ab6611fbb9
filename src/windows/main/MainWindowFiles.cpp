// The main window's File menu: New, Open, Extract, the recent files, and drops.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"

namespace tl {

void MainWindow::connectFileMenu() {
    setAcceptDrops(true);
}

// Brings the recent-file menu items in line with the editor's list, creating the later items on
// first need. applyLanguage clears the remembered copy, so the next call rewrites every text.
void MainWindow::syncRecentFiles() {
    const auto& entries = editor_.recentFiles.entries();
    if (std::equal(entries.begin(), entries.end(), shownRecentFiles_.begin(), shownRecentFiles_.end())) return;
    QAction* first = action("mnuRecentFiles_0");
    if (!first) return;
    // Remembered only once the first item is found, so a call before that item exists leaves the
    // update still to be done.
    shownRecentFiles_.assign(entries.begin(), entries.end());
    QMenu* menu = qobject_cast<QMenu*>(first->parent());
    QAction* previous = first;
    for (int i = 0; i < RecentFiles::Count; ++i) {
        const QString name = QString("mnuRecentFiles_%1").arg(i);
        QAction* item = action(name);
        if (!item && menu) {
            // Entries 1 to 5 are created once, each after the one before.
            const QList<QAction*> all = menu->actions();
            const qsizetype at = all.indexOf(previous);
            // Inserting before the action that follows `previous` puts the new item right behind
            // it; with a null `before`, insertAction appends.
            QAction* before = at >= 0 && at + 1 < all.size() ? all[at + 1] : nullptr;
            item = new QAction(menu);
            item->setObjectName(name);
            menu->insertAction(before, item);
            actions_[name] = item;
        }
        if (!item) continue;
        // The mark stays on the action, so repeated syncs do not add further connections, each of
        // which would open the file again on one click.
        if (!item->property("recentConnected").toBool()) {
            item->setProperty("recentConnected", true);
            connect(item, &QAction::triggered, this, [this, i] { editor_.recentFiles.openRecent(i); });
        }
        const RecentFiles::MenuEntry& entry = entries[static_cast<size_t>(i)];
        // Paths are shown as they are: no "&" in a file name may turn into a mnemonic.
        item->setText(QString::fromStdString(entry.caption).replace("&", "&&"));
        item->setVisible(entry.visible);
        item->setEnabled(entry.enabled);
        previous = item;
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only if the enter event was accepted; which URLs are local files is sorted
    // out in dropEvent.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    if (files.empty()) return;
    event->acceptProposedAction();
    editor_.opener.dropFiles(files);
}

}  // namespace tl
