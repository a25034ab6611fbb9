#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tl {

// The converter's commands for icons and cursors of several images. They
// throw CliFailure for bad input and UsageError for wrong usage
// (cli/ConvertJob.h). Bad input writes nothing; every file is written whole
// or not at all (see unpack for a failure part way).

// `pack OUT.ico|OUT.cur INPUT... [--sizes 16,24,...] [--depth N] [--png-from SIZE]
// [--hotspot X,Y]`: one image for every listed size (16, 24, 32, 48, 64 and
// 256 unless given; with several pictures and no --sizes, their own sizes),
// each from the picture of that size as it is, else by area averaging from the
// smallest larger picture (else enlarged from the largest). Sizes from
// --png-from (256 unless given) are stored as PNG, the others at --depth (1, 4,
// 8 or 24, 24 unless given; 32 stores every size as PNG). The hot spot is in
// the largest picture's pixels and is scaled to every size.
void packCommand(const std::vector<std::string>& args);

// `list FILE`: one line for every image: its size, depth, form, hot spot and bytes.
void listCommand(const std::vector<std::string>& args, std::ostream& out);

// `unpack FILE DIR`: every image as `<name>-<w>x<h>-<depth>.png` in DIR.
// Every image is decoded before the first is written; a file that cannot be
// written stops it, naming that file, and the files written before it stay
// (a name in DIR may have been the user's own file, replaced as asked: it
// is never removed).
void unpackCommand(const std::vector<std::string>& args);

}  // namespace tl
