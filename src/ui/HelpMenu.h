#pragma once
#include <string>

namespace tl {

class EditorServices;
class PackSource;

// The about box's texts when it loads, from the program's version data.
struct AboutTexts {
    std::string Label1;  // "Version 3.0"
    std::string Label2;  // the product name
    std::string Label3;  // the comments
};
AboutTexts aboutBoxTexts();

// The Help menu: the help document and the about box.
class HelpMenu {
public:
    HelpMenu(EditorServices& services, const PackSource& packs) : services_(services), packs_(packs) {}

    // The help document in the active pack's language, "help.<pack>.html"
    // in the data folder, when one ships; else the English "help.html";
    // empty when there is none.
    std::string helpDocument() const;

    // "Contents" (F1, and the toolbar's "Help"): shows the help document in
    // the help window, maximized. Without a document nothing is shown.
    void showHelp();
    // "About": shows the about box modally.
    void showAbout();

private:
    EditorServices& services_;
    const PackSource& packs_;
};

}  // namespace tl
