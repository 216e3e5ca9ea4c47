#pragma once
// The chart loader's About box: on top, centred, 513 x 271, the program's name and version and
// the OpenSSL licence's two acknowledgements; CLOSE ends it. Made once with the other windows
// (the last one made is AboutWin() while it lives); each showing fills its texts afresh.

#include <QDialog>

class QLabel;
class QPushButton;

namespace korvan::chartloading {

class TAboutWin final : public QDialog {
public:
    static constexpr int kWidth = 513;
    static constexpr int kHeight = 271;

    explicit TAboutWin(QWidget* parent = nullptr);
    ~TAboutWin() override;
    void FormShow();

    QLabel* Label1;
    QLabel* LabelVersion;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
};

TAboutWin* AboutWin();

}  // namespace korvan::chartloading
