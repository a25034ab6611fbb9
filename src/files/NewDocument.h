#pragma once

namespace tl {

class EditorServices;
class FileCommands;
struct DocumentTitle;
class History;
class Tools;

// The New command: an empty, untitled document of the current size.
class NewDocument {
public:
    NewDocument(EditorServices& services, FileCommands& files, DocumentTitle& title, History& history, Tools& tools) : services_(services), files_(files), title_(title), history_(history), tools_(tools) {}
    void create();

private:
    EditorServices& services_;
    FileCommands& files_;
    DocumentTitle& title_;
    History& history_;
    Tools& tools_;
};

}  // namespace tl
