#include "mainwindow/loop/FloatingWindows.h"

namespace korvan::mainwindow::loop {

const char* const kParkableWindows[2] = {"TArpaDlg", "TPositionDlg"};

const char* const kFloatingWindows[35] = {
    "TDockingForm", "TAPForm", "TTideWin", "TInt1Dic", "TMarCalc", "TTrackDlg", "TSymbDlg",
    "TReplayDlg", "TAisDbDlg", "TDlgFileEdit", "TSetupPort", "TLegend", "TAlarmDlg", "TAlarmList",
    "TAisListDlg", "TBrgList", "TWpDlg", "TQueryDlg", "TCM93Inspector", "TSupplementaryDlg",
    "TCRoutesDlg", "TObjPic", "TWeatherDlg2", "TPiracyInfo", "TSWRoutingDlg", "TNavtorAIOInspector",
    "TZocDlg", "TScreenDlg", "TEtaList", "TCIMainWin", "TFormReadme", "TViewGroupsDlg",
    "TDngHighlightDlg", "TFormReport", "TTotalTideWin",
};

const char* const kLateFloatingWindows[3] = {"TManage450Win", "TRTZTransferDlg", "TFormMU"};

QRect KeepFormInMapArea(QRect window, const QRect& mapPanel, std::optional<int> mainPanelLeft)
{
    if (window.top() < mapPanel.top()) window.moveTop(mapPanel.top());
    if (window.left() < mapPanel.left()) window.moveLeft(mapPanel.left());
    if (mainPanelLeft) {
        const int limit = *mainPanelLeft;
        if (window.width() > limit) window.setWidth(limit);
        if (window.left() + window.width() > limit) window.moveLeft(limit - window.width());
    }
    return window;
}

QRect KeepParkedForm(QRect window, const QRect& mapPanel)
{
    if (window.top() < mapPanel.top()) window.moveTop(mapPanel.top());
    return window;
}

}  // namespace korvan::mainwindow::loop
