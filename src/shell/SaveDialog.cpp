#include "shell/SaveDialog.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "shell/EditorServices.h"
#include "core/PathNames.h"

namespace tl {

namespace {

// The "|"-separated fields of a dialog filter.
std::vector<std::string> filterFields(const std::string& filter) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        fields.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// The extension of a filter's first pattern: "*.ico;*.icon" -> ".ico";
// nothing for "*.*", "*" or a pattern with wild cards in its extension.
std::string firstExtension(const std::string& patterns) {
    const std::string first = patterns.substr(0, patterns.find(';'));
    if (first.rfind("*.", 0) != 0) return "";
    const std::string extension = first.substr(1);
    if (extension.size() < 2 || extension.find_first_of("*?[") != std::string::npos) return "";
    return extension;
}

// Qt's own wording, for a pack without the message.
constexpr const char* BuiltInReplaceText = "already exists. Do you want to replace it?";

}  // namespace

std::string withFilterExtension(const std::string& path, const std::string& filter, int index) {
    const std::vector<std::string> fields = filterFields(filter);
    const std::size_t at = 2 * static_cast<std::size_t>(index - 1) + 1;
    if (index < 1 || at >= fields.size()) return path;
    const std::string name = fileNamePart("/" + path);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + firstExtension(fields[at]);
}

std::optional<FileChoice> askSaveFile(Platform& platform, const MessageTable& messages, FileDialogRequest request) {
    for (;;) {
        std::optional<FileChoice> choice = platform.saveFileDialog(request);
        if (!choice || choice->path.empty()) return choice;
        choice->path = withFilterExtension(choice->path, request.filter, choice->filterIndex);
        std::error_code ec;
        if (!std::filesystem::exists(choice->path, ec)) return choice;
        std::string question = messages.message(ReplaceFileMessage);
        if (question.empty()) question = BuiltInReplaceText;
        if (platform.messageBox(fileNamePart("/" + choice->path) + " " + question, MsgButtons::YesNo, MsgIcon::Warning,
                                request.title.empty() ? EditorServices::ProductTitle : request.title) == MsgAnswer::Yes)
            return choice;
        // As a desktop dialog does: back to the dialog, at the name it would have written.
        const std::size_t slash = choice->path.find_last_of('/');
        request.initialDir = slash == std::string::npos ? std::string() : choice->path.substr(0, slash + 1);
        request.fileName = fileNamePart("/" + choice->path);
        request.filterIndex = choice->filterIndex;
    }
}

}  // namespace tl
