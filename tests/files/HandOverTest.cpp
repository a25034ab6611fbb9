// The message a second start sends the running editor: what it holds, and
// every way received bytes are refused before a path is taken from them.
#include <gtest/gtest.h>

#include "files/HandOver.h"

using namespace tl;
using State = HandOverRead::State;

TEST(HandOver, PathsTravelWholeAndInOrder) {
    const std::vector<std::string> sent = {"/home/a b/ü.ico", "/tmp/x.cur"};
    const std::string message = encodeHandOver(sent);
    const HandOverRead read = decodeHandOver(message);
    ASSERT_EQ(read.state, State::Complete);
    EXPECT_EQ(read.paths, sent);
    // No file at all is a message too: the running editor only comes forward.
    const HandOverRead none = decodeHandOver(encodeHandOver({}));
    EXPECT_EQ(none.state, State::Complete);
    EXPECT_TRUE(none.paths.empty());
    // Every prefix is still incomplete.
    for (std::size_t n = 0; n < message.size(); ++n)
        EXPECT_EQ(decodeHandOver(message.substr(0, n)).state, State::Incomplete) << n;
}

TEST(HandOver, NoMessageForWhatCannotTravel) {
    EXPECT_EQ(encodeHandOver({"relative.ico"}), "");
    EXPECT_EQ(encodeHandOver({""}), "");
    EXPECT_EQ(encodeHandOver({std::string("/a\0b", 4)}), "");
    EXPECT_EQ(encodeHandOver({"/" + std::string(HandOverLimit, 'a')}), "");
    EXPECT_NE(encodeHandOver({"/" + std::string(HandOverLimit - 100, 'a')}), "");
}

TEST(HandOver, RefusedBytes) {
    const std::string good = encodeHandOver({"/a.ico"});
    const auto header = [](uint32_t size) {
        std::string h = "TLOPEN";
        for (int shift = 24; shift >= 0; shift -= 8) h += static_cast<char>((size >> shift) & 0xFF);
        return h;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another header", "GET / HTTP/1.1\r\n"},
        {"another header, first byte", "X"},
        {"a length over the limit", header(HandOverLimit)},
        {"bytes after the message", good + "x"},
        {"a path without its end", header(3) + "/ab"},
        {"an empty path", header(1) + std::string(1, '\0')},
        {"a relative path", header(6) + std::string("a.ico\0", 6)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeHandOver(c.bytes).state, State::Refused) << c.what;
}
