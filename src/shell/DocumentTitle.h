#pragma once
#include <string>

namespace tl {

// The main window's texts that name the document: the caption, the title
// strip and the document's path (the hidden label lblPath).
struct DocumentTitle {
    static constexpr const char* ProductTitle = "Tesselink";

    std::string caption = ProductTitle;  // MainWindow's caption
    std::string txtTitle;                // the title strip
    std::string lblPath;                 // the document's path

    // Names the document after a file: its path with ".ico" in place of the
    // last four characters, in the caption and the title strip.
    void nameDocumentAfter(const std::string& file);
    // Names the document after a cursor file: its own path, so that Save
    // writes a cursor there again rather than an icon beside it.
    void nameCursorAfter(const std::string& file);
    // The caption and the title strip for the document's path `lblPath`.
    void showDocumentName();
};

}  // namespace tl
