/*
 * Checks how a language pack reaches the main window: which pack is active at start, what changes
 * when another is picked, and what must stay as it was. Most tests build a scripted platform, an
 * editor and a window in that order, load, and then compare captions found by object name with the
 * pack file or with fixed texts. Picking goes through the language list's activated signal, as a
 * user's choice would. One test applies a small pack written in the code to a hand-made dialog,
 * which shows the rule for each kind of control without the real packs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "resources/LanguagePack.h"
#include "windows/common/LanguageApplier.h"
#include "shell/TextTool.h"
#include "ui/Languages.h"

using namespace tl;

namespace {

// Tries each widget kind in turn, as Qt has no common text property for them. qobject_cast gives
// null for a null object as well as for another type, so an absent name and an unhandled kind both
// end in "<missing>", which then fails the comparison with a readable value.
QString text(QWidget* w, const char* name) {
    QObject* o = w->findChild<QObject*>(name);
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<QPushButton*>(o)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return p->toPlainText();
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    return "<missing>";
}

// Gives -1 when no entry has that name.
int indexOf(QComboBox* list, const QString& name) { return list->findText(name); }

}  // namespace

TEST(LanguageWindow, TheListShowsEveryPackWithItsFlagAndTheActiveOneSelected) {
    test::ScriptedPlatform platform;
    // Stored before the editor exists, so it is in place whenever the startup code reads it.
    platform.settings["Glimmerpane/ComDiaSettings/Lang"] = "Español";
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    auto* list = window.findChild<QComboBox*>("LstLang");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), "Español");
    for (int i = 0; i < list->count(); ++i) EXPECT_FALSE(list->itemIcon(i).isNull()) << i;
    EXPECT_EQ(text(&window, "mnuFile"), "&Archivo");
    EXPECT_EQ(window.windowTitle(), "Tesselink");
}

TEST(LanguageWindow, PickingAPackChangesEveryCaptionAtOnceAndIsKept) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(text(&window, "Label1"), "Brush Width");
    EXPECT_EQ(text(&window, "MnuEditOpts_3"), "Cu&t");

    auto* list = window.findChild<QComboBox*>("LstLang");
    const int german = indexOf(list, "Deutsch");
    ASSERT_GE(german, 0);
    list->setCurrentIndex(german);
    // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user,
    // so the signal is sent by hand.
    emit list->activated(german);

    // Read after the change, when LanguageFile already names the new pack. The expected captions
    // come from that file, so the loop keeps up with edits to its texts.
    const IniFile pack = readPack(editor.languages.LanguageFile);
    EXPECT_EQ(editor.languages.LanguageName, "Deutsch");
    EXPECT_EQ(platform.settings["Glimmerpane/ComDiaSettings/Lang"], "Deutsch");
    for (const QString& name : captionedControls(&window)) {
        // A value of "-" marks a separator, which has no caption to compare; one of them is
        // checked by itself below.
        const std::string expected = controlText(pack, "Form1", name.toStdString());
        // The recent-files entries are rebuilt from the list right after the
        // change; the size read-out keeps showing the size, in the pack's words.
        if (expected == "-" || name.startsWith("mnuRecentFiles_") || name == "lblD") continue;
        QString shown = text(&window, name.toUtf8().constData());
        EXPECT_EQ(shown.toStdString(), expected) << name.toStdString();
    }
    // Fixed texts back up the loop, which would still pass if the window and the pack file were
    // wrong in the same way.
    EXPECT_EQ(text(&window, "lbllang"), "Sprache:");
    EXPECT_EQ(text(&window, "lblD"), QString::fromUtf8(" Breite =32 ; Höhe = 32"));
    EXPECT_EQ(text(&window, "mnuRecentFiles_0"), "Recent Files");  // the empty list's placeholder
    EXPECT_EQ(text(&window, "MnuEditOpts_3"), "&Ausschneiden");
    EXPECT_TRUE(window.action("MnuEditOpts_2")->isSeparator());
    // Messages outside the window's controls must switch along with the captions.
    EXPECT_EQ(editor.messages.message(2), "Breite");
    EXPECT_EQ(list->currentText(), "Deutsch");
    EXPECT_EQ(list->count(), 4);
}

TEST(LanguageWindow, EveryCaptionedControlOfTheMainWindowHasAKey) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    // No language was stored or picked here, so this is the pack the editor starts with.
    const IniFile english = readPack(editor.languages.LanguageFile);
    const QStringList names = captionedControls(&window);
    // These also guard the loop below, which would pass without checking anything if the list of
    // names were empty.
    EXPECT_TRUE(names.contains("Label5"));
    EXPECT_TRUE(names.contains("mnuExit"));
    EXPECT_FALSE(names.contains("LstLang"));
    EXPECT_FALSE(names.contains("picColor_0"));
    for (const QString& name : names) EXPECT_TRUE(english.hasKey("Form1", name.toStdString())) << name.toStdString();
}

TEST(LanguageWindow, ApplyingAPackFollowsTheDefaultsOfEachKind) {
    // The dialog's object name selects the pack section, here [frmAni], and each child's object
    // name is the key within it.
    QDialog dialog;
    dialog.setObjectName("frmAni");
    auto* frame = new QGroupBox(&dialog);
    frame->setObjectName("Frame1");
    auto* label = new QLabel("old", frame);
    label->setObjectName("Label1");
    auto* button = new QPushButton("old", &dialog);
    button->setObjectName("cmdCreate");
    auto* box = new QLineEdit("old", &dialog);
    box->setObjectName("txtInterval");
    auto* skin = new QPushButton("Skin", &dialog);
    skin->setObjectName("Pencil");
    // Exempts the button from translation. The pack has no key for it, and its text must survive
    // that.
    takeNoLanguageText(skin);
    auto* menu = new QMenu(&dialog);
    menu->setObjectName("mnuFile");
    // The two separators differ only in the pack: sep1 has no key, while sep2 is given as "-".
    QAction* separator = menu->addSeparator();
    separator->setObjectName("sep1");
    QAction* kept = menu->addSeparator();
    kept->setObjectName("sep2");

    ApplyLanguage(&dialog, IniFile::fromText("[frmAni]\nFrame1=Frames\nLabel1=Time && Rate\ncmdCreate=Create ANI && "
                                             "Test\ntxtInterval=10\nsep2=-\n"));
    EXPECT_EQ(dialog.windowTitle(), "frmAni");  // no caption in the pack
    EXPECT_EQ(frame->title(), "Frames");
    // The same "&&" ends up differently by kind. A label without a buddy draws its text as it
    // stands, so it gets a single "&"; a button treats "&" as a mnemonic mark and needs both to
    // show one.
    EXPECT_EQ(label->text(), "Time & Rate");
    EXPECT_EQ(button->text(), "Create ANI && Test");
    EXPECT_EQ(box->text(), "10");
    EXPECT_EQ(skin->text(), "Skin");
    EXPECT_EQ(menu->title(), "");
    EXPECT_FALSE(separator->isSeparator());  // a missing separator key leaves an empty item
    EXPECT_EQ(separator->text(), "");
    EXPECT_TRUE(kept->isSeparator());
}

TEST(LanguageWindow, TheRecentFilesMenuStaysThroughAPackChange) {
    test::ScriptedPlatform platform;
    // File names in the menu are not pack texts, so a pack change that writes captions over the
    // entries has to be followed by putting these paths back.
    platform.settings["Glimmerpane/RecentFiles/0"] = "/home/user/face.ico";
    platform.settings["Glimmerpane/RecentFiles/1"] = "/home/user/arrow.cur";
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    ASSERT_EQ(window.action("mnuRecentFiles_1")->text(), "/home/user/arrow.cur");
    auto* list = window.findChild<QComboBox*>("LstLang");
    // The list's current index is not moved first, so the change has to follow the index carried
    // by the signal.
    emit list->activated(indexOf(list, "Français"));
    EXPECT_EQ(text(&window, "mnuFile"), "&Fichier");
    EXPECT_EQ(window.action("mnuRecentFiles_0")->text(), "/home/user/face.ico");
    EXPECT_EQ(window.action("mnuRecentFiles_1")->text(), "/home/user/arrow.cur");
    // The second entry must also stay visible, not merely keep its text.
    EXPECT_TRUE(window.action("mnuRecentFiles_1")->isVisible());
}
