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

std::string unquoted(std::string_view text) {
    text = trimmed(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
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

// %name% replaced by its [Strings] value (again, for values that name
// others, a few levels deep); unknown names and directory ids (%10%) are left.
std::string resolved(std::string text, const Strings& strings) {
    for (int depth = 0; depth < 4; ++depth) {
        std::string out;
        bool changed = false;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t open = text.find('%', pos);
            const std::size_t close = open == std::string::npos ? open : text.find('%', open + 1);
            if (close == std::string::npos) {
                out += text.substr(pos);
                break;
            }
            const auto found = strings.find(lower(std::string_view(text).substr(open + 1, close - open - 1)));
            out += text.substr(pos, open - pos);
            if (found != strings.end()) {
                out += found->second;
                changed = true;
                pos = close + 1;
            } else {
                out += text.substr(open, close - open);
                pos = close;
            }
        }
        text = std::move(out);
        if (!changed) break;
    }
    return text;
}

// The file name at the end of a path as a scheme stores it ("%10%\Cursors\x.cur" -> "x.cur").
std::string fileNameOf(std::string_view path) {
    path = trimmed(path);
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    if (path.size() >= 2 && path.front() == '%' && path.back() == '%') return {};  // a bare directory id
    return std::string(trimmed(path));
}

// The registry value names of the roles, in role order.
constexpr std::array<std::string_view, 17> RegistryNames = {
    "arrow", "help", "appstarting", "wait", "crosshair", "ibeam", "nwpen", "no", "sizens",
    "sizewe", "sizenwse", "sizenesw", "sizeall", "uparrow", "hand", "pin", "person"};

}  // namespace

CursorPackInf parseCursorPackInf(std::string_view text) {
    // Two passes: [Strings] may come after the lines that use it.
    std::vector<std::pair<std::string, std::string>> lines;  // lower-cased section, line
    std::string section;
    Strings strings;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = trimmed(withoutComment(text.substr(pos, end - pos)));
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
    std::map<std::string, std::string> byValue;  // per-role registry values
    for (const auto& [sectionName, line] : lines) {
        const std::vector<std::string> f = fields(line);
        if (f.size() < 5 || lower(f[0]).rfind("hk", 0) != 0) continue;
        const std::string key = lower(resolved(f[1], strings));
        if (key.find("control panel\\cursors\\schemes") != std::string::npos) {
            if (inf.schemeName.empty()) inf.schemeName = resolved(f[2], strings);
            // The list is one quoted field; its commas are the roles' separators.
            const std::vector<std::string> files = fields(resolved(f[4], strings));
            for (std::size_t i = 0; i < files.size() && i < CursorRoles.size(); ++i)
                if (std::string name = fileNameOf(files[i]); !name.empty()) inf.files[std::string(CursorRoles[i])] = name;
        } else if (key.find("control panel\\cursors") != std::string::npos) {
            const std::string value = lower(resolved(f[2], strings));
            const auto role = std::find(RegistryNames.begin(), RegistryNames.end(), value);
            if (role != RegistryNames.end())
                if (std::string name = fileNameOf(resolved(f[4], strings)); !name.empty())
                    byValue[std::string(CursorRoles[static_cast<std::size_t>(role - RegistryNames.begin())])] = name;
        }
    }
    for (auto& [role, name] : byValue) inf.files.emplace(role, name);
    for (std::string_view role : CursorRoles)
        if (const auto s = strings.find(std::string(role)); s != strings.end() && !inf.files.count(std::string(role)))
            if (std::string name = fileNameOf(s->second); name.find('.') != std::string::npos) inf.files[std::string(role)] = name;
    if (inf.schemeName.empty())
        if (const auto s = strings.find("scheme_name"); s != strings.end()) inf.schemeName = s->second;
    return inf;
}

}  // namespace tl
