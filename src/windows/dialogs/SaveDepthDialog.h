#pragma once
#include <optional>

#include <QDialog>

class QRadioButton;

namespace tl {

class SaveOptions;

// The save-options dialog: the colour depth of an icon. A thin window over
// SaveOptions; ask() returns the depth OK keeps, nothing after Cancel, and
// the unloaded dialog's depth when the window frame closes it.
class SaveDepthDialog : public QDialog {
    Q_OBJECT
public:
    SaveDepthDialog(SaveOptions& options, QWidget* parent);

    // Shows the dialog modally and returns its answer.
    std::optional<int> ask();
    // The answer of the last showing.
    const std::optional<int>& answer() const { return answer_; }
    QRadioButton* option(int depth) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape acts as Cancel

private:
    void confirm();
    void cancel();

    SaveOptions& options_;
    std::optional<int> answer_;
    bool closingByButton_ = false;
    bool closingByFrame_ = false;
};

}  // namespace tl
