#pragma once
#include <QListWidget>
#include <string>
#include <vector>

namespace tl {

class IconImages;

// The images strip beside the canvas: one thumbnail and caption per image
// of a document of several; a click puts another image on the grid.
class ImageStrip : public QListWidget {
    Q_OBJECT
public:
    static constexpr int Width = 118;  // pixels, added to the window's width while shown

    ImageStrip(IconImages& images, QWidget* parent);

    // Brings the strip up to date with the model; `pictures` also redraws
    // the thumbnail of the image on the grid, which edits change.
    void showImages(bool pictures);

private:
    IconImages& images_;
    std::vector<std::string> shownCaptions_;
    std::size_t shownReplaced_ = 0;
};

}  // namespace tl
