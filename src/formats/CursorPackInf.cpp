#include "formats/CursorPackInf.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tl {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A value without its quotes; a value cut short by a control character
// keeps no stray opening quote.
std::string unquoted(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    }
    return std::string(text);
}

// A control character (NUL, a line break inside a line, escape...) ends the
// line it is in: no value carries one on into a name or a path.
std::string_view untilControl(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return line.substr(0, i);
    }
    return line;
}

// The comma-separated fields of a line; commas inside quotes belong to the field.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    for (std::string& f : out) f = unquoted(f);
    return out;
}

// A line without its comment (a ';' outside quotes starts one).
std::string_view withoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

using Strings = std::map<std::string, std::string>;  // lower-cased name -> value

// %name% replaced by its [Strings] value, again for values that name
// others. A value is refused when it expands past MaxValueBytes, names
// variables more than MaxLevels deep (or itself), or when the file's values
// together expand past MaxExpandedBytes, so a small file cannot make the
// reader take gigabytes or minutes. Unknown names and directory ids (%10%) are left.
class Resolver {
public:
    static constexpr std::size_t MaxValueBytes = 64 * 1024;
    static constexpr std::size_t MaxExpandedBytes = 4 * 1024 * 1024;
    static constexpr int MaxLevels = 4;

    explicit Resolver(const Strings& strings) : strings_(strings) {}

    std::string operator()(std::string text) {
        if (!error.empty()) return {};
        for (int level = 0; level <= MaxLevels; ++level) {
            bool changed = false;
            std::string out = onePass(text, changed);
            if (!error.empty()) return {};
            if (!changed) return text;
            if (level == MaxLevels) {
                error = "a value of the .inf names its variables more than " + std::to_string(MaxLevels) +
                        " levels deep";
                return {};
            }
            expanded_ += out.size();
            if (expanded_ > MaxExpandedBytes) {
                error = "the values of the .inf expand past " + std::to_string(MaxExpandedBytes >> 20) + " MB together";
                return {};
            }
            text = std::move(out);
        }
        return text;
    }

    std::string error;

private:
    std::string onePass(const std::string& text, bool& changed) {
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t open = text.find('%', pos);
            const std::size_t close = open == std::string::npos ? open : text.find('%', open + 1);
            if (close == std::string::npos) {
                out.append(text, pos);
                break;
            }
            const auto found = strings_.find(lower(std::string_view(text).substr(open + 1, close - open - 1)));
            out.append(text, pos, open - pos);
            if (found != strings_.end()) {
                out += found->second;
                changed = true;
                pos = close + 1;
            } else {
                out.append(text, open, close - open);
                pos = close;
            }
            if (out.size() > MaxValueBytes) {
                error = "a value of the .inf expands past " + std::to_string(MaxValueBytes / 1024) + " KB";
                return {};
            }
        }
        return out;
    }

    const Strings& strings_;
    std::size_t expanded_ = 0;
};

// The file name at the end of a path as a scheme stores it ("%10%\Cursors\x.cur" -> "x.cur").
std::string fileNameOf(std::string_view path) {
    path = trimmed(path);
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    if (path.size() >= 2 && path.front() == '%' && path.back() == '%') return {};  // a bare directory id
    path = trimmed(path);
    // A tab inside a name (the one control character a line keeps) names no file.
    if (path.find('\t') != std::string_view::npos) return {};
    return std::string(path);
}

// The registry value names of the roles, in role order.
constexpr std::array<std::string_view, 17> RegistryNames = {
    "arrow", "help", "appstarting", "wait", "crosshair", "ibeam", "nwpen", "no", "sizens",
    "sizewe", "sizenwse", "sizenesw", "sizeall", "uparrow", "hand", "pin", "person"};

}  // namespace

ReadResult<CursorPackInf> parseCursorPackInf(std::string_view text) {
    // Two passes: [Strings] may come after the lines that use it.
    std::vector<std::pair<std::string, std::string>> lines;  // lower-cased section, line
    std::string section;
    Strings strings;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = trimmed(withoutComment(untilControl(text.substr(pos, end - pos))));
        pos = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = lower(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        if (section == "strings") {
            const std::size_t eq = line.find('=');
            if (eq != std::string_view::npos) strings[lower(trimmed(line.substr(0, eq)))] = unquoted(line.substr(eq + 1));
            continue;
        }
        lines.emplace_back(section, std::string(line));
    }

    CursorPackInf inf;
    Resolver resolved(strings);
    std::map<std::string, std::string> byValue;  // per-role registry values
    for (const auto& [sectionName, line] : lines) {
        const std::vector<std::string> f = fields(line);
        if (f.size() < 5 || lower(f[0]).rfind("hk", 0) != 0) continue;
        const std::string key = lower(resolved(f[1]));
        if (key.find("control panel\\cursors\\schemes") != std::string::npos) {
            if (inf.schemeName.empty()) inf.schemeName = resolved(f[2]);
            // The list is one quoted field; its commas are the roles' separators.
            const std::vector<std::string> files = fields(resolved(f[4]));
            for (std::size_t i = 0; i < files.size() && i < CursorRoles.size(); ++i)
                if (std::string name = fileNameOf(files[i]); !name.empty()) inf.files[std::string(CursorRoles[i])] = name;
        } else if (key.find("control panel\\cursors") != std::string::npos) {
            const std::string value = lower(resolved(f[2]));
            const auto role = std::find(RegistryNames.begin(), RegistryNames.end(), value);
            if (role != RegistryNames.end())
                if (std::string name = fileNameOf(resolved(f[4])); !name.empty())
                    byValue[std::string(CursorRoles[static_cast<std::size_t>(role - RegistryNames.begin())])] = name;
        }
    }
    if (!resolved.error.empty()) return ReadResult<CursorPackInf>::failure(resolved.error);
    for (auto& [role, name] : byValue) inf.files.emplace(role, name);
    for (std::string_view role : CursorRoles)
        if (const auto s = strings.find(std::string(role)); s != strings.end() && !inf.files.count(std::string(role)))
            if (std::string name = fileNameOf(s->second); name.find('.') != std::string::npos) inf.files[std::string(role)] = name;
    if (inf.schemeName.empty())
        if (const auto s = strings.find("scheme_name"); s != strings.end()) inf.schemeName = s->second;
    return ReadResult<CursorPackInf>::success(std::move(inf));
}

}  // namespace tl
