#pragma once
#include <optional>
#include <string>
#include <utility>

#include "core/Colour.h"
#include "core/Image.h"

namespace tl {

// Everything that decides the bytes of one converted file.
struct ConvertSettings {
    std::string kind;  // ".ico", ".cur", ".bmp" or ".png"
    int depth = 8;
    std::optional<std::pair<int, int>> hotSpot;
    Colour transparent = rgb(197, 197, 197);
    std::optional<int> maxSide;  // --size: larger pictures are reduced to fit
};

// The picture a file gives the converter: at most 64 x 64 (reduced to
// `maxSide` first when that is set), every pixel with alpha below 128 in the
// transparent colour. Throws CliFailure.
Image converterPicture(const std::string& path, const ConvertSettings& settings);

// Converts `input` into `output` (a .png at the picture's own size, reduced
// to `maxSide` when set, with its alpha; the others as above; written through a temporary file, so a
// failure leaves `output` as it was). Throws CliFailure.
void convertFile(const std::string& input, const std::string& output, const ConvertSettings& settings);

// A failure of one input or output, reported as one line.
struct CliFailure {
    std::string why;
};

// Wrong usage of a command, reported with the usage text.
struct UsageError {
    std::string why;
};

// A whole decimal number and nothing else.
bool parseInt(const std::string& text, int& value);

// `--hotspot X,Y`; throws UsageError.
std::pair<int, int> parseHotSpot(const std::string& text);

// The lower-cased extension of an output name with its dot: ".ico".
std::string outputKind(const std::string& path);

}  // namespace tl
