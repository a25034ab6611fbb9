/*
 * Covers the two dialogs on the way to saving, the choice of colour depth and the choice of a
 * cursor's hot spot, and then a complete Save As from the menu. Each dialog works on a model that
 * outlives it, so the tests compare what the dialog answers with what the model keeps after OK,
 * Enter, Cancel and the window frame. The hot spot tests also follow a click from the icon to the
 * read-outs, the test pointer and the answer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "fakes/ScriptedPlatform.h"
#include "support/FolderSnapshot.h"
#include "formats/ByteOrder.h"
#include "files/HotSpotChoice.h"
#include "files/SaveOptions.h"
#include "formats/WriteIconMod.h"
#include "windows/dialogs/SaveDepthDialog.h"
#include "windows/dialogs/HotSpotDialog.h"
#include "windows/common/SkinnedToolBar.h"
#include "ui/Languages.h"
#include "editor/Editor.h"
#include "fakes/PartServices.h"
#include "windows/main/MainWindow.h"
#include "files/FileSave.h"
#include "shell/EditorServices.h"

using namespace tl;

TEST(Form2Window, OptionsReachTheModelAndEachWayOutIsDistinct) {
    // Shared by the dialogs below, which come and go in their own blocks; what one leaves behind
    // is what the next one meets.
    SaveOptions options;
    options.load();
    {
        SaveDepthDialog dialog(options, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        // option() takes the bit depth, not a position in the dialog; 8 is the choice after
        // load().
        EXPECT_TRUE(dialog.option(8)->isChecked());
        dialog.show();
        QTest::mouseClick(dialog.option(4), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.answer(), 4);
    }
    EXPECT_EQ(options.depth(), 4);
    {
        // Loaded again after OK it shows the kept choice; Enter acts as OK.
        options.load();
        SaveDepthDialog dialog(options, nullptr);
        EXPECT_TRUE(dialog.option(4)->isChecked());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.answer(), 4);
    }
    {
        // The window frame: no cancel, 8 bits, and the dialog forgets its choice.
        SaveDepthDialog dialog(options, nullptr);
        dialog.show();
        dialog.close();
        // Depth 4 was still chosen from the block before, so 8 here, in the answer and in the
        // model, shows that closing by the frame resets it.
        EXPECT_EQ(dialog.answer(), 8);
        EXPECT_EQ(options.depth(), 8);
    }
    {
        options.load();
        // Something other than the default is chosen first, so that a Cancel which kept it would
        // show as 24 instead of 8.
        options.check(24);
        SaveDepthDialog dialog(options, nullptr);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        // An empty answer means cancelled; the frame's 8 above is a real answer to save with.
        EXPECT_EQ(dialog.answer(), std::nullopt);
        EXPECT_EQ(options.depth(), 8);
    }
    // 32 bits with alpha and PNG, below the others.
    for (const int depth : {AlphaBitmapDepth, PngEntryDepth}) {
        options.load();
        SaveDepthDialog dialog(options, nullptr);
        dialog.show();
        ASSERT_NE(dialog.option(depth), nullptr);
        EXPECT_GT(dialog.option(depth)->y(), dialog.option(24)->y());
        QTest::mouseClick(dialog.option(depth), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(dialog.answer(), depth);
        EXPECT_EQ(options.depth(), depth);
    }
}

TEST(Form3Window, AClickBecomesTheTestAreaPointerAndOKAnswersWithIt) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    HotSpotChoice model(parts.services, encodeIconImage(Image(32, 32, rgb(255, 0, 0)), 0, 24));
    ASSERT_TRUE(model.valid());
    // Taken before the dialog is built, so that files written by its construction would also show
    // up in the comparison at the end.
    const test::FolderSnapshot runtime = test::snapshotOf(platform.runtime);
    HotSpotDialog dialog(model, nullptr);
    dialog.show();
    QWidget* picIco = dialog.findChild<QWidget*>("picIco");
    ASSERT_NE(picIco, nullptr);
    EXPECT_EQ(picIco->size(), QSize(32, 32));
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());  // OK needs a click on the icon first
    QTest::mouseMove(picIco, QPoint(31, 31));
    // Both axes run from 0 to 31 on a 32-pixel icon, so this is the last valid pixel in the far
    // corner.
    QTest::mouseClick(picIco, Qt::LeftButton, {}, QPoint(31, 31));
    // The read-out puts a blank before the number, and the comparison includes it.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtX")->text(), " 31");
    EXPECT_EQ(dialog.testCursor().hotSpot(), QPoint(31, 31));
    EXPECT_EQ(dialog.testCursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(dialog.testCursor().pixmap().toImage().pixel(5, 5), qRgb(255, 0, 0));

    // Scribbling in the test area draws blue points while the button is held.
    auto* area = dialog.findChild<HotSpotTestArea*>("picTestArea");
    ASSERT_NE(area, nullptr);
    area->repaint();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
    // A move is not caused by a button, hence NoButton; the button held down during it is given
    // separately, as LeftButton.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 15), area->mapToGlobal(QPointF(20, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(area->scribble().pixel(20, 15), qRgb(0, 0, 255));
    // A point off the stroke keeps the white ground, so the blue above comes from the drag and not
    // from a filled area.
    EXPECT_EQ(area->scribble().pixel(5, 5), qRgb(255, 255, 255));

    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.answer());
    EXPECT_EQ(dialog.answer()->hotSpot, (HotSpot{31, 31}));
    // Nothing was written while the dialog was open.
    EXPECT_EQ(test::snapshotOf(platform.runtime), runtime);
}

TEST(Form3Window, TheFrameClosesWithWhatIsChosenAndCancelAnswersNothing) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    const std::vector<uint8_t> icon = encodeIconImage(Image(16, 16, rgb(0, 255, 0)), 0, 1);
    {
        HotSpotChoice model(parts.services, icon);
        HotSpotDialog dialog(model, nullptr);
        dialog.show();
        dialog.close();
        // There are three outcomes to tell apart: no answer (Cancel), an answer without a hot spot
        // (closed before one was chosen), and an answer with one.
        ASSERT_TRUE(dialog.answer());
        EXPECT_EQ(dialog.answer()->hotSpot, std::nullopt);
    }
    {
        HotSpotChoice model(parts.services, icon);
        // A start position counts as a choice: the test pointer has it before a click, and closing
        // by the frame answers with it.
        model.startAt(4, 5);
        HotSpotDialog dialog(model, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.testCursor().hotSpot(), QPoint(4, 5));
        dialog.close();
        ASSERT_TRUE(dialog.answer());
        EXPECT_EQ(dialog.answer()->hotSpot, (HotSpot{4, 5}));
    }
    HotSpotChoice model(parts.services, icon);
    model.startAt(4, 5);
    HotSpotDialog dialog(model, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    // Cancel wins over the start position; (4, 5) is not handed back.
    EXPECT_EQ(dialog.answer(), std::nullopt);
}

// The language pack's placeholder read-outs ("0"), applied each time the
// dialog becomes active, give way to the hot spot once one is chosen: the one
// the cursor came with, or a click's.
TEST(Form3Window, TheReadoutsShowTheChosenHotSpotOverThePacksPlaceholder) {
    test::ScriptedPlatform platform;
    test::PartServices parts(platform);
    const std::vector<uint8_t> icon = encodeIconImage(Image(16, 16, rgb(0, 255, 0)), 0, 1);
    // Joins both read-outs. The pack's placeholders give "0,0", while chosen numbers bring their
    // leading blanks, as in " 7, 3", so the source of a text can be seen.
    const auto readouts = [](HotSpotDialog& dialog) {
        return dialog.findChild<QLineEdit*>("txtX")->text() + "," + dialog.findChild<QLineEdit*>("txtY")->text();
    };
    const auto activate = [](QWidget& window) {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &event);
    };

    HotSpotChoice fresh(parts.services, icon);
    HotSpotDialog unchosen(fresh, nullptr);
    prepareDialog(&unchosen, parts.packs);
    unchosen.show();
    activate(unchosen);
    EXPECT_EQ(readouts(unchosen), "0,0") << "the pack's text while nothing is chosen";
    QTest::mouseClick(unchosen.findChild<QWidget*>("picIco"), Qt::LeftButton, {}, QPoint(7, 3));
    // The second activation applies the pack's texts again; the clicked position has to survive
    // it.
    activate(unchosen);
    EXPECT_EQ(readouts(unchosen), " 7, 3");

    HotSpotChoice known(parts.services, icon);
    known.startAt(1, 1);
    HotSpotDialog started(known, nullptr);
    prepareDialog(&started, parts.packs);
    // This dialog is not shown at all; the event alone brings in the pack's texts, over which the
    // start position must prevail.
    activate(started);
    EXPECT_EQ(readouts(started), " 1, 1");
}

TEST(Form1Window, SaveAsRunsThroughTheOptionsDialog) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    EXPECT_EQ(window.action("mnuSave")->shortcut(), QKeySequence("Ctrl+U"));
    EXPECT_EQ(window.action("mnuNormalSave")->shortcut(), QKeySequence("Ctrl+S"));
    const std::string path = platform.runtime + "/w.ico";
    platform.saveAnswers.push_back(FileChoice{path, 1});
    // The file answer and this timer both have to be in place before trigger(), which runs the
    // whole save, options dialog included, before it returns.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<SaveDepthDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->option(24)->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    window.action("mnuSave")->trigger();
    // The size of a 32x32 icon at 24 bits: 6 bytes of file header, 16 of directory entry, 40 of
    // bitmap header, 32 * 32 * 3 = 3072 of colour and 32 * 4 = 128 of mask make 3262. There is no
    // palette at this depth.
    EXPECT_EQ(std::filesystem::file_size(path), 3262u);
    EXPECT_EQ(window.windowTitle(), "w.ico - Quor Glimmerpane");
    // The depth chosen in the dialog stays with the editor after the save.
    EXPECT_EQ(editor.fileSave.SaveBitDepth, 24);
}
