#pragma once
#include <string>

namespace tl {

class EditorServices;
class FileCommands;
struct DocumentTitle;
class History;
class Tools;

// "Extract Icon from a file": the document becomes the 32 x 32 icon the
// desktop shows for any file.
class ExtractIcon {
public:
    static constexpr const char* Filter = "All Files (*.*)|*.*";
    static constexpr int IconSize = 32;

    ExtractIcon(EditorServices& services, FileCommands& files, DocumentTitle& title, History& history, Tools& tools) : services_(services), files_(files), title_(title), history_(history), tools_(tools) {}

    void extractIcon();
    // The icon the desktop shows for `name` becomes the document, with a history of its own.
    void EXTRACT_FILE(const std::string& name);

private:
    EditorServices& services_;
    FileCommands& files_;
    DocumentTitle& title_;
    History& history_;
    Tools& tools_;
};

}  // namespace tl
