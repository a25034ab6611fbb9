#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace tl {

// The toolkit's own style, except for the pictures the main window needs
// before it is first shown: the menu bar's overflow arrows are drawn here, and
// the group-box frame is read as the PNG it is. The toolkit reads such files
// by name with format detection, which loads every image-format plugin it has,
// some twenty libraries, on every start.
class DrawnIconStyle : public QProxyStyle {
public:
    // Without a base, the toolkit's default style (or the one the user chose).
    explicit DrawnIconStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QPixmap groupBoxFrame_;
};

}  // namespace tl
