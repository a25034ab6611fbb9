#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>
// jerror.h after jpeglib.h: which messages it lists depends on jconfig.h.
#include <jerror.h>

#include <string>
#include <vector>

#include "formats/PictureReaders.h"

namespace tl {

namespace {

// A progressive file may hold any number of scans, and each one costs a pass
// over the whole picture; real files have about ten.
constexpr int MaxScans = 500;

// libjpeg reports errors by calling error_exit, which must not return; ours
// jumps back into JpegDecoder::run. Warnings about damaged or missing pixel
// data jump back as well, so a picture libjpeg had to make up in part is refused.
struct JpegErrors {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf jump;
    char libraryMessage[JMSG_LENGTH_MAX];
    const char* reason;      // our own reason for stopping, or null to use libraryMessage
    bool sawEnd;             // libjpeg ran out of data and supplied an end marker itself
    bool endMayBeMissing;    // a missing end of file alone loses no pixels
};

JpegErrors& errorsOf(j_common_ptr cinfo) { return *reinterpret_cast<JpegErrors*>(cinfo->err); }

[[noreturn]] void stopWith(j_common_ptr cinfo, const char* reason) {
    JpegErrors& errors = errorsOf(cinfo);
    errors.reason = reason;
    std::longjmp(errors.jump, 1);
}

[[noreturn]] void onError(j_common_ptr cinfo) {
    JpegErrors& errors = errorsOf(cinfo);
    (*cinfo->err->format_message)(cinfo, errors.libraryMessage);
    errors.reason = nullptr;
    std::longjmp(errors.jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output
    JpegErrors& errors = errorsOf(cinfo);
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
        // The data ended early and libjpeg made up an end marker. In a
        // single-scan Huffman-coded file that loses pixels only if the
        // decoder then needs bits it does not have, which it reports as
        // JWRN_HIT_MARKER below; so a file lacking only its end marker is
        // read. Elsewhere (headers, progressive or multi-scan files,
        // arithmetic coding, which fills with zeros silently) it is refused.
        if (!errors.endMayBeMissing) stopWith(cinfo, "the JPEG data is cut short");
        errors.sawEnd = true;
        break;
    case JWRN_HIT_MARKER:
        stopWith(cinfo, errors.sawEnd ? "the JPEG data is cut short" : "the JPEG data is damaged");
    case JWRN_HUFF_BAD_CODE:
#if JPEG_LIB_VERSION >= 70 || defined(D_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
    case JWRN_MUST_RESYNC:
        stopWith(cinfo, "the JPEG data is damaged");
    default:
        // Harmless: extraneous bytes between markers, unknown JFIF or Adobe versions.
        ++cinfo->err->num_warnings;
        break;
    }
}

void onProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxScans)
        stopWith(cinfo, "the JPEG data has too many scans");
}

int scaled(int a, int b) { return (a * b + 127) / 255; }

// Colours of CMYK and YCCK files come out of libjpeg as CMYK. Adobe's
// programs store the inks inverted (0 = full ink), and files with an Adobe
// marker are read that way; other files store the inks as they are.
Colour fromCmyk(const JSAMPLE* p, bool inverted) {
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return rgb(scaled(c, k), scaled(m, k), scaled(y, k));
}

// Owns everything the decoding touches, so that run(), which holds the
// setjmp, has no C++ objects of its own for a longjmp to skip.
struct JpegDecoder {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    std::vector<JSAMPLE> row;
    Image image;
    std::string error;

    bool run(const std::uint8_t* data, std::size_t size, const PictureLimits& limits);
    void fail();
};

void JpegDecoder::fail() {
    error = errors.reason ? errors.reason : std::string("the JPEG data cannot be read: ") + errors.libraryMessage;
    jpeg_destroy_decompress(&cinfo);
}

bool JpegDecoder::run(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    if (setjmp(errors.jump)) {
        fail();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = onProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    if (!limits.allows(cinfo.image_width, cinfo.image_height)) {
        errors.reason = "the JPEG picture is too large";
        fail();
        return false;
    }
    int components = 3;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr:
        cinfo.out_color_space = JCS_RGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        components = 4;
        break;
    default:
        errors.reason = "the JPEG colour space is not supported";
        fail();
        return false;
    }
    // comps_in_scan describes the first scan: a sequential file whose first
    // scan lacks some components has more scans to come.
    errors.endMayBeMissing =
        !cinfo.progressive_mode && !cinfo.arith_code && cinfo.comps_in_scan == cinfo.num_components;

    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != components ||
        !limits.allows(cinfo.output_width, cinfo.output_height)) {
        errors.reason = "the JPEG colour space is not supported";
        fail();
        return false;
    }
    const bool inverted = cinfo.saw_Adobe_marker;
    const std::size_t width = cinfo.output_width;
    row.resize(width * static_cast<std::size_t>(components));
    image = Image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        const std::size_t y = cinfo.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) {
            errors.reason = "the JPEG data is cut short";
            fail();
            return false;
        }
        Colour* out = image.pixels.data() + y * width;
        const JSAMPLE* p = row.data();
        for (std::size_t x = 0; x < width; ++x, p += components)
            out[x] = components == 3 ? rgb(p[0], p[1], p[2]) : fromCmyk(p, inverted);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

// libjpeg-turbo, giving RGB for grey, YCbCr, RGB, CMYK and YCCK files. A file
// cut short is refused, except one that lacks only its end marker after a
// single Huffman-coded scan, as all its pixels are there.
PictureResult readJpeg(const std::uint8_t* data, std::size_t size, const PictureLimits& limits) {
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return PictureResult::failure("the file is not a JPEG picture");
    JpegDecoder decoder;
    if (!decoder.run(data, size, limits)) return PictureResult::failure(decoder.error);
    return PictureResult::success(std::move(decoder.image));
}

}  // namespace tl
