#pragma once
#include <string>

namespace tl {

class Editor;

// "Extract Icon from a file": the document becomes the 32 x 32 icon the
// desktop shows for any file.
class ExtractIcon {
public:
    static constexpr const char* Filter = "All Files (*.*)|*.*";
    static constexpr int IconSize = 32;

    explicit ExtractIcon(Editor& editor) : editor_(editor) {}

    void mnuExtract_Click();
    void EXTRACT_FILE(const std::string& name);

private:
    Editor& editor_;
    // Set by the Extract command: the history starts anew with the file's icon.
    bool startNewHistory_ = false;
};

}  // namespace tl
