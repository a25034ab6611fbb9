// GIF through giflib.
#include "FuzzInput.h"
#include "formats/PictureReaders.h"

TESSELINK_FUZZ_TARGET((void)tl::readGif(bytes.data(), bytes.size()))
