#include "apps/setup/window/Rtzconfigunit.h"

namespace korvan::setup {

TRTZConfigWin::TRTZConfigWin(QWidget* parent) : QDialog(parent)
{
    setObjectName("RTZConfigWin");
    setWindowTitle("RTZ Route Transfer configuration");
}

}  // namespace korvan::setup
