// The New Image dialog: a side and a depth, each from a list.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

#include "platform/qt/NormalPointer.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/Windowing.h"

namespace tl {

// Fills both lists from the request and returns the numbers stored with the chosen entries, not
// their captions. Anything but OK gives nullopt.
std::optional<NewImageChoice> QtPlatform::newImageDialog(const NewImageRequest& request) {
    const NormalPointerWhileAsking asking;
    QDialog dialog(dialogOwner(parent_));
    dialog.setObjectName("frmNewImage");
    dialog.setWindowTitle(QString::fromStdString(request.title));
    auto* form = new QFormLayout(&dialog);
    auto* sides = new QComboBox(&dialog);
    sides->setObjectName("cmbSide");
    for (const int side : request.sides) {
        sides->addItem(QString("%1 × %1").arg(side), side);
        // The entry just added is the last one. When no side equals the requested one, the first
        // entry stays current.
        if (side == request.side) sides->setCurrentIndex(sides->count() - 1);
    }
    auto* depths = new QComboBox(&dialog);
    depths->setObjectName("cmbDepth");
    for (std::size_t i = 0; i < request.depths.size(); ++i) {
        // Captions belong to depths by position; a depth beyond the end of the captions shows its
        // number.
        const QString caption = i < request.depthCaptions.size() ? QString::fromStdString(request.depthCaptions[i])
                                                                 : QString::number(request.depths[i]);
        depths->addItem(caption, request.depths[i]);
        if (request.depths[i] == request.depth) depths->setCurrentIndex(depths->count() - 1);
    }
    // Sides too large for a bitmap entry take PNG only.
    const auto followSide = [&] {
        // With a limit of 256, side 256 leaves the depth free, while 512 selects depth 32 and
        // locks the list. Without an entry for 32 the list is locked on its current depth. A
        // locked list still supplies the returned value.
        const bool pngOnly = sides->currentData().toInt() > request.onlyPngAbove;
        const int png = depths->findData(32);
        if (pngOnly && png >= 0) depths->setCurrentIndex(png);
        depths->setEnabled(!pngOnly);
    };
    QObject::connect(sides, &QComboBox::currentIndexChanged, &dialog, followSide);
    // The starting side was chosen before the signal was connected, so the rule is applied once by
    // hand.
    followSide();
    form->addRow(QString::fromStdString(request.sizeLabel), sides);
    form->addRow(QString::fromStdString(request.depthLabel), depths);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return NewImageChoice{sides->currentData().toInt(), depths->currentData().toInt()};
}

}  // namespace tl
