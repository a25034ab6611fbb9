// The main window's language list and the language pack applied to it.
#include <QComboBox>
#include <QPainter>
#include <QPixmap>

#include "platform/qt/QtImage.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "windows/common/LanguageApplier.h"
#include "ui/Languages.h"

namespace tl {

namespace {

constexpr QSize FlagSize(21, 14);

// The pack's flag, or a plain grey field when the pack has no flag picture.
QPixmap flagPicture(const std::string& path) {
    QPixmap flag;
    if (!path.empty()) flag = dataPicture(QString::fromStdString(path));
    if (!flag.isNull()) return flag.scaled(FlagSize);
    QPixmap blank(FlagSize);
    blank.fill(QColor(224, 224, 224));
    QPainter painter(&blank);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, FlagSize.width() - 1, FlagSize.height() - 1);
    return blank;
}

}  // namespace

void MainWindow::wireLanguageList() {
    auto* list = findChild<QComboBox*>("LstLang");
    list->setIconSize(FlagSize);
    connect(list, &QComboBox::activated, this, [this](int index) { editor_.languages.chooseLanguage(index); });
}

void MainWindow::applyLanguage(const IniFile& pack) {
    ApplyLanguage(this, pack);
    // The pack may have given the recent-file items and the read-outs its own texts.
    shownRecentFiles_.clear();
    fitReadouts();
}

void MainWindow::languageListChanged() {
    auto* list = findChild<QComboBox*>("LstLang");
    const auto& items = editor_.languages.items;
    QStringList names;
    for (const auto& item : items) names << QString::fromStdString(item.name);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);

    const QSignalBlocker quiet(list);
    if (names != shown) {
        list->clear();
        for (const auto& item : items) list->addItem(flagPicture(item.flag), QString::fromStdString(item.name));
    }
    list->setCurrentIndex(editor_.languages.selected);
    list->update();
}

}  // namespace tl
