// Windows and OS/2 bitmaps.
#include "FuzzInput.h"
#include "formats/PictureReaders.h"

TESSELINK_FUZZ_TARGET((void)tl::readBmp(bytes.data(), bytes.size()))
