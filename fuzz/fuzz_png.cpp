// PNG through libpng.
#include "FuzzInput.h"
#include "formats/PictureReaders.h"

TESSELINK_FUZZ_TARGET((void)tl::readPng(bytes.data(), bytes.size()))
