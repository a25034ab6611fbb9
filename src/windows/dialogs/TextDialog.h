#pragma once
#include <optional>

#include <QDialog>

#include "shell/DialogAnswers.h"

class QLineEdit;
class QPushButton;

namespace tl {

class PackSource;
class TextTool;

// The text dialog: one line of text, its font and the OK and Cancel buttons.
// OK and Cancel hide it (the model keeps the font); the close box unloads it.
// It answers with the text OK (or Enter) gives.
class TextDialog : public QDialog {
    Q_OBJECT
public:
    TextDialog(TextTool& model, const PackSource& packs, QWidget* owner);

    // Activates the dialog from the model's state and runs it modally; the
    // text to stamp, nothing when cancelled or closed.
    std::optional<TextAnswer> ask();

    QLineEdit* text1() const { return text1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showModelState();
    void takeText();

    TextTool& model_;
    const PackSource& packs_;
    QLineEdit* text1_ = nullptr;
    bool closing_ = false;
    std::optional<TextAnswer> answer_;
};

}  // namespace tl
