/*
 * Edits text only, by naming the section for the shared key-file routine; file access stays with
 * the caller.
 */
#include "resources/MimeAppsList.h"

#include "core/KeyFileText.h"

namespace tl {

std::string withDefaultApplication(const std::string& text, const std::string& mimeType,
                                   const std::string& desktopId) {
    return withKeyFileValue(text, "Default Applications", mimeType, desktopId);
}

}  // namespace tl
