#pragma once
#include <QRect>

class QLabel;
class QPushButton;
class QWidget;

namespace tl {

// Controls of the animated-cursor windows, laid out at fixed places and
// named so that the language packs find them. Their buttons never become
// the default button when they take the focus.
QPushButton* placedButton(QWidget* parent, const char* name, const char* caption, QRect place);
QLabel* placedLabel(QWidget* parent, const char* name, const char* caption, QRect place);

}  // namespace tl
