/*
 * Recognises a picture by its leading bytes and passes the whole buffer to the reader for that
 * format. readPictureFile only loads the file, within a size limit, and leaves the rest to
 * readPictureBytes, which chooses the reader through pictureFormatOf. Failures come back as a
 * PictureResult with a reason.
 */
#include "formats/PictureFile.h"

#include <algorithm>

#include "formats/IconReader.h"
#include "formats/PictureReaders.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

// The size is compared first because std::equal reads as many bytes as the prefix has.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

PictureFormat pictureFormatOf(const std::vector<std::uint8_t>& b) {
    // The six bytes are the icon header: a zero word, type 1 (icon) or 2 (cursor), and a count
    // that is not examined here. The leading zeros keep it apart from plain metafiles, which begin
    // with 1 or 2.
    if (b.size() >= 6 && b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0) return PictureFormat::Icon;
    if (startsWith(b, {'B', 'M'})) return PictureFormat::Bmp;
    if (startsWith(b, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return PictureFormat::Png;
    if (startsWith(b, {0xFF, 0xD8, 0xFF})) return PictureFormat::Jpeg;
    // Four bytes are enough to cover both GIF87a and GIF89a.
    if (startsWith(b, {'G', 'I', 'F', '8'})) return PictureFormat::Gif;
    // Placeable metafiles start with the key 0x9AC6CDD7; plain ones with type 1 or 2 and header size 9.
    if (startsWith(b, {0xD7, 0xCD, 0xC6, 0x9A}) || startsWith(b, {1, 0, 9, 0}) || startsWith(b, {2, 0, 9, 0}))
        return PictureFormat::Wmf;
    return PictureFormat::Unknown;
}

std::string_view pictureFormatName(PictureFormat format) {
    // There is no default label, so a compiler can warn when a new format has no case here.
    switch (format) {
        case PictureFormat::Icon: return "ico";
        case PictureFormat::Bmp: return "bmp";
        case PictureFormat::Png: return "png";
        case PictureFormat::Jpeg: return "jpeg";
        case PictureFormat::Gif: return "gif";
        case PictureFormat::Wmf: return "wmf";
        case PictureFormat::Unknown: break;
    }
    return "unknown";
}

PictureResult readPictureBytes(const std::vector<std::uint8_t>& bytes, const PictureLimits& limits) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    switch (pictureFormatOf(bytes)) {
        case PictureFormat::Icon: {
            // Icons return a richer result than the other formats, so the error is passed on by
            // hand and only the chosen image is moved out.
            IconFileResult icon = readIconBytes(bytes, {}, limits);
            if (!icon) return PictureResult::failure(icon.error);
            return PictureResult::success(std::move(icon.value->chosen.image));
        }
        case PictureFormat::Bmp: return readBmp(data, size, limits);
        case PictureFormat::Png: return readPng(data, size, limits);
        case PictureFormat::Jpeg: return readJpeg(data, size, limits);
        case PictureFormat::Gif: return readGif(data, size, limits);
        case PictureFormat::Wmf: return readWmf(data, size, limits);
        case PictureFormat::Unknown: break;
    }
    // Empty input arrives here too, because it matches no signature, and gets a reason of its own.
    return PictureResult::failure(size == 0 ? "the file is empty" : "not a picture this program can read");
}

PictureResult readPictureFile(const std::string& path, const PictureLimits& limits) {
    std::vector<std::uint8_t> bytes;
    // A status that tests true holds a failure, so decoding starts only after the whole file has
    // been read.
    if (FileStatus failed = readWholeFile(path, bytes, MaxPictureFileBytes)) return PictureResult::failure(failed->reason);
    return readPictureBytes(bytes, limits);
}

}  // namespace tl
