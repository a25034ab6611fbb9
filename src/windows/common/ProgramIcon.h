#pragma once
#include <QIcon>

namespace tl {

// The program's own icon at every size it is drawn at, for its windows.
QIcon programIcon();

}  // namespace tl
