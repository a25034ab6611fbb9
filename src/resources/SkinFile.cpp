/*
 * Turns a skin's ini file into a list of placed buttons, a style sheet and font settings. Loading
 * reads the file and passes it to parse together with its folder, which picture paths are built
 * on. Button lines that cannot be used are dropped silently, so a skin can be found and still be
 * incomplete; missing reveals that by checking names and picture files.
 */
#include "resources/SkinFile.h"

#include <filesystem>
#include <system_error>

#include "core/VbMath.h"
#include "core/VbText.h"
#include "resources/IniFile.h"

namespace tl {

namespace {

// A million twips is some 66,000 pixels: more than any screen.
constexpr int MaxTwips = 1000000;

// May leave `out` partly filled when it returns false, so the caller must discard it then.
bool readButton(const std::string& folder, const std::string& area, const std::string& name,
                const std::string& value, SkinButtonSpec& out) {
    const std::vector<std::string> f = splitTrimmed(value, ',');
    if (f.size() < 5 || f[0].empty()) return false;
    out.name = name;
    out.area = area;
    out.picture = folder + "/" + f[0];
    // Places beyond any screen are clamped (and truncated, as a text's number is).
    const auto twips = [](const std::string& text) {
        return clampedWhole(leadingNumber(text), -MaxTwips, MaxTwips, false);
    };
    out.place = TwipRect{twips(f[1]), twips(f[2]), twips(f[3]), twips(f[4])};
    // The tip key is optional: "Open=open.bmp,0,0,300,300" has five fields, so its tooltip is
    // looked up as "Open".
    out.tipKey = f.size() > 5 && !f[5].empty() ? f[5] : name;
    return out.place.width > 0 && out.place.height > 0;
}

}  // namespace

SkinFile SkinFile::load(const std::string& path) {
    return parse(IniFile::fromFile(path), std::filesystem::path(path).parent_path().string());
}

SkinFile SkinFile::parse(const IniFile& ini, const std::string& folder) {
    SkinFile skin;
    // A file that exists but has no section header also counts as not found.
    if (ini.empty()) return skin;
    skin.found = true;
    for (const char* area : {ToolBar, ToolBox}) {
        for (const std::string& name : ini.keys(area)) {
            SkinButtonSpec button;
            // The name is checked across both areas, so one already taken from the tool bar is
            // skipped in the tool box. This check respects case, although ini.get does not.
            if (skin.button(name) == nullptr && readButton(folder, area, name, ini.get(area, name), button))
                skin.buttons.push_back(std::move(button));
        }
    }
    for (const std::string& line : ini.rawLines("StyleSheet")) {
        const size_t first = line.find_first_not_of(" \t");
        // Comment lines are left out because ";" has a meaning of its own in a style sheet; blank
        // lines stay.
        if (first != std::string::npos && line[first] == ';') continue;
        skin.styleSheet += line + "\n";
    }
    for (const std::string& family : splitTrimmed(ini.get("Skin", "Font"), '|'))
        if (!family.empty()) skin.fontFamilies.push_back(family);
    skin.fontPointSize = leadingNumber(ini.get("Skin", "FontSize"));
    return skin;
}

const SkinButtonSpec* SkinFile::button(const std::string& name) const {
    for (const SkinButtonSpec& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

std::vector<std::string> SkinFile::missing(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        const SkinButtonSpec* b = button(name);
        std::error_code ec;
        // Looks at the disk on each call and tests only for a regular file, not whether the
        // picture can be decoded.
        if (!b || !std::filesystem::is_regular_file(b->picture, ec)) out.push_back(name);
    }
    return out;
}

}  // namespace tl
