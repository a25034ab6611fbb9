// Animated cursors: the RIFF chunks, rates, sequences and every frame.
#include "FuzzInput.h"
#include "formats/AniReader.h"

TESSELINK_FUZZ_TARGET((void)tl::readAniBytes(bytes))
