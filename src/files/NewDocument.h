#pragma once

namespace tl {

class Editor;

// The New command: an empty, untitled document of the current size.
class NewDocument {
public:
    explicit NewDocument(Editor& editor) : editor_(editor) {}
    void mnuNew_Click();

private:
    Editor& editor_;
};

}  // namespace tl
