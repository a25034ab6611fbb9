#include "formats/CursorThemeUse.h"

#include "core/KeyFileText.h"
#include "formats/CursorTheme.h"
#include "formats/SafeFile.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

// The largest key file read and written again; the desktop's are a few lines.
constexpr std::size_t MaxKeyFileBytes = 1u << 20;

const std::vector<std::string> GnomeKey = {"org.gnome.desktop.interface", "cursor-theme"};

fs::path defaultIndex(const ThemeUsePlaces& places) { return places.home / ".icons/default/index.theme"; }
fs::path kdeFile(const ThemeUsePlaces& places) { return places.configFolder / "kcminputrc"; }

bool isLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

std::optional<std::string> readKeyFile(const fs::path& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (FileStatus failed = readWholeFile(file.string(), bytes, MaxKeyFileBytes)) {
        error = file.string() + ": " + failed->reason;
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

// `key` of `section` in `file` set to `theme`, the file made when absent;
// the reason when it could not be set. A link (to another theme's
// index.theme, or a file kept elsewhere) is not written through.
std::string setKey(const fs::path& file, const std::string& section, const std::string& key, const std::string& theme) {
    std::error_code ec;
    if (isLink(file)) return file.string() + ": a link; it is left as it is";
    std::string text;
    if (fs::exists(fs::symlink_status(file, ec))) {
        std::string error;
        const std::optional<std::string> read = readKeyFile(file, error);
        if (!read) return error;
        text = *read;
    } else {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return file.parent_path().string() + ": " + ec.message();
    }
    const std::string edited = withKeyFileValue(text, section, key, theme);
    if (FileStatus failed = writeFileSafely(file.string(), std::vector<uint8_t>(edited.begin(), edited.end())))
        return file.string() + ": " + failed->reason;
    return {};
}

std::optional<std::string> keyIn(const fs::path& file, const std::string& section, const std::string& key) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::string error;
    const std::optional<std::string> text = readKeyFile(file, error);
    return text ? keyFileValue(*text, section, key) : std::nullopt;
}

// gsettings prints a string as a quoted GVariant: 'name'.
std::string unquotedSetting(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

std::string placeName(ThemePlace place) {
    switch (place) {
    case ThemePlace::Default: return "~/.icons/default/index.theme";
    case ThemePlace::Gnome: return "GNOME (org.gnome.desktop.interface cursor-theme)";
    case ThemePlace::Kde: return "KDE (kcminputrc)";
    }
    return {};
}

std::vector<ThemeInPlace> cursorThemesInUse(const ThemeUsePlaces& places, const ToolOutput& tool) {
    std::vector<ThemeInPlace> found;
    const auto add = [&](ThemePlace place, const std::optional<std::string>& theme) {
        if (theme && !theme->empty()) found.push_back({place, *theme});
    };
    add(ThemePlace::Default, keyIn(defaultIndex(places), "Icon Theme", "Inherits"));
    std::vector<std::string> get = {"get"};
    get.insert(get.end(), GnomeKey.begin(), GnomeKey.end());
    if (const std::optional<std::string> gnome = tool("gsettings", get)) add(ThemePlace::Gnome, unquotedSetting(*gnome));
    add(ThemePlace::Kde, keyIn(kdeFile(places), "Mouse", "cursorTheme"));
    return found;
}

std::string cursorThemeInUse(const ThemeUsePlaces& places, const ToolOutput& tool) {
    return themeUserSees(cursorThemesInUse(places, tool));
}

std::string themeUserSees(const std::vector<ThemeInPlace>& found) {
    for (ThemePlace place : {ThemePlace::Gnome, ThemePlace::Kde, ThemePlace::Default})
        for (const ThemeInPlace& in : found)
            if (in.place == place) return in.theme;
    return {};
}

ThemeUse useCursorThemes(const std::vector<ThemeInPlace>& themes, const std::string& otherwise,
                         const ThemeUsePlaces& places, const ToolOutput& tool) {
    ThemeUse use;
    // The theme `place` is to name; empty to leave it alone.
    const auto themeFor = [&](ThemePlace place) {
        for (const ThemeInPlace& in : themes)
            if (in.place == place) return in.theme;
        return otherwise;
    };
    // Sets `place` to its theme, which must be a theme folder's name (a
    // name read from the desktop's files is checked like any other).
    const auto set = [&](ThemePlace place, const std::function<std::string(const std::string&)>& setting) {
        const std::string theme = themeFor(place);
        if (theme.empty()) return;
        const std::string failed =
            themeFolderName(theme) != theme ? theme + ": not the name of a theme's folder" : setting(theme);
        if (failed.empty())
            use.set.push_back(place);
        else
            use.failures.push_back(placeName(place) + ": " + failed);
    };
    // ~/.icons/default as a link is another theme's folder: its index.theme is not ours to change.
    const fs::path index = defaultIndex(places);
    set(ThemePlace::Default, [&](const std::string& theme) {
        return isLink(index.parent_path()) ? index.parent_path().string() + ": a link to another theme; it is left as it is"
                                           : setKey(index, "Icon Theme", "Inherits", theme);
    });
    // GNOME's settings are there when gsettings can read the key.
    std::vector<std::string> get = {"get"};
    get.insert(get.end(), GnomeKey.begin(), GnomeKey.end());
    if (tool("gsettings", get)) {
        set(ThemePlace::Gnome, [&](const std::string& theme) {
            std::vector<std::string> arguments = {"set"};
            arguments.insert(arguments.end(), GnomeKey.begin(), GnomeKey.end());
            arguments.push_back("'" + theme + "'");  // a GVariant string; the name holds no quote
            return tool("gsettings", arguments) ? std::string() : std::string("gsettings could not set it");
        });
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(kdeFile(places), ec)))
        set(ThemePlace::Kde, [&](const std::string& theme) { return setKey(kdeFile(places), "Mouse", "cursorTheme", theme); });
    return use;
}

ThemeUse useCursorTheme(const std::string& theme, const ThemeUsePlaces& places, const ToolOutput& tool) {
    if (theme.empty() || themeFolderName(theme) != theme) return {{}, {theme + ": not the name of a theme's folder"}};
    return useCursorThemes({}, theme, places, tool);
}

}  // namespace tl
