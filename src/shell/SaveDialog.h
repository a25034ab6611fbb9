#pragma once
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "resources/MessageTable.h"

namespace tl {

// The message asking whether to replace a file ("already exists. Do you want
// to replace it?", after the file's name).
inline constexpr int ReplaceFileMessage = 45;

// `path` with the extension of filter `index` ("Icons (*.ico)|*.ico|...",
// counted from 1) when its file name has none (no "." in it), as save
// dialogs on this desktop add it: "favicon" under "*.ico" is "favicon.ico".
// A filter of every file ("*.*", "*") or an unknown index adds nothing.
std::string withFilterExtension(const std::string& path, const std::string& filter, int index);

// The save dialog: the chosen name gets its filter's extension
// (withFilterExtension), and a file of the resulting name is replaced only
// when the user agrees (message ReplaceFileMessage, Yes/No); No shows the
// dialog again at that name. Nothing when the dialog is cancelled.
std::optional<FileChoice> askSaveFile(Platform& platform, const MessageTable& messages, FileDialogRequest request);

}  // namespace tl
