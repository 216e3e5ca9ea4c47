// The numeric edit boxes of the main window with their up-down controls: the draught on the
// safety page.

#include "mainwindow/TForm1.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "core/settings/SettingsBlock.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {
// Keeps the draught setting in step with its edit box and up-down control, and the safety contour
// and depth in step with the draught. Typed text is turned into an up-down position, and the
// up-down's changing event is where the value is limited and stored. LastNumericEditTime, shared
// with the other numeric boxes, keeps the program from rewriting text that is still being typed.
constexpr auto kTypingSettles = std::chrono::milliseconds(800);
constexpr int kSetupTextRefreshSeconds = 2;
constexpr int kDraughtCeiling = 500;  // decimetres: 50.0 m
}  // namespace

void TForm1::CreateNumericEdits()
{
    txDraught = new QLabel("Draught", TabSetup);
    txDraught->setObjectName("txDraught");
    txDraught->setGeometry(8, 12, 90, 25);
    edDraught = new QLineEdit(TabSetup);
    edDraught->setObjectName("edDraught");
    edDraught->setGeometry(100, 12, 80, 25);
    udDraught = new vcl::UpDown(TabSetup);
    udDraught->setObjectName("udDraught");
    udDraught->setGeometry(180, 12, 18, 25);
    // Positions are decimetres, so the control runs from 0.1 m to 50.0 m.
    udDraught->SetMin(1);
    udDraught->SetMax(kDraughtCeiling);
    udDraught->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection direction) {
        udDraughtChangingEx(udDraught, allow, value, direction);
    };
    new form::EventHook(edDraught, QEvent::KeyRelease, [this](QEvent*) { edDraughtKeyUp(edDraught); });
    CreateSetupPageButtons();
}

// True once more than 800 ms have passed since the last key: 500 ms after it the box is left
// alone, 900 ms after it the text may be rewritten. The steady clock keeps this right when the
// system time is changed.
bool TForm1::NumericEditSettled() const
{
    return std::chrono::steady_clock::now() - LastNumericEditTime > kTypingSettles;
}

void TForm1::NumericEditKeyUp(QLineEdit* edit, vcl::UpDown* upDown, const form::NumericUnit& unit)
{
    // Stamped before SetPosition, so that a changing handler run by it finds the edit unsettled
    // and leaves the text alone.
    LastNumericEditTime = std::chrono::steady_clock::now();
    EditSettleCountdown = kSetupTextRefreshSeconds;
    // Text that gives no position leaves the up-down and the setting as they were.
    if (const std::optional<int> position = form::NumericEditPosition(edit->text(), unit))
        upDown->SetPosition(*position);
}

void TForm1::edDraughtKeyUp(QObject*) { NumericEditKeyUp(edDraught, udDraught, form::kDraughtUnit); }

// Does not refuse a change through the event's allow flag; it limits the value that is stored
// instead.
void TForm1::udDraughtChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    auto& block = core::SettingsBlock;
    int draught = std::min(newValue, static_cast<int>(block.draught_max));
    draught = std::max(draught, static_cast<int>(block.draught_min));
    // Applied last, so the ceiling holds even if the limits in the settings are higher.
    draught = std::min(draught, kDraughtCeiling);
    block.draught = draught;
    // The safety contour is never below the draught in whole metres, nor below the lowest
    // contour allowed.
    const int floorM = std::max((draught + 9) / 10, static_cast<int>(block.safe_depth));
    // The draught is rounded up to whole metres: 73 dm gives 82 / 10 = 8 m, 70 dm gives 79 / 10 =
    // 7 m.
    if (udSafetyContour != nullptr) udSafetyContour->SetMin(floorM);
    if (NumericEditSettled()) edDraught->setText(QString::asprintf(" %.1f m", draught / 10.0));
    // Outside standby a deeper draught raises the safety contour and the safety depth with it.
    if (!StandbyBoxChecked() && block.safety * 10 < draught) {
        // The contour is in metres and the draught in decimetres: a contour of 7 m is 70, less
        // than 73, so both values rise to 8 m. A shallower draught does not lower them again.
        block.safety = static_cast<int16_t>(floorM);
        block.safety_depth = static_cast<int16_t>(floorM);
        const QString text = QString::asprintf(" %d m", floorM);
        if (edSafetyContour != nullptr) edSafetyContour->setText(text);
        if (edSafetyDepth != nullptr) edSafetyDepth->setText(text);
        // The settings are already written at this point, so a handler run by the new position
        // reads the raised values.
        if (udSafetyContour != nullptr) udSafetyContour->SetPosition(floorM);
        if (udSafetyDepth != nullptr) udSafetyDepth->SetPosition(floorM);
    }
}

}  // namespace korvan::mainwindow
