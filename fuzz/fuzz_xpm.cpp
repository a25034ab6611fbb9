// X PixMaps, the program's own reader.
#include "FuzzInput.h"
#include "formats/PictureReaders.h"

TESSELINK_FUZZ_TARGET((void)tl::readXpm(bytes.data(), bytes.size()))
