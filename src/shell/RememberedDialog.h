#pragma once
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "resources/MessageTable.h"

namespace tl {

// A file dialog that starts in the folder and filter remembered under two
// "ComDiaSettings" keys, and remembers the choice (the folder up to and
// including its last "/", and the filter index). Nothing when cancelled.
std::optional<FileChoice> askWithRememberedFolder(Platform& platform, FileDialogRequest request, bool save,
                                                  const std::string& dirKey, const std::string& indexKey);

// The same for a save dialog that adds the filter's extension and asks
// before replacing a file (askSaveFile).
std::optional<FileChoice> askSaveWithRememberedFolder(Platform& platform, const MessageTable& messages,
                                                      FileDialogRequest request, const std::string& dirKey,
                                                      const std::string& indexKey);

}  // namespace tl
