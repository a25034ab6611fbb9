/*
 * Offers five fixed icon sizes and a custom one, and returns the size the model accepts. Clicks
 * and typing go straight into the IconResize model, and showChoice() copies the model's state back
 * to the widgets. Since the dialog is reused, ask() clears the old answer and refreshes the
 * widgets before each modal run.
 */
#include "windows/dialogs/IconSizeDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "imaging/IconResize.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/DialogFrame.h"

namespace tl {

namespace {

const char* const OptionCaptions[] = {"16 X 16", "24 X 24", "32 X 32", "48 X 48", "64 X 64", "Custom"};

QLineEdit* sizeBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit("32", parent);
    box->setObjectName(name);
    // The boxes keep the user's last texts: the pack's "32" is only the start.
    takeNoLanguageText(box);
    return box;
}

}  // namespace

IconSizeDialog::IconSizeDialog(IconResize& model, QWidget* parent) : QDialog(parent), model_(model) {
    frameFixedDialog(this, "frmSize", "Icon Size", false);

    auto* frame = new QGroupBox("Size", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(8, 6, 170, 172);
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(OptionCaptions[i], frame);
        option->setObjectName(QString("optSize_%1").arg(i));
        option->setGeometry(12, 20 + i * 24, 150, 22);
        // The signal is clicked, not toggled, because it comes from the user alone: setChecked()
        // in showChoice() does not lead back into chooseSize().
        connect(option, &QRadioButton::clicked, this, [this, i] {
            model_.chooseSize(i);
            showChoice();
        });
        options_[i] = option;
    }
    auto* label2 = new QLabel("Width", this);
    label2->setObjectName("Label2");
    label2->setGeometry(190, 120, 56, 20);
    lblW_ = sizeBox(this, "lblW");
    lblW_->setGeometry(250, 118, 50, 22);
    auto* label1 = new QLabel("Height", this);
    label1->setObjectName("Label1");
    label1->setGeometry(190, 150, 56, 20);
    lblH_ = sizeBox(this, "lblH");
    lblH_->setGeometry(250, 148, 50, 22);
    // textEdited is not emitted by setText(), so showChoice() can fill the boxes without writing
    // to the model.
    connect(lblW_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.lblW = t.toStdString(); });
    connect(lblH_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.lblH = t.toStdString(); });

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(200, 14, 100, 28);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setGeometry(200, 50, 100, 28);
    connect(ok, &QPushButton::clicked, this, [this] {
        answer_ = model_.confirm();
        // Hiding a QDialog ends its exec() loop, so ask() then returns. With no answer from
        // confirm() the dialog stays open for another try.
        if (answer_) hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.cancel();
        answer_.reset();
        hide();
    });
    setFixedSize(312, 186);
}

void IconSizeDialog::showChoice() {
    // Qt ignores unchecking the checked button of an exclusive group. Going from 1 to 3, the call
    // for 1 does nothing, and checking 3 then clears 1.
    for (int i = 0; i < 6; ++i) options_[i]->setChecked(model_.chosen == i);
    lblW_->setText(QString::fromStdString(model_.lblW));
    lblH_->setText(QString::fromStdString(model_.lblH));
    lblW_->setEnabled(model_.customEnabled);
    lblH_->setEnabled(model_.customEnabled);
}

std::optional<IconSize> IconSizeDialog::ask() {
    // Closing by the window frame sets no answer, so a size left from the last showing would be
    // returned here.
    answer_.reset();
    showChoice();
    exec();
    return answer_;
}

}  // namespace tl
