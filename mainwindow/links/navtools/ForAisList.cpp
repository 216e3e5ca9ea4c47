/*
 * Connects the AIS target list dialog to the main window. The dialog puts its questions to an
 * interface object that answers from the form's buttons and chart view, while a second object owns
 * both, hooks the two AIS buttons and passes on the periodic refresh. The interface object must
 * outlive the dialog, which is given its address.
 */
#include "mainwindow/links/navtools/ForAisList.h"

#include <QMouseEvent>
#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/TargetDisplayFilter.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/loop/MainLoopState.h"
#include "navtools/aislist/TAisListDlg.h"
#include "sentences/input/InputReading.h"
#include "targets/TArpaDlg.h"

namespace korvan::mainwindow {

namespace {
constexpr int kRadar1 = 1;
}

bool WindowForAisList::AisTargetsShown() const { return form_.AisBtn != nullptr && form_.AisBtn->isChecked(); }

bool WindowForAisList::RadarTargetsShown(int radar) const
{
    // Every number other than 1 is answered from the second radar's button.
    const QToolButton* button = radar == kRadar1 ? form_.Arpa1Btn : form_.Arpa2Btn;
    return button != nullptr && button->isChecked();
}

bool WindowForAisList::TargetShownOnChart(int32_t slot) const { return core::IsTargetDisplayed(slot, false); }

void WindowForAisList::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

int WindowForAisList::MainWindowHeight() const { return form_.frameGeometry().height(); }

bool WindowForAisList::MainViewExists() const { return form_.MapBoxView != nullptr; }

bool WindowForAisList::MainViewShows(const ce::GeoPoint& point) const
{
    return form_.MapBoxView != nullptr && form_.MapBoxView->IsPointVisible(point);
}

void WindowForAisList::CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point)
{
    // Without a chart view the automatic-movement buttons keep their state too, since nothing gets
    // centred.
    if (form_.MapBoxView == nullptr) return;
    // The buttons are released without their actions: the chart stays where it is put.
    for (QToolButton* b : {form_.AutoBtn, form_.AutoBtn2})
        if (b != nullptr && b->isChecked()) b->setChecked(false);
    form_.MapBoxView->SetCenter(point);
    loop::RequestFullRedraw();
}

void WindowForAisList::SelectAndShowTarget(int32_t slot) { targets::SelectAndShowTarget(slot); }

AisTargetList::AisTargetList(TForm1& form)
    : window_(form), dialog_(std::make_unique<navtools::TAisListDlg>(&window_, &form))
{
    for (QToolButton* button : {form.AisBtn, form.AisBtn2}) {
        if (button == nullptr) continue;
        new form::EventHook(button, QEvent::MouseButtonPress, [this](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) Toggle();  // TForm1::AisBtnMouseDown
        });
        // Counts the buttons that exist; Connected() wants 2, so with one button missing the count
        // stays at 1 and the answer is false.
        ++hookedButtons_;
    }
}

// Defined here because deleting the dialog needs its complete type, which the header only
// forward-declares.
AisTargetList::~AisTargetList() = default;

bool AisTargetList::Connected() const { return dialog_ != nullptr && dialog_->Connected() && hookedButtons_ == 2; }

void AisTargetList::Toggle() { dialog_->setVisible(dialog_->isHidden()); }

void AisTargetList::TenSecondRefresh()
{
    if (dialog_->isVisible()) dialog_->RefreshList();
}

}  // namespace korvan::mainwindow
