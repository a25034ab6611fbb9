#pragma once
#include <cstdint>
#include <string>

namespace tl {

// The Windows language id (primary language | sublanguage << 10) of a
// locale name such as "de_DE" or "pt_BR.UTF-8"; 0 (neutral) when unknown.
uint16_t windowsLanguageId(const std::string& localeName);

}  // namespace tl
