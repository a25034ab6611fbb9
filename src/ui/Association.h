#pragma once
#include <string>

namespace tl {

class EditorServices;

// Associate: makes the running program the user's opener of icon files, the
// freedesktop way. A desktop entry in the user's applications folder runs
// the program's executable with "/open FILE"; the user's mimeapps.list makes
// it the default for icon files; the desktop database is brought up to date.
class Association {
public:
    explicit Association(EditorServices& services) : services_(services) {}

    // The File menu's "Associate" item: asks message 6 (titled message 7)
    // and, unless the answer is No, associates.
    void associateFileTypes();

    // Writes the desktop entry and the program's icon (in the user's hicolor
    // theme, so the entry's "Icon=tesselink" is found however the program was
    // installed), sets the default and updates the database.
    // A step that fails is skipped; the others still run. Nothing is reported.
    void AssociateIcoFiles();

    // The executable the entry runs: the program's folder, "/" unless the
    // folder already ends in one, and "tesselink".
    std::string executablePath() const;

    std::string desktopEntryPath() const;
    std::string mimeAppsPath() const;
    // The program's icon at `size` in the user's hicolor theme.
    std::string iconPath(int size) const;

private:
    void writeDesktopEntry();
    void setDefaultApplication();
    void installIcon();

    EditorServices& services_;
};

}  // namespace tl
