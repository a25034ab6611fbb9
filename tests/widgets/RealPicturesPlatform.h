#pragma once
#include "fakes/ScriptedPlatform.h"
#include "platform/qt/QtPlatform.h"

namespace tl::test {

// The scripted platform with Qt's real picture decoders and BMP writer, for
// tests that open and save real files but must never show a real dialog.
class RealPicturesPlatform : public ScriptedPlatform {
public:
    std::optional<Image> decodePicture(const std::string& path) override { return qt.decodePicture(path); }
    std::optional<Image> decodePictureData(const std::vector<uint8_t>& data) override {
        return qt.decodePictureData(data);
    }
    bool saveBitmap(const Image& image, const std::string& path) override { return qt.saveBitmap(image, path); }

private:
    QtPlatform qt;
};

}  // namespace tl::test
