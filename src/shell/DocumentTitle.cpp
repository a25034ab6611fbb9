#include "shell/DocumentTitle.h"

#include "core/PathNames.h"

namespace tl {

void DocumentTitle::nameDocumentAfter(const std::string& file) {
    lblPath = (file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string()) + ".ico";
    showDocumentName();
}

void DocumentTitle::nameCursorAfter(const std::string& file) {
    lblPath = file;
    showDocumentName();
}

void DocumentTitle::showDocumentName() {
    caption = N4P(lblPath) + " - Quor Glimmerpane";
    txtTitle = N4P(lblPath);
}

}  // namespace tl
