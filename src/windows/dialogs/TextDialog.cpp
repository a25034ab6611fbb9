/*
 * Runs the box in which the user types a line of text and picks its font. The TextTool model owns
 * text, font, colour and caption: takeText() copies the typed line into it before each action that
 * uses the text, and showModelState() copies everything back. ask() prepares each showing, and
 * hiding the dialog ends its modal loop.
 */
#include "windows/dialogs/TextDialog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/QtImage.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/WidgetPlacement.h"
#include "shell/TextTool.h"
#include "resources/PackSource.h"
#include "windows/common/DialogFrame.h"

namespace tl {

TextDialog::TextDialog(TextTool& model, const PackSource& packs, QWidget* owner)
    : QDialog(owner), model_(model), packs_(packs) {
    setObjectName("Form4");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setBackColour(this, rgb(234, 236, 236));
    setFixedSize(3480 / TwipsPerPixel, 1245 / TwipsPerPixel);

    text1_ = new QLineEdit(this);
    text1_->setObjectName("Text1");
    text1_->setGeometry(8, 8, width() - 16, 26);
    auto* font = new QPushButton("Font...", this);
    font->setObjectName("cmdFont");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    // Three equal buttons with two gaps of 4 between margins of 8. A width of 232, for example,
    // gives buttons of 69 at 8, 81 and 154.
    const int buttonWidth = (width() - 16 - 8) / 3;
    font->setGeometry(8, 44, buttonWidth, 28);
    ok->setGeometry(8 + buttonWidth + 4, 44, buttonWidth, 28);
    cancel->setGeometry(8 + 2 * (buttonWidth + 4), 44, buttonWidth, 28);
    // Otherwise QDialog would also click a button on Enter, besides the returnPressed handler
    // below.
    for (QPushButton* b : {font, ok, cancel}) b->setAutoDefault(false);

    connect(font, &QPushButton::clicked, this, [this] {
        // The typed text must be stored first, or showModelState() would put the model's older
        // text back in the box.
        takeText();
        model_.chooseFont();
        showModelState();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        takeText();
        answer_ = model_.confirm();
        hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.cancel();
        answer_.reset();
        hide();
    });
    connect(text1_, &QLineEdit::returnPressed, this, [this] {
        takeText();
        // 13 is the carriage return code. The model decides whether Enter ends the dialog, and its
        // visible flag tells.
        answer_ = model_.keyTyped(13);
        if (!model_.visible) hide();
    });
}

std::optional<TextAnswer> TextDialog::ask() {
    answer_.reset();
    model_.dialogShown();
    ApplyLanguage(this, packs_.activePack());
    // Comes after ApplyLanguage so that the model's caption and text have the last word.
    showModelState();
    centreOnScreen(this);
    text1_->setFocus();
    text1_->selectAll();
    exec();
    return answer_;
}

void TextDialog::showModelState() {
    setWindowTitle(QString::fromStdString(model_.caption));
    // Setting equal text again would still move the caret and drop the selection.
    if (text1_->text().toStdString() != model_.Text1) text1_->setText(QString::fromStdString(model_.Text1));
    QFont f(QString::fromStdString(model_.Text1Font.name));
    // QFont needs a size above zero, so 8 points stand in for an unset one.
    f.setPointSizeF(model_.Text1Font.pointSize > 0 ? model_.Text1Font.pointSize : 8.0);
    f.setBold(model_.Text1Font.bold);
    f.setItalic(model_.Text1Font.italic);
    f.setUnderline(model_.Text1Font.underline);
    f.setStrikeOut(model_.Text1Font.strikethrough);
    text1_->setFont(f);
    QPalette p = text1_->palette();
    p.setColor(QPalette::Text, QColor::fromRgb(toQRgb(model_.Text1Colour)));
    text1_->setPalette(p);
}

void TextDialog::takeText() { model_.Text1 = text1_->text().toStdString(); }

// Escape answers as Cancel does.
void TextDialog::reject() {
    // During closeEvent the base reject() must run to finish the close. Otherwise this is Escape,
    // which cancels in the model and only hides the dialog.
    if (closing_) {
        QDialog::reject();
        return;
    }
    model_.cancel();
    hide();
}

void TextDialog::closeEvent(QCloseEvent* event) {
    // The close box unloads the dialog: the model forgets the font.
    model_.dialogClosed();
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

}  // namespace tl
