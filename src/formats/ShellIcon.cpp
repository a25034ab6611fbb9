/*
 * Finds the picture that stands for a file and brings it to the size asked for. shellIconOf tries
 * sources in order: a program's own icon, an icon or cursor file, a desktop entry, and last the
 * theme's icon for the file type. It goes by the name's ending and by the first four bytes, so a
 * program or icon file with an unusual name is still recognised. extractedPicture draws that
 * result over a background colour.
 */
#include "formats/ShellIcon.h"

#include <sstream>
#include <vector>

#include "core/Draw.h"
#include "core/VbText.h"
#include "formats/IconReader.h"
#include "formats/IconTheme.h"
#include "formats/PeResources.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

// Programs and libraries are read whole; this bounds what a huge file costs.
constexpr std::size_t MaxProgramBytes = 256u << 20;
// Desktop entries are short texts; a larger file is not one.
constexpr std::size_t MaxDesktopEntryBytes = 64u << 10;

bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    size_t i = 0;
    for (uint8_t b : prefix)
        if (bytes[i++] != b) return false;
    return true;
}

// An icon image with its alpha, brought to size x size without smoothing.
Image toSize(const Image& icon, int size) {
    if (icon.width == size && icon.height == size) return icon;
    Image out = stretched(icon, size, size);
    if (icon.hasAlpha()) {
        // The alpha values travel as the pixels of a second picture, so that the same stretching
        // keeps them in step with the colours. The values stay within 0 to 255, and the low byte
        // is taken back below.
        Image alpha(icon.width, icon.height);
        for (size_t i = 0; i < icon.alpha.size(); ++i) alpha.pixels[i] = icon.alpha[i];
        const Image a = stretched(alpha, size, size);
        out.alpha.resize(a.pixels.size());
        for (size_t i = 0; i < a.pixels.size(); ++i) out.alpha[i] = static_cast<uint8_t>(a.pixels[i]);
    }
    return out;
}

std::optional<Image> programIcon(const std::string& path, int languageId, int size) {
    std::vector<uint8_t> bytes;
    // A status that tests true is a failure, so an unreadable or oversized program has no icon.
    if (readWholeFile(path, bytes, MaxProgramBytes)) return std::nullopt;
    const std::optional<PeIcon> icon = findPeIcon(bytes, languageId);
    if (!icon) return std::nullopt;
    // The icon found in the program is turned into the bytes of an icon file, so the ordinary icon
    // reader decodes it and picks the image.
    const IconFileResult decoded = readIconBytes(iconFileOf(*icon));
    if (!decoded) return std::nullopt;
    return toSize(decoded.value->chosen.image, size);
}

// The Icon= value of a desktop entry's [Desktop Entry] group.
std::string desktopEntryIcon(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (readWholeFile(path, bytes, MaxDesktopEntryBytes)) return {};
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        // getline strips only the newline, so files with CRLF line ends would otherwise miss the
        // group header and carry a carriage return in the icon name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Other groups may have an Icon= line of their own, so each header switches the search
            // on or off.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // Localised keys such as "Icon[de]=" do not match; the first plain one wins.
        if (inEntry && line.rfind("Icon=", 0) == 0) return line.substr(5);
    }
    return {};
}

}  // namespace

std::optional<Image> shellIconOf(const std::string& path, IconTheme& theme, int languageId, int size) {
    const std::string ext3 = lowerTail(path, 4);
    // Empty for a folder or an unreadable file, so the signature tests below fail and the choice
    // rests on the name.
    const std::vector<uint8_t> start = readFileHead(path, 4);
    const bool programName = ext3 == ".exe" || ext3 == ".dll" || ext3 == ".ocx" || ext3 == ".cpl" ||
                             ext3 == ".scr" || ext3 == ".icl" || ext3 == ".mui";
    // A program without an icon has none: it does not fall back to its type's icon.
    if (programName || startsWith(start, {'M', 'Z'})) return programIcon(path, languageId, size);
    // The signatures of icon (type 1) and cursor (type 2) files. If decoding fails, control falls
    // through to the file type's icon.
    if (startsWith(start, {0, 0, 1, 0}) || startsWith(start, {0, 0, 2, 0})) {
        const IconFileResult icon = readIconFile(path);
        if (icon) return toSize(icon.value->chosen.image, size);
    }
    if (lowerTail(path, 8) == ".desktop") {
        if (auto icon = theme.themeIcon(desktopEntryIcon(path), size)) return icon;
    }
    return theme.fileTypeIcon(path, size);
}

Image extractedPicture(const std::string& path, IconTheme& theme, int languageId, Colour background, int size) {
    const std::optional<Image> icon = shellIconOf(path, theme, languageId, size);
    return onBackground(icon ? drawIconOver(*icon, background) : Image(), size, size, background);
}

}  // namespace tl
