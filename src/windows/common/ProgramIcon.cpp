/*
 * Draws the icon separately for each listed size, so Qt can pick a fitting picture instead of
 * scaling one.
 */
#include "windows/common/ProgramIcon.h"

#include <QPixmap>

#include "platform/qt/QtImage.h"
#include "resources/AppIcon.h"

namespace tl {

QIcon programIcon() {
    QIcon icon;
    for (const int size : AppIconSizes) icon.addPixmap(QPixmap::fromImage(toQImage(drawAppIcon(size))));
    return icon;
}

}  // namespace tl
