#pragma once
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tl {

// Read-outs keep the size the window's layout gives them; a text longer
// than its box (a long value, a pack with longer words) is shown whole in a
// smaller font instead of being cut. The font goes back to the usual size
// when the text fits again.
void fitReadout(QLineEdit* box);
void fitReadout(QPlainTextEdit* box);

}  // namespace tl
