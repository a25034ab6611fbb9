// Asks libXcursor, as every X program does, for a cursor of a theme by
// name and size, with the search path the environment gives (its default
// path when XCURSOR_PATH is unset), and prints what it found:
// "IMAGES SIZE WIDTH HEIGHT ARGB" (the first image's size and middle pixel),
// or "none". A program of its own because libXcursor reads its search path
// once a process.
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <X11/Xcursor/Xcursor.h>
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s NAME THEME SIZE\n", argv[0]);
        return 2;
    }
    XcursorImages* images = XcursorLibraryLoadImages(argv[1], argv[2], std::atoi(argv[3]));
    if (!images || images->nimage < 1) {
        std::printf("none\n");
        return 1;
    }
    const XcursorImage& first = *images->images[0];
    std::printf("%d %u %u %u %08x\n", images->nimage, first.size, first.width, first.height,
                first.pixels[first.height / 2 * first.width + first.width / 2]);
    XcursorImagesDestroy(images);
    return 0;
}
