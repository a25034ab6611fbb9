/*
 * Asks for the depth at which an icon is saved. The Options table drives the radio buttons, the
 * layout and the lookup by depth; a checked button reports its depth to the SaveOptions model at
 * once. OK, Cancel and the window frame each take a different path through the model, and two
 * flags keep the closing events of one path from overwriting another's answer.
 */
#include "windows/dialogs/SaveDepthDialog.h"

#include <iterator>

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "files/SaveOptions.h"

namespace tl {

namespace {

struct Option {
    const char* name;
    const char* caption;
    int depth;
};
constexpr Option Options[] = {
    {"opt1Bit", "1 Bit - B/W", 1},
    {"opt4Bit", "4 Bit - 16 Colors", 4},
    {"opt8Bit", "8 Bit - 256 Colors", 8},
    {"opt24Bit", "24 Bit - True Color", 24},
    {"opt32Bit", "32 Bit - With Alpha", AlphaBitmapDepth},
    {"optPNG", "PNG - With Alpha", PngEntryDepth},
};
// Taken from the table, so a new row also enlarges the frame and the window: six rows give a frame
// of 24 + 6 * 25 = 174 and a window height of 188.
constexpr int OptionCount = static_cast<int>(std::size(Options));
constexpr int OptionPitch = 25;

}  // namespace

SaveDepthDialog::SaveDepthDialog(SaveOptions& options, QWidget* parent) : QDialog(parent), options_(options) {
    setObjectName("Form2");
    setWindowTitle("Save As");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto* frame = new QGroupBox("Saving Options", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(8, 6, 176, 24 + OptionCount * OptionPitch);
    for (int i = 0; i < OptionCount; ++i) {
        auto* opt = new QRadioButton(Options[i].caption, frame);
        opt->setObjectName(Options[i].name);
        opt->setGeometry(12, 20 + i * OptionPitch, 156, 22);
        // Set before the signal is connected, so showing the current depth does not report it back
        // to the model.
        opt->setChecked(options.depth() == Options[i].depth);
        const int depth = Options[i].depth;
        connect(opt, &QRadioButton::toggled, this, [this, depth](bool on) {
            // A change of choice toggles two buttons; only the one switched on is passed on.
            if (on) options_.check(depth);
        });
    }
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(192, 12, 72, 26);
    ok->setDefault(true);  // Enter acts as OK
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setGeometry(192, 44, 72, 26);
    connect(ok, &QPushButton::clicked, this, &SaveDepthDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &SaveDepthDialog::cancel);
    setFixedSize(272, 38 + OptionCount * OptionPitch);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

std::optional<int> SaveDepthDialog::ask() {
    exec();
    return answer_;
}

// Finds the button by the object name in the table, so the names must stay unique. A depth that is
// not listed gives nullptr.
QRadioButton* SaveDepthDialog::option(int depth) const {
    for (const Option& o : Options)
        if (o.depth == depth) return findChild<QRadioButton*>(o.name);
    return nullptr;
}

void SaveDepthDialog::confirm() {
    answer_ = options_.confirm();
    closingByButton_ = true;
    accept();
}

void SaveDepthDialog::cancel() {
    options_.cancel();
    answer_.reset();
    closingByButton_ = true;
    // Calls the base directly, because this class's reject() leads back to cancel() and would
    // recurse without end.
    QDialog::reject();
}

void SaveDepthDialog::reject() {
    // The window frame closes the dialog through reject() too, without cancelling.
    if (closingByFrame_)
        QDialog::reject();
    else
        cancel();
}

void SaveDepthDialog::closeEvent(QCloseEvent* event) {
    // A close that no button began is the window frame's: unload() supplies the answer, and the
    // flag makes the reject() called by QDialog::closeEvent skip cancel(), which would clear it.
    if (!closingByButton_) {
        answer_ = options_.unload();
        closingByFrame_ = true;
    }
    QDialog::closeEvent(event);
    closingByFrame_ = false;
}

}  // namespace tl
