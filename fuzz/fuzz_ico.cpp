// Icon and cursor files: the directory, the image choice and every image kind.
#include "FuzzInput.h"
#include "formats/IconInfo.h"
#include "formats/IconReader.h"

TESSELINK_FUZZ_TARGET({
    (void)tl::readIconBytes(bytes);
    std::vector<std::string> lines;
    std::string error;
    (void)tl::describeIconFile(bytes, lines, error);
})
