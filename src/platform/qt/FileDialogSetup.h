#pragma once
#include <QFileDialog>
#include <QStringList>

#include "platform/Platform.h"

namespace tl {

// "Icons (*.ico)|*.ico|All Files (*.*)|*.*" -> Qt's "Icons (*.ico)",
// "All Files (*)": each pair's own patterns, so the shown description and
// the matching agree, and "*.*" (every file where names have extensions)
// becomes "*" (every file here, with a dot in its name or not).
QStringList qtFilters(const std::string& filter);

// Sets up a file dialog for a request: its mode, filters, start folder and
// name. Extension patterns match in any letter case ("*.ico" shows
// LOGO.ICO). Returns the filters in the request's order.
QStringList setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save);

}  // namespace tl
