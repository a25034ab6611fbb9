#include "windows/main/ReadoutFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTextDocument>

namespace tl {

namespace {

constexpr double SmallestPointSize = 5.0;
constexpr double PointStep = 0.5;

// The largest font, from the widget's usual one down, for which `fits` holds.
template <typename Fits>
QFont fittingFont(const QWidget* widget, Fits fits) {
    // The usual font is the one the widget would inherit from its window.
    const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
    QFont font = parent ? parent->font() : QApplication::font(widget);
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    while (!fits(QFontMetrics(font)) && size - PointStep >= SmallestPointSize) {
        size -= PointStep;
        font.setPointSizeF(size);
    }
    return font;
}

}  // namespace

void fitReadout(QLineEdit* box) {
    const int room = box->contentsRect().width() - 4;  // the line edit's own inner margin
    const QString text = box->text();
    const QFont font = fittingFont(box, [&](const QFontMetrics& fm) { return fm.horizontalAdvance(text) <= room; });
    if (box->font() != font) box->setFont(font);
}

void fitReadout(QPlainTextEdit* box) {
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->document()->setDocumentMargin(2);
    const int margin = static_cast<int>(2 * box->document()->documentMargin());
    const int width = box->viewport()->width() - margin;
    const int height = box->viewport()->height() - margin;
    const QStringList lines = box->toPlainText().split('\n');
    const QFont font = fittingFont(box, [&](const QFontMetrics& fm) {
        for (const QString& line : lines)
            if (fm.horizontalAdvance(line) > width) return false;
        return lines.size() * fm.lineSpacing() <= height + fm.leading();
    });
    if (box->font() != font) box->setFont(font);
}

}  // namespace tl
