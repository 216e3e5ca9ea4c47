#pragma once
// The route transfer settings window "RTZ Route Transfer configuration", made at start and
// hidden; the "Chart Installation / Misc" page shows it.

#include <QDialog>

namespace korvan::setup {

class TRTZConfigWin : public QDialog {
public:
    explicit TRTZConfigWin(QWidget* parent = nullptr);
};

}  // namespace korvan::setup
