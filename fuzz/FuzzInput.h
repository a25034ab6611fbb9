#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Every target: libFuzzer hands over bytes; the reader must refuse or
// accept them without crashing, leaking or reading outside them.
#define TESSELINK_FUZZ_TARGET(body)                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        const std::vector<std::uint8_t> bytes(data, data + size);                      \
        body;                                                                          \
        return 0;                                                                      \
    }
