/*
 * Builds the text of a freedesktop desktop entry and quotes a file path for its Exec line. The two
 * public functions meet only through their caller: execArgument turns a path into an escaped
 * argument or refuses it, and desktopEntryText pastes the program text it is given into the Exec
 * line unchecked. A path therefore has to go through execArgument first, while a bare command name
 * can go in as it is.
 */
#include "resources/DesktopEntry.h"

#include "core/Version.h"

namespace tl {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, code = lead & 0x07;
        } else {
            return false;
        }
        // The whole sequence must lie inside the text: for the two bytes E2 82, i = 0 and extra =
        // 2 give 2 >= 2, so it is refused before the loop could read past the end.
        if (i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the count of continuation bytes. E0 80 80 passes the bit checks with code 0,
        // but three bytes need at least 0x800, so it is overlong.
        const unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> execArgument(const std::string& path) {
    if (!isUtf8(path)) return std::nullopt;
    std::string out = "\"";
    for (const char c : path) {
        // Without the cast, bytes of multi-byte characters would be negative where char is signed
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        switch (c) {
        // Inside quotes these four take a backslash; the file's own string
        // escapes then double that backslash, and a backslash itself twice.
        case '"':
        case '`':
        // The path a$b is stored with two backslashes before the "$"; the file's unescaping leaves
        // one, and the Exec quoting then removes that.
        case '$': out += "\\\\"; out += c; break;
        case '\\': out += "\\\\\\\\"; break;
        // A lone "%" would start a field code such as %f.
        case '%': out += "%%"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::string desktopEntryText(const std::string& program) {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n"
                       "Name=") + ProductName + "\n"
           "GenericName=Icon Editor\n"
           "GenericName[de]=Symbol-Editor\n"
           "GenericName[es]=Editor de iconos\n"
           "GenericName[fr]=Éditeur d'icônes\n"
           "Comment=Draw small icons and mouse cursors\n"
           "Comment[de]=Kleine Symbole und Mauszeiger zeichnen\n"
           "Comment[es]=Dibujar iconos pequeños y cursores\n"
           "Comment[fr]=Dessiner de petites icônes et des curseurs\n"
           "Icon=tesselink\n"
           "Exec=" + program + " /open %f\n"
           "Terminal=false\n"
           "Categories=Graphics;2DGraphics;RasterGraphics;\n"
           "Keywords=icon;cursor;ico;cur;ani;\n"
           "MimeType=image/vnd.microsoft.icon;image/x-win-bitmap;application/x-navi-animation;\n";
}

}  // namespace tl
