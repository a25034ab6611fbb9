#include "windows/common/DrawnIconStyle.h"

#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <qdrawutil.h>

namespace tl {

namespace {

// A double chevron pointing right (or down), 16 x 16, in the given colour.
QIcon overflowArrows(bool down, const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 1));
    for (const int start : {4, 8})
        for (int step = 0; step < 4; ++step) {
            // Each chevron: two short strokes meeting at its point.
            const int along = start + step;
            const int across1 = 4 + step;
            const int across2 = 11 - step;
            if (down) {
                painter.drawPoint(across1, along);
                painter.drawPoint(across2, along);
            } else {
                painter.drawPoint(along, across1);
                painter.drawPoint(along, across2);
            }
        }
    painter.end();
    return QIcon(pixmap);
}

// The toolkit's group-box frame picture and the space it keeps above the frame.
constexpr const char* GroupBoxFramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int GroupBoxTopMargin = 3;

}  // namespace

QIcon DrawnIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return overflowArrows(false, standardPalette().color(QPalette::WindowText));
    case SP_ToolBarVerticalExtensionButton:
        return overflowArrows(true, standardPalette().color(QPalette::WindowText));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void DrawnIconStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    // Only the toolkit's own style draws the frame from its picture.
    if (element != PE_FrameGroupBox || baseStyle()->name().compare("fusion", Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (groupBoxFrame_.isNull()) {
        // Read as PNG by name, so no image-format plugin is consulted.
        QImageReader reader(GroupBoxFramePicture, "png");
        reader.setAutoDetectImageFormat(false);
        groupBoxFrame_ = QPixmap::fromImage(reader.read());
    }
    // The frame starts below the title line, or just below the top when there is no title.
    int topMargin = GroupBoxTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        topMargin += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame_);
}

}  // namespace tl
