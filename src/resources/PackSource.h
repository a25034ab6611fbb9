#pragma once
#include <string>

#include "resources/IniFile.h"

namespace tl {

// Where the parts of the editor find the active language pack.
class PackSource {
public:
    virtual ~PackSource() = default;
    // The active pack, read now.
    virtual IniFile activePack() const = 0;
    // The active pack's name ("English", "Deutsch" ...).
    virtual const std::string& activeLanguageName() const = 0;
    // A skinned button's tooltip from the active pack's [ToolTips].
    virtual std::string LookUpToolTip(const std::string& buttonName) const = 0;
};

}  // namespace tl
