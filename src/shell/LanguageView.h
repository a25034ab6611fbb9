#pragma once

namespace tl {

class IniFile;

// The window's texts from the language packs. The Qt window implements it;
// tests use the do-nothing default or record the calls.
class LanguageView {
public:
    virtual ~LanguageView() = default;
    // Sets the captions and texts of the window's controls from a language pack.
    virtual void applyLanguage(const IniFile& /*pack*/) {}
    // The language list changed (its items or the selected one).
    virtual void languageListChanged() {}
};

}  // namespace tl
