/*
 * Checks that the read-outs of the main window show their whole text. The editor writes the
 * strings, the window puts them into its widgets, and cutOff measures each widget with the font it
 * uses. It returns an empty string or the reason for the failure, which the test then prints. A
 * second test compares the fitted fonts with the window's own font.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "imaging/ColourPanel.h"
#include "ui/Languages.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

using namespace tl;

namespace {

// Why a read-out does not show all of its text, or "" when it does.
std::string cutOff(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        const int room = box->contentsRect().width() - 4;  // the line edit's own inner margin
        const int needed = box->fontMetrics().horizontalAdvance(box->text());
        return needed <= room ? "" : box->text().toStdString() + " needs " + std::to_string(needed) + " of " +
                                         std::to_string(room);
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        // The text is laid out in the document's font, so that is the font to measure. The
        // document margin stands on both sides: Qt's default of 4 takes 8.
        const QFontMetrics fm(edit->document()->defaultFont());
        const int margin = static_cast<int>(2 * edit->document()->documentMargin());
        const QStringList lines = edit->toPlainText().split('\n');
        for (const QString& line : lines)
            if (fm.horizontalAdvance(line) > edit->viewport()->width() - margin)
                return line.toStdString() + " is wider than its box";
        // Line spacing includes the leading below the last line, which needs no room, so it is
        // allowed back. Three lines of spacing 15 with leading 1 need 45 and fit a height of 52
        // with a margin of 8, since 52 - 8 + 1 is 45.
        if (lines.size() * fm.lineSpacing() > edit->viewport()->height() - margin + fm.leading())
            return std::to_string(lines.size()) + " lines are taller than their box";
        return "";
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QRect room = label->contentsRect();
        // Words may wrap at the label's width, so a long text grows in height, while a single word
        // that is too wide shows up in the width.
        const QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
        return needed.height() <= room.height() && needed.width() <= room.width()
                   ? ""
                   : label->text().toStdString() + " does not fit";
    }
    // Not empty, so an unexpected kind of widget fails the test instead of passing unmeasured.
    return "not a read-out";
}

}  // namespace

TEST(Readouts, EveryReadoutShowsItsWholeTextInEveryPackAtItsLongestValue) {
    test::ScriptedPlatform platform;
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    window.show();
    auto* list = window.findChild<QComboBox*>("LstLang");
    ASSERT_EQ(list->count(), 4);
    for (int pack = 0; pack < list->count(); ++pack) {
        // The language comes first, because the texts below are written in the language then in
        // force.
        editor.languages.chooseLanguage(pack);
        editor.doc.setSize(64, 64);
        editor.doc.stretchPictureToSize();
        editor.readouts.updateMouseReadouts(319, 319);
        editor.readouts.writeColourReadout(rgb(255, 255, 255));
        editor.picture.TransparentColor = rgb(255, 255, 255);
        editor.colours.describeTransparentColour();
        editor.picture.changed(DocumentChange::Readouts);
        for (const char* name : {"lblD", "lblMsePos", "lblRGB", "Label5"}) {
            QWidget* w = window.findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(cutOff(w), "") << name << " in " << list->itemText(pack).toStdString();
        }
    }
}

// A read-out is fitted from the font of its window, not from the program's
// default font, so it matches the texts around it (here without a skin, whose
// font would otherwise become the program's).
TEST(Readouts, AFittedReadoutKeepsItsWindowsFontFamily) {
    test::ScriptedPlatform platform;
    platform.data = platform.runtime;  // no skin file, no language packs
    Editor editor(platform);
    MainWindow window(editor);
    ASSERT_TRUE(editor.Load(""));
    // If both fonts had the same families, the comparison in the loop would prove nothing.
    ASSERT_NE(QApplication::font().families(), window.font().families());
    for (const char* name : {"lblD", "lblMsePos", "lblRGB"}) {
        const QWidget* readout = window.findChild<QWidget*>(name);
        ASSERT_NE(readout, nullptr) << name;
        EXPECT_EQ(readout->font().families(), window.font().families()) << name;
        EXPECT_LE(readout->font().pointSizeF(), window.font().pointSizeF()) << name;
    }
}
