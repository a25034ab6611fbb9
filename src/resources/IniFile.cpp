/*
 * Parses ini text in one pass into a list of sections, each keeping both its parsed entries and
 * its raw lines, and answers lookups from that list by linear search. Reading a file only collects
 * its bytes; the text parser does the rest. Repeated sections and keys are stored in order, not
 * merged, and lookups stop at the first match, which is what makes the first one win.
 */
#include "resources/IniFile.h"

#include <fstream>
#include <sstream>

namespace tl {

namespace {

// Folds only A to Z, so bytes of non-ASCII letters must match exactly and the locale has no
// influence.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view unquoted(std::string_view v) {
    // The length check keeps a lone quote as it is, since its front and back are the same
    // character.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::string cutToCharacters(std::string_view text, size_t count) {
    size_t chars = 0, i = 0;
    while (i < text.size() && chars < count) {
        // The first byte is stepped over whatever it is, so even a stray continuation byte moves
        // the loop on. "é1" cut to 1 keeps both bytes of "é".
        ++i;
        // Continuation bytes belong to the character before them.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++chars;
    }
    return std::string(text.substr(0, i));
}

IniFile IniFile::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    return fromText(content.str());
}

IniFile IniFile::fromText(std::string_view text) {
    IniFile ini;
    // A byte order mark left in place would stand before the first "[" and hide that section
    // header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = trimmed(raw);

        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            // Without a "]" the rest of the line is the name; text after a "]" is ignored, so "[
            // Skin ]x" gives "Skin".
            const std::string_view name = trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos
                                                                                                   : close - 1));
            ini.sections_.push_back(Section{std::string(name), {}, {}});
            // Taken anew after each push_back, because growing the vector may move the sections
            // and leave an older pointer dangling.
            current = &ini.sections_.back();
            continue;
        }
        if (!current) continue;
        // Stored before the filters below, so rawLines also gives comments and lines without "=",
        // with their indentation.
        current->lines.emplace_back(raw);
        if (line.empty() || line.front() == ';') continue;
        // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, eq));
        if (key.empty()) continue;
        const std::string_view value = unquoted(trimmed(line.substr(eq + 1)));
        current->entries.push_back(Entry{std::string(key), cutToCharacters(value, MaxValueLength)});
    }
    return ini;
}

const IniFile::Section* IniFile::find(std::string_view section) const {
    for (const Section& s : sections_)
        if (sameName(s.name, section)) return &s;
    return nullptr;
}

// A key with an empty value counts as present, which get with an empty fallback cannot tell from a
// missing one.
bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (sameName(e.key, key)) return true;
    return false;
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (sameName(e.key, key)) return e.value;
    return cutToCharacters(fallback, MaxValueLength);
}

// A repeated key is listed each time it occurs, though get gives the first one's value for all of
// them.
std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries) out.push_back(e.key);
    return out;
}

std::vector<std::string> IniFile::rawLines(std::string_view section) const {
    if (const Section* s = find(section)) return s->lines;
    return {};
}

}  // namespace tl
