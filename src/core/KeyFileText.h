#pragma once
#include <optional>
#include <string>

namespace tl {

// The text of the desktop's key files (mimeapps.list, index.theme,
// kcminputrc and their kind: "[Section]" lines and "Key=Value" lines),
// edited line by line so that what others wrote stays as it was.

// The value of `key`'s first line in `section` ("Icon Theme", without the
// brackets), spaces around it dropped; none when the section has no such key.
std::optional<std::string> keyFileValue(const std::string& text, const std::string& section, const std::string& key);

// `text` with `key` set to `value` in `section`: the key's first line in
// the section takes the new value (a repeated one, which would override it,
// is dropped), else the key is added at the end of the first such section,
// which is added at the end when missing. Every other line stays
// exactly as it was; the text ends with a line break.
std::string withKeyFileValue(const std::string& text, const std::string& section, const std::string& key,
                             const std::string& value);

}  // namespace tl
