#pragma once
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace tl {

class IniFile;

// One named button of the skin: the area that holds it ("ToolBar" or
// "ToolBox"), its picture, its place in the area (twips) and the key of its
// tooltip in the language pack.
struct SkinButtonSpec {
    std::string name;
    std::string area;
    std::string picture;
    TwipRect place;
    std::string tipKey;
};

// The skin file `skin.ini`: an ini file whose [ToolBar] and [ToolBox]
// sections name the buttons ("Name=picture, left, top, width, height, tip
// key", the picture relative to the skin file's folder), whose [Skin] section
// gives the font ("Font" families separated by "|", "FontSize" in points),
// and whose [StyleSheet] section is a Qt style sheet for the style classes.
class SkinFile {
public:
    static constexpr const char* ToolBar = "ToolBar";
    static constexpr const char* ToolBox = "ToolBox";

    // A missing or unreadable file gives a skin with `found` false.
    static SkinFile load(const std::string& path);
    // The same for a skin file already read; pictures are named relative to `folder`.
    static SkinFile parse(const IniFile& ini, const std::string& folder);

    bool found = false;
    std::vector<SkinButtonSpec> buttons;
    std::string styleSheet;
    std::vector<std::string> fontFamilies;
    double fontPointSize = 0;

    const SkinButtonSpec* button(const std::string& name) const;
    // The names the skin cannot show: not listed, or listed without a
    // readable picture. An empty result means the skin is complete.
    std::vector<std::string> missing(const std::vector<std::string>& names) const;
};

}  // namespace tl
