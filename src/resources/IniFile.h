#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// A read-only ini file with the rules of the classic private-profile reader:
// "[section]" lines open a section, "key=value" lines give its entries, and
// lines starting with ";" are comments. Section and key names match without
// regard to (ASCII) case; blanks around names and values are dropped, and a
// value wrapped in a pair of matching quotes loses them. The first section of
// a name and the first entry of a key win. A value is cut to 254 characters.
// Commas, backslashes and everything else in a value stay as written.
class IniFile {
public:
    static constexpr size_t MaxValueLength = 254;

    // The file's entries; a missing or unreadable file has none.
    static IniFile fromFile(const std::string& path);
    static IniFile fromText(std::string_view text);

    bool empty() const { return sections_.empty(); }
    bool hasKey(std::string_view section, std::string_view key) const;
    // The value of `key` in `section`, or `fallback` when there is none.
    std::string get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // The key names of a section, in file order.
    std::vector<std::string> keys(std::string_view section) const;
    // The section's lines as written (comments and blank lines included), for
    // sections that hold free text rather than entries.
    std::vector<std::string> rawLines(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::vector<std::string> lines;
    };
    const Section* find(std::string_view section) const;

    std::vector<Section> sections_;
};

// A value cut to at most `count` characters (UTF-8 sequences are kept whole).
std::string cutToCharacters(std::string_view text, size_t count);

}  // namespace tl
