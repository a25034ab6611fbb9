/*
 * Small text helpers that share no state, so calls need no order. lowerTail and upperTail cut off
 * the end of a path and hand it to lowered and uppered; the others walk their text from left to
 * right and build the result as they go.
 */
#include "core/VbText.h"

#include <algorithm>
#include <cctype>

namespace tl {

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') sign = -1.0;
        ++i;
    }
    double value = 0.0;
    // Stops at the first character that is no digit: "42px" goes 4, then 4 * 10 + 2, and gives 42.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10.0 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10.0)
            value += (text[i] - '0') * scale;
    }
    return sign * value;
}

std::string lowered(std::string text) {
    // Taken as unsigned char because a negative value other than EOF is undefined for tolower.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string uppered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string lowerTail(const std::string& path, size_t n) {
    // The size test keeps the subtraction from wrapping; a path of n characters or fewer is taken
    // whole.
    return lowered(path.size() > n ? path.substr(path.size() - n) : path);
}

std::string upperTail(const std::string& path, size_t n) {
    return uppered(path.size() > n ? path.substr(path.size() - n) : path);
}

std::string filledIn(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "%1" gives n = 0. A character below '1' wraps to a huge n and a last '%' gets
        // values.size(), so "%0" and a trailing '%' are copied as they stand.
        const std::size_t n = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            out += values[n];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::vector<std::string> splitTrimmed(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        const std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const std::size_t first = part.find_first_not_of(" \t");
        const std::size_t last = part.find_last_not_of(" \t");
        parts.push_back(first == std::string::npos ? std::string() : part.substr(first, last - first + 1));
        // Tested after the push, so "a," gives two parts and an empty text gives one empty part.
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace tl
