#pragma once
#include <optional>

#include <QDialog>
#include <QImage>

#include "shell/DialogAnswers.h"

class QLineEdit;

namespace tl {

class HotSpotChoice;

// The shown icon: real size, reports the pointer in icon pixels.
class HotSpotPicture : public QWidget {
    Q_OBJECT
public:
    HotSpotPicture(const QImage& icon, QWidget* parent);

signals:
    void moved(int x, int y);
    void released(int x, int y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QImage icon_;
};

// The white scribble area whose pointer is the new cursor.
class HotSpotTestArea : public QWidget {
    Q_OBJECT
public:
    HotSpotTestArea(HotSpotChoice& model, QWidget* parent);
    const QImage& scribble() const { return scribble_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    HotSpotChoice& model_;
    QImage scribble_;
};

// The cursor hot-spot dialog, a thin window over HotSpotChoice: OK answers
// with the chosen hot spot, the window frame with whatever is chosen, and
// Cancel with nothing.
class HotSpotDialog : public QDialog {
    Q_OBJECT
public:
    HotSpotDialog(HotSpotChoice& model, QWidget* parent);

    // Shows the dialog modally and returns its answer.
    std::optional<HotSpotAnswer> ask();
    // The answer of the last showing.
    const std::optional<HotSpotAnswer>& answer() const { return answer_; }
    // The pointer the test area shows after a click.
    QCursor testCursor() const;

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    void reject() override;  // Escape acts as Cancel
    void closeEvent(QCloseEvent*) override;

private:
    void showReadouts();
    // The test area's pointer: the cursor as it will be written, with its hot spot.
    void showTestCursor();
    void hotSpotClicked(int x, int y);

    HotSpotChoice& model_;
    QLineEdit* txtX_ = nullptr;
    QLineEdit* txtY_ = nullptr;
    HotSpotTestArea* testArea_ = nullptr;
    bool closingByFrame_ = false;
    std::optional<HotSpotAnswer> answer_;
};

}  // namespace tl
