/*
 * Builds a fixed dialog from the program icon, the texts of aboutBoxTexts() and an OK button that
 * accepts it. All controls are children of the dialog, which deletes them, and nothing is kept in
 * members.
 */
#include "windows/dialogs/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/HelpMenu.h"
#include "windows/common/LanguageApplier.h"
#include "windows/common/ProgramIcon.h"
#include "windows/common/DialogFrame.h"

namespace tl {

namespace {

// The label starts without text; wrapping lets a longer one run over several lines within its
// place.
QLabel* addLabel(QWidget* parent, const char* name, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    frameFixedDialog(this, "frmAbout", "About Glimmerpane");
    setFixedSize(360, 214);

    auto* picture = new QLabel(this);
    picture->setObjectName("picIcon");
    // A label shows either a text or a picture, so a text set later would remove the icon.
    takeNoLanguageText(picture);
    picture->setPixmap(programIcon().pixmap(64, 64));
    picture->setGeometry(16, 16, 64, 64);

    const AboutTexts texts = aboutBoxTexts();
    QLabel* product = addLabel(this, "Label2", {96, 16, 248, 26});
    // A copy of the label's font, which has to be set back to take effect; 10 points become 15.
    QFont big = product->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    product->setFont(big);
    product->setText(QString::fromStdString(texts.Label2));
    addLabel(this, "Label1", {96, 46, 248, 20})->setText(QString::fromStdString(texts.Label1));
    addLabel(this, "Label3", {96, 68, 248, 34})->setText(QString::fromStdString(texts.Label3));
    addLabel(this, "Label4", {16, 106, 328, 30});
    addLabel(this, "Label5", {16, 138, 328, 30});

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    // Enter presses OK.
    ok->setDefault(true);
    ok->setGeometry(264, 176, 80, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tl
