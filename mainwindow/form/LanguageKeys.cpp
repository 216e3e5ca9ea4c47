#include "mainwindow/form/LanguageKeys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <memory>
#include <vector>

#include "mainwindow/form/SidePages.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow::form {

namespace {

using T = TextField;

// Rows before and after the radar button's, which differ by configuration.
constexpr LanguageRow kToolBarHead[] = {
    {"ToolBar", "h1", "ExitBtn", T::Hint, 0, nullptr, nullptr, {"ExitBtn2"}},
    {"ToolBar", "h2", "Daylight", T::Hint, 0, nullptr, nullptr, {"Daylight2"}},
    {"ToolBar", "2a", "Daylight", T::Item, 0, nullptr, nullptr, {"Daylight2"}},
    {"ToolBar", "2b", "Daylight", T::Item, 1, nullptr, nullptr, {"Daylight2"}},
    {"ToolBar", "2c", "Daylight", T::Item, 2, nullptr, nullptr, {"Daylight2"}},
    {"ToolBar", "h3", "DispMode", T::Hint, 0, nullptr, nullptr, {"DispMode2"}},
    {"ToolBar", "3a", "DispMode", T::Item, 0, nullptr, nullptr, {"DispMode2"}},
    {"ToolBar", "3b", "DispMode", T::Item, 1, nullptr, nullptr, {"DispMode2"}},
    {"ToolBar", "3c", "DispMode", T::Item, 2, nullptr, nullptr, {"DispMode2"}},
    {"ToolBar", "3d", "DispMode", T::Item, 3, nullptr, nullptr, {"DispMode2"}},
    {"ToolBar", "3e", "DispMode", T::Item, 4, nullptr, nullptr, {"DispMode2"}},
    {"ToolBar", "h4", "StdBtn", T::Hint, 0, nullptr, nullptr, {"StdBtnX", "StdBtn2"}},
    {"ToolBar", "h5", "UserBtn", T::Hint, 0, nullptr, nullptr, {"UserBtn2"}},
    {"ToolBar", "h6", "WeatherBtn", T::Hint, 0, nullptr, nullptr, {"WeatherBtn2"}},
};
constexpr LanguageRow kRadarCombined{"ToolBar", "h7c", "RadarBtn", T::Hint, 0,
                                     "Left:Radar overlay, Right:Video toggle", nullptr, {"RadarBtn2"}};
constexpr LanguageRow kRadarPlain{"ToolBar", "h7", "RadarBtn", T::Hint, 0, nullptr, nullptr, {"RadarBtn2"}};
constexpr LanguageRow kToolBarTail[] = {
    {"ToolBar", "h8", "ZoomInBtn", T::Hint, 0, nullptr, nullptr, {"ZoomInBtn2"}},
    {"ToolBar", "h9", "ZoomPanel", T::Hint, 0, nullptr, nullptr, {"ZoomPanel2"}},
    {"ToolBar", "h10", "ZoomOutBtn", T::Hint, 0, nullptr, nullptr, {"ZoomOutBtn2"}},
    {"ToolBar", "hW", "Wbtn", T::Hint, 0, nullptr, nullptr, {"Wbtn2"}},
    {"ToolBar", "hA", "Abtn", T::Hint, 0, nullptr, nullptr, {"Abtn2"}},
    {"ToolBar", "hB", "Bbtn", T::Hint, 0, nullptr, nullptr, {"Bbtn2"}},
    {"ToolBar", "hC", "Cbtn", T::Hint, 0, nullptr, nullptr, {"Cbtn2"}},
    {"ToolBar", "hD", "Dbtn", T::Hint, 0, nullptr, nullptr, {"Dbtn2"}},
    {"ToolBar", "hE", "Ebtn", T::Hint, 0, nullptr, nullptr, {"Ebtn2"}},
    {"ToolBar", "hF", "Fbtn", T::Hint, 0, nullptr, nullptr, {"Fbtn2"}},
    {"ToolBar", "hG", "Gbtn", T::Hint, 0, nullptr, nullptr, {"Gbtn2"}},
    {"ToolBar", "h11", "AutoBtn", T::Hint, 0, nullptr, nullptr, {"AutoBtn2"}},
    {"ToolBar", "h12", "QueryBtn", T::Hint, 0, nullptr, nullptr, {"QueryBtn2"}},
    {"ToolBar", "h13", "BearingBtn", T::Hint, 0, nullptr, nullptr, {"BearingBtn2"}},
    {"ToolBar", "h14", "Arpa1Btn", T::Hint, 0, nullptr, nullptr, {"Arpa1Btn2"}},
    {"ToolBar", "h15", "Arpa2Btn", T::Hint, 0, nullptr, nullptr, {"Arpa2Btn2"}},
    {"ToolBar", "h16", "AisBtn", T::Hint, 0, nullptr, nullptr, {"AisBtn2"}},
    {"ToolBar", "h17", "EventMarkBtn", T::Hint, 0, nullptr, nullptr, {"EventMarkBtn2"}},
    {"ToolBar", "h18", "RouteBtn", T::Hint, 0, nullptr, nullptr, {"RouteBtn2"}},
    {"ToolBar", "h19", "TrackBtn", T::Hint, 0, nullptr, nullptr, {"TrackBtn2"}},
    {"ToolBar", "h20", "SymbolBtn", T::Hint, 0, nullptr, nullptr, {"SymbolBtn2"}},
    {"ToolBar", "h21", "ToolBtn", T::Hint, 0, nullptr, nullptr, {"ToolBtn2", "ToolBtnX"}},
    {"ToolBar", "22", "ckHide", T::Caption, 0, nullptr, nullptr, {"ckHide2"}},
    {"ToolBar", "h22", "ckHide", T::Hint, 0, nullptr, nullptr, {"ckHide2"}},
    {"ToolBar", "h23", "ConningBtn", T::Hint, 0, nullptr, nullptr, {"ConningBtn2"}},
    {"ToolBar", "h24", "CalcBtn", T::Hint, 0, nullptr, nullptr, {"CalcBtn2"}},
    {"ToolBar", "h25", "DefBtn", T::Hint, 0, nullptr, nullptr, {"DefBtn2"}},
    // The tool pages' captions, the first read of each page's section.
    {"MenuAis", "0", "TabAis", T::Caption},
    {"MenuSafety", "1", "TabSafety", T::Caption},
    {"MenuLog", "1", "TabLog", T::Caption},
    {"MenuBoat", "1", "TabBoat", T::Caption},
    {"MenuChart", "1", "TabChart", T::Caption},
    {"MenuSetup", "1", "TabSetup", T::Caption},
    {"MenuData", "1", "TabData", T::Caption},
};
// The information panels' hints and the side panel's rows of [Nmea], in reading order.
constexpr LanguageRow kPopUpsAndNmea[] = {
    {"PopUps", "h1", "OffsetPanel", T::Hint},
    {"PopUps", "h2", "pnDR", T::Hint},
    {"PopUps", "h3", "EtaPanel", T::Hint},
    {"PopUps", "h4", "edCross", T::Hint},
    {"PopUps", "h5", "CpaPanel", T::Hint},
    {"Nmea", "1", "GpsPanel", T::Hint},
    {"Nmea", "1", "GpsPanelX", T::Hint, 0, nullptr, "GpsPanel"},
    {"Nmea", "2", "ckHideX", T::Caption},
    {"Nmea", "h2", "ckHideX", T::Hint},
    {"Nmea", "h1", "iKnobEBL", T::Hint},
    {"Nmea", "h3", "CursPanel", T::Hint},
    {"Nmea", "h3", "CursPanelB", T::Hint, 0, nullptr, "CursPanel"},
    {"Nmea", "h3", "CursPanelX", T::Hint, 0, nullptr, "CursPanel"},
    {"Nmea", "h3", "CursPanelY", T::Hint, 0, nullptr, "CursPanel"},
    {"Nmea", "h4", "BrgPanel", T::Hint, 0, nullptr, "CursPanel"},
    {"Nmea", "h4", "BrgPanelX", T::Hint, 0, nullptr, "CursPanel"},
    {"Nmea", "h4", "BrgPanelY", T::Hint, 0, nullptr, "CursPanel"},
    {"Nmea", "h3", "SlavePanel", T::Hint},
    {"Nmea", "4", "txCursor", T::Caption},
    {"Nmea", "4", "txCursor2", T::Caption},
    {"Nmea", "4", "txCursor3", T::Caption, 0, nullptr, "txCursor2"},
    {"Nmea", "h5", "btnPosition", T::Hint},
    {"Nmea", "h6", "btnBrgNm", T::Hint, 0, nullptr, "btnBrgNmX"},
    {"Nmea", "h6", "btnBrgNmB", T::Hint, 0, nullptr, "btnBrgNmY"},
    {"Nmea", "h6", "btnBrgNmX", T::Hint},
    {"Nmea", "h6", "btnBrgNmY", T::Hint},
    {"Nmea", "h6", "btnVRM1", T::Hint},
    {"Nmea", "h6", "btnVRM2", T::Hint},
    {"Nmea", "h7", "DepthPanel", T::Hint},
    {"Nmea", "8", "btnTide", T::Caption},
    {"Nmea", "h8", "btnTide", T::Hint},
    {"Nmea", "9", "txWind", T::Caption},
    {"Nmea", "h9", "WindPanel", T::Hint},
    {"Nmea", "h11", "udMiniSpeed", T::Hint},
    {"Nmea", "h11", "edMiniSpeed", T::Hint},
    {"Nmea", "h12", "Notice", T::Hint},
    {"Nmea", "13", "txAlert", T::Caption},
    {"Nmea", "14", "btnAlert", T::Caption},
    {"Nmea", "h14", "btnAlert", T::Hint},
    {"Nmea", "h15", "iOdometer1", T::Hint},
};

// The hints of the edit tool bars' buttons and of the route panels, after the side pages.
// [BtnHint] 11 is the route pick's hint; 11b replaces it while past tracks turn into routes.
constexpr LanguageRow kBtnHintHead[] = {
    {"BtnHint", "1", "btnPosLine", T::Hint},
    {"BtnHint", "2", "btnCurrent1", T::Hint},
    {"BtnHint", "3", "btnCurrent2", T::Hint},
    {"BtnHint", "4", "btnLine", T::Hint},
    {"BtnHint", "5", "btnPoly", T::Hint},
    {"BtnHint", "6", "btnCircle", T::Hint},
    {"BtnHint", "7", "btnRect", T::Hint},
    {"BtnHint", "8", "btnLiRed", T::Hint},
    {"BtnHint", "9", "btnPrintRt", T::Hint},
    {"BtnHint", "10", "btnAddRt", T::Hint},
};
constexpr LanguageRow kPickRoute{"BtnHint", "11", "btnPickRt", T::Hint};
constexpr LanguageRow kPickRouteFromTrack{"BtnHint", "11b", "btnPickRt", T::Hint};
constexpr LanguageRow kBtnHintTail[] = {
    {"BtnHint", "12", "btnDelRt", T::Hint},
    {"BtnHint", "12", "btnSyDel", T::Hint},
    {"BtnHint", "12", "btnLiDel", T::Hint},
    {"BtnHint", "13", "btnChangeRt", T::Hint},
    {"BtnHint", "14", "btnDrawRt", T::Hint},
    {"BtnHint", "15", "btnRtOk", T::Hint},
    {"BtnHint", "15", "btnSyOk", T::Hint},
    {"BtnHint", "15", "btnLiOk", T::Hint},
    {"BtnHint", "16", "LineBar", T::Hint},
    {"BtnHint", "17", "btnLiDraw", T::Hint},
    {"BtnHint", "18", "SymbBar", T::Hint},
    {"BtnHint", "19", "btnSyEdit", T::Hint},
    {"BtnHint", "20", "btnSyDraw", T::Hint},
    {"BtnHint", "21", "btnSar", T::Hint},
    {"BtnHint", "22", "btnCopyRt", T::Hint},
    {"BtnHint", "23", "btnRtDng", T::Hint},
    {"BtnHint", "24", "btnR1", T::Hint},
    {"BtnHint", "25", "btnR2", T::Hint},
    {"BtnHint", "26", "btnRx", T::Hint},
    {"BtnHint", "27", "btnLiEdit", T::Hint},
    {"BtnHint", "28", "btnCalcRt", T::Hint},
    {"BtnHint", "29", "btnDrawPlusRt", T::Hint},
    {"BtnHint", "30", "btnLiList", T::Hint, 0, kTextMissingFromFile},
    {"BtnHint", "31", "btnCRoutes", T::Hint, 0, kTextMissingFromFile},
    {"BtnHint", "32", "btnActivate", T::Hint, 0, kTextMissingFromFile},
    {"BtnHint", "33", "btnRtIndex", T::Hint, 0, kTextMissingFromFile},
    {"BtnHint", "34", "btnRtBack", T::Hint, 0, kTextMissingFromFile},
    {"BtnHint", "35", "btnRtUndo", T::Hint, 0, kTextMissingFromFile},
    {"PanelHint", "1", "WpPanel", T::Hint},
    {"PanelHint", "2", "boxETA", T::Hint},
    {"PanelHint", "4", "boxCTS", T::Hint},
    {"PanelHint", "4", "boxCTSX", T::Hint, 0, nullptr, "boxCTS"},
    {"PanelHint", "5", "btnWpEta", T::Hint},
    {"PanelHint", "6", "btnWpSpd", T::Hint},
};

QString CurrentText(QWidget* w, TextField field, int item)
{
    if (field == TextField::Hint) return w->toolTip();
    if (field == TextField::Item) {
        auto* combo = qobject_cast<QComboBox*>(w);
        return combo != nullptr ? combo->itemText(item) : QString();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* p = qobject_cast<vcl::Panel*>(w)) return p->Caption();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        return tabs->tabText(tabs->indexOf(w));
    return {};
}

void SetText(QWidget* w, TextField field, int item, const QString& text)
{
    if (field == TextField::Hint) {
        w->setToolTip(text);
    } else if (field == TextField::Item) {
        if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && item < combo->count())
            combo->setItemText(item, text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* p = qobject_cast<vcl::Panel*>(w)) {
        p->SetCaption(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    } else if (auto* tabs =
                   qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
        tabs->setTabText(tabs->indexOf(w), text);
    }
}

}  // namespace

std::span<const LanguageRow> MainWindowLanguageRows(bool radarOrVideo, bool trackToRoute)
{
    static const auto build = [](bool combined, bool fromTrack) {
        std::vector<LanguageRow> rows(std::begin(kPopUpsAndNmea), std::end(kPopUpsAndNmea));
        rows.insert(rows.end(), std::begin(kToolBarHead), std::end(kToolBarHead));
        rows.push_back(combined ? kRadarCombined : kRadarPlain);
        rows.insert(rows.end(), std::begin(kToolBarTail), std::end(kToolBarTail));
        const std::span<const LanguageRow> pages = SidePageLanguageRows();
        rows.insert(rows.end(), pages.begin(), pages.end());
        rows.insert(rows.end(), std::begin(kBtnHintHead), std::end(kBtnHintHead));
        rows.push_back(fromTrack ? kPickRouteFromTrack : kPickRoute);
        rows.insert(rows.end(), std::begin(kBtnHintTail), std::end(kBtnHintTail));
        return rows;
    };
    static const std::vector<LanguageRow> variants[2][2] = {{build(false, false), build(false, true)},
                                                            {build(true, false), build(true, true)}};
    return variants[radarOrVideo ? 1 : 0][trackToRoute ? 1 : 0];
}

int ApplyLanguageRows(QWidget& root, std::span<const LanguageRow> rows, const std::filesystem::path& file)
{
    std::unique_ptr<win::IniFile> ini;
    std::error_code error;
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) ini = std::make_unique<win::IniFile>(file);
    int applied = 0;
    for (const LanguageRow& row : rows) {
        QWidget* target = root.findChild<QWidget*>(QString::fromLatin1(row.target));
        if (target == nullptr) continue;
        // A key every language file must hold: without a file the control keeps its text.
        if (ini == nullptr && row.literalDefault == kTextMissingFromFile) continue;
        QString fallback;
        if (row.literalDefault != nullptr) {
            fallback = QString::fromUtf8(row.literalDefault);
        } else {
            QWidget* from = row.defaultFrom ? root.findChild<QWidget*>(QString::fromLatin1(row.defaultFrom)) : nullptr;
            fallback = CurrentText(from != nullptr ? from : target, row.field, row.item);
        }
        const QString text =
            ini ? QString::fromStdString(ini->ReadString(row.section, row.key, fallback.toStdString())) : fallback;
        SetText(target, row.field, row.item, text);
        for (const char* twin : row.twins)
            if (twin != nullptr)
                if (QWidget* w = root.findChild<QWidget*>(QString::fromLatin1(twin))) SetText(w, row.field, row.item, text);
        ++applied;
    }
    return applied;
}

}  // namespace korvan::mainwindow::form
