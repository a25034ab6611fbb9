/*
 * Reads and sets single values in sectioned key=value text held in memory. Both public functions
 * split the text into lines and walk them once, tracking whether the current line lies in the
 * wanted section. Lines are compared in trimmed form but written back untrimmed, which is how
 * foreign spacing survives an edit.
 */
#include "core/KeyFileText.h"

#include <vector>

namespace tl {

namespace {

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The key of a "key=value" line, or empty for a line without "=".
std::string keyOf(const std::string& line) {
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : trimmed(line.substr(0, eq));
}

// A final line break does not yield an extra empty line, so adding "\n" to each line later gives
// back the same number of lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isSectionLine(const std::string& trimmedLine) { return !trimmedLine.empty() && trimmedLine.front() == '['; }

}  // namespace

std::optional<std::string> keyFileValue(const std::string& text, const std::string& section, const std::string& key) {
    const std::string header = "[" + section + "]";
    bool inSection = false;
    for (const std::string& line : linesOf(text)) {
        const std::string t = trimmed(line);
        if (isSectionLine(t)) {
            // The header must match exactly, case included; any other section line ends the
            // section.
            inSection = t == header;
            continue;
        }
        // Only the first "=" separates, so "a=b=c" gives the value "b=c".
        if (inSection && keyOf(line) == key) return trimmed(line.substr(line.find('=') + 1));
    }
    return std::nullopt;
}

std::string withKeyFileValue(const std::string& text, const std::string& section, const std::string& key,
                             const std::string& value) {
    const std::string header = "[" + section + "]";
    const std::string entry = key + "=" + value;
    std::vector<std::string> out;
    bool inSection = false;
    // Sections of the same name are searched for the key as one, but a new key goes into the first
    // of them.
    int sections = 0;                          // sections of that name met so far
    size_t endOfSection = std::string::npos;   // in `out`, just after the first such section's last line
    bool written = false;
    for (const std::string& line : linesOf(text)) {
        const std::string t = trimmed(line);
        if (isSectionLine(t)) {
            inSection = t == header;
            if (inSection) ++sections;
        } else if (inSection && keyOf(line) == key) {
            // The first line of the key takes the new value in its place; a
            // repeated one would override it, so it goes.
            if (!written) out.push_back(entry);
            written = true;
            continue;
        }
        out.push_back(line);
        // Blank lines do not move the mark, so a new key lands before the gap that separates
        // sections. Adding y=2 to "[A]", "x=1", "", "[B]" leaves the mark at 2 and puts the entry
        // right after "x=1".
        if (inSection && sections == 1 && !t.empty()) endOfSection = out.size();
    }
    if (!written) {
        if (endOfSection != std::string::npos) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(endOfSection), entry);
        } else {
            // A blank line sets the new section apart, unless the text is empty or already ends
            // with one.
            if (!out.empty() && !trimmed(out.back()).empty()) out.emplace_back();
            out.push_back(header);
            out.push_back(entry);
        }
    }
    std::string result;
    for (const std::string& line : out) result += line + "\n";
    return result;
}

}  // namespace tl
