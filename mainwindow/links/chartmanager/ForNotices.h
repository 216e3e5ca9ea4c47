#pragma once
// The remedies of the on-screen indications, carried out on the main window when the operator
// clicks an indication: the S-52 symbols, the better ENC's scale, the date range extended to
// today, the danger highlight dialog, the update review off, true target vectors, the
// calibrated monitor brightness, the standard chart brightness and the target filter settings.

#include "chartmanager/Noticemanager.h"

namespace korvan::mainwindow {

class TForm1;
class DangerHighlightOfWindow;

class NoticeRemediesOfWindow final : public chartmanager::NoticeActions {
public:
    NoticeRemediesOfWindow(TForm1& form, DangerHighlightOfWindow& highlights) : form_(form), highlights_(highlights) {}

    bool SwitchToS52() override;
    bool SetMainViewScale(uint32_t scale) override;
    bool ExtendDateDependentRange() override;
    bool ShowRouteHighlightSettings() override;
    bool ShowHighlightSettings() override;
    bool SwitchUpdateReviewOff() override;
    bool SetTrueVectors() override;
    bool RestoreCalibratedBrightness() override;
    bool RestoreChartBrightness() override;
    bool OpenTargetFilters() override;

private:
    TForm1& form_;
    DangerHighlightOfWindow& highlights_;
};

}  // namespace korvan::mainwindow
