#pragma once
// The README window "README.TXT": the text of a chart medium's README.TXT, which its caller
// loads, shown read-only with a Close button (Enter and Esc close it).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace korvan::chartloading {

class TFormReadme final : public QDialog {
public:
    explicit TFormReadme(QWidget* parent);
    // Esc ends the display as the Close button does.
    void reject() override { done(1); }
    QPlainTextEdit* MemoReadme;
    QPushButton* ButtonClose;
};

}  // namespace korvan::chartloading
