#pragma once
#include <QDialog>

namespace tl {

class AniViewer;

// The animated cursor viewer, a thin window over AniViewer: Open and Exit.
// A click on the window ends a show; a move over it takes the capture back.
class AniViewerWindow : public QDialog {
    Q_OBJECT
public:
    AniViewerWindow(AniViewer& model, QWidget* owner);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AniViewer& model_;
};

}  // namespace tl
