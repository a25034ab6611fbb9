/*
 * Makes a button or label as a child of the given parent, which deletes it, so a returned pointer
 * is good only while that parent lives.
 */
#include "windows/cursors/PlacedControls.h"

#include <QLabel>
#include <QPushButton>

namespace tl {

QPushButton* placedButton(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

QLabel* placedLabel(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

}  // namespace tl
