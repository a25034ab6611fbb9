#include "resources/MimeAppsList.h"

#include <vector>

namespace tl {

namespace {

constexpr const char* DefaultsSection = "[Default Applications]";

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

}  // namespace

std::string withDefaultApplication(const std::string& text, const std::string& mimeType,
                                   const std::string& desktopId) {
    const std::string entry = mimeType + "=" + desktopId;
    std::vector<std::string> out;
    bool inDefaults = false;
    int defaultsSections = 0;                  // [Default Applications] sections met so far
    size_t endOfDefaults = std::string::npos;  // in `out`, just after the first such section's last line
    bool written = false;
    for (const std::string& line : linesOf(text)) {
        const std::string t = trimmed(line);
        if (!t.empty() && t.front() == '[') {
            inDefaults = t == DefaultsSection;
            if (inDefaults) ++defaultsSections;
        } else if (inDefaults && keyOf(line) == mimeType) {
            // The first line of the type takes the new value in its place; a
            // repeated one would override it, so it goes.
            if (!written) out.push_back(entry);
            written = true;
            continue;
        }
        out.push_back(line);
        if (inDefaults && defaultsSections == 1 && !t.empty()) endOfDefaults = out.size();
    }
    if (!written) {
        if (endOfDefaults != std::string::npos) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(endOfDefaults), entry);
        } else {
            if (!out.empty() && !trimmed(out.back()).empty()) out.emplace_back();
            out.emplace_back(DefaultsSection);
            out.push_back(entry);
        }
    }
    std::string result;
    for (const std::string& line : out) result += line + "\n";
    return result;
}

}  // namespace tl
