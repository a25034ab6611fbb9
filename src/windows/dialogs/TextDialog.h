#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tl {

class Editor;
class TextTool;

// The text dialog: one line of text, its font and the OK and Cancel buttons.
// OK and Cancel hide it (the model keeps the font); the close box unloads it.
class TextDialog : public QDialog {
    Q_OBJECT
public:
    TextDialog(Editor& editor, QWidget* owner);

    // Activates the dialog from the model's state and runs it modally.
    void showModal();

    QLineEdit* text1() const { return text1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showModelState();
    void takeText();

    Editor& editor_;
    TextTool& model_;
    QLineEdit* text1_ = nullptr;
    bool closing_ = false;
};

}  // namespace tl
