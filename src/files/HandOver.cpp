/*
 * Packs a list of absolute paths into one message and unpacks it again. The message is a tag, a
 * four-byte length with the high byte first, and the paths, each ended by a zero byte. The decoder
 * accepts a partly received message and can be called again with more.
 */
#include "files/HandOver.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tl {

namespace {

constexpr std::string_view Magic = "TLOPEN";
// The header takes 6 + 4 = 10 bytes, so "/a" and "/b" give a body of 6 and a message of 16.
constexpr std::size_t HeaderSize = Magic.size() + 4;

}  // namespace

std::string encodeHandOver(const std::vector<std::string>& paths) {
    std::string body;
    for (const std::string& path : paths) {
        // A zero byte inside a path would split it when decoded; one bad path voids the whole
        // message.
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return {};
        body += path;
        body += '\0';
        if (HeaderSize + body.size() > HandOverLimit) return {};
    }
    std::string message(Magic);
    const auto size = static_cast<uint32_t>(body.size());
    for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>((size >> shift) & 0xFF);
    return message + body;
}

HandOverRead decodeHandOver(const std::string& received) {
    using State = HandOverRead::State;
    HandOverRead read;
    // Compares only what has arrived: "TLO" waits for more, "TLX" is refused at once.
    const std::size_t known = std::min(received.size(), Magic.size());
    if (received.compare(0, known, Magic, 0, known) != 0) return {State::Refused, {}};
    if (received.size() < HeaderSize) return read;
    std::size_t size = 0;
    for (std::size_t i = Magic.size(); i < HeaderSize; ++i) size = size << 8 | static_cast<unsigned char>(received[i]);
    if (size > HandOverLimit - HeaderSize) return {State::Refused, {}};
    if (received.size() < HeaderSize + size) return read;
    if (received.size() > HeaderSize + size) return {State::Refused, {}};
    std::size_t start = HeaderSize;
    while (start < received.size()) {
        const std::size_t end = received.find('\0', start);
        if (end == std::string::npos || end == start || received[start] != '/') return {State::Refused, {}};
        read.paths.push_back(received.substr(start, end - start));
        start = end + 1;
    }
    read.state = State::Complete;
    return read;
}

}  // namespace tl
