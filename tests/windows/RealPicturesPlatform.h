#pragma once
#include "fakes/ScriptedPlatform.h"
#include "platform/qt/QtIconTheme.h"

namespace tl::test {

// The scripted platform with the real icon theme, for tests that open and
// extract real files but must never show a real dialog.
class RealPicturesPlatform : public ScriptedPlatform {
public:
    std::optional<Image> themeIcon(const std::string& name, int size) override { return theme.themeIcon(name, size); }
    std::optional<Image> fileTypeIcon(const std::string& path, int size) override {
        return theme.fileTypeIcon(path, size);
    }

private:
    QtIconTheme theme;
};

}  // namespace tl::test
