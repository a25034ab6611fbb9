#include "platform/qt/FileDialogSetup.h"

namespace tl {

QStringList qtFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const int paren = description.indexOf('(');
        if (paren >= 0) description = description.left(paren).trimmed();
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == "*.*") p = "*";
        out << QString("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out;
}

QStringList setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& r, bool save) {
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program adds the filter's extension to a typed name and asks before
    // replacing the file of the resulting name (files/SaveDialog.h); asking
    // here too would ask about a name that is not the one written.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Name patterns without regard to case: files from other systems are
    // often named in capitals.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    const QStringList filters = qtFilters(r.filter);
    dialog.setNameFilters(filters);
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
    if (!r.initialDir.empty()) dialog.setDirectory(QString::fromStdString(r.initialDir));
    if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
    return filters;
}

}  // namespace tl
