// The libFuzzer entry point, built once per target with TESSELINK_FUZZ_TARGET
// naming its reader (see FuzzTargets.cpp). libFuzzer hands over bytes; the
// reader must refuse or read them without crashing, leaking or reading
// outside them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)tl::readFuzzInput(TESSELINK_FUZZ_TARGET, std::vector<std::uint8_t>(data, data + size));
    return 0;
}
