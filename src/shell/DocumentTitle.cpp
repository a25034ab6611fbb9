/*
 * Stores the document's path first, then derives the caption and title strip from its file name
 * part.
 */
#include "shell/DocumentTitle.h"

#include "core/PathNames.h"

namespace tl {

void DocumentTitle::nameDocumentAfter(const std::string& file) {
    // "/p/a.png" becomes "/p/a.ico"; the size test keeps size() - 4 from wrapping below zero.
    lblPath = (file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string()) + ".ico";
    showDocumentName();
}

void DocumentTitle::nameCursorAfter(const std::string& file) {
    lblPath = file;
    showDocumentName();
}

void DocumentTitle::showDocumentName() {
    caption = fileNamePart(lblPath) + " - Quor Glimmerpane";
    txtTitle = fileNamePart(lblPath);
}

}  // namespace tl
