// The route generation window's stop list, its enabling rules, the preview and the creation of
// the route.
#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "routeexchange/CRoutesManager.h"
#include "routeexchange/routegen/StopTexts.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"

namespace korvan::routeexchange {

namespace {

void Message(const std::string& text, const std::string& caption) { vcl::ShowMessageBox(text, caption, vcl::MB_OK); }

std::string PositionText(const ce::GeoPoint& p)
{
    auto units = [](int32_t v) { return int32_t(std::llround(ce::geo::nrm2deg(v) * core::kLatLonUnitsPerDegree)); };
    return core::FormatLatLon(units(p.lat), false) + "  " + core::FormatLatLon(units(p.lon), true);
}

}  // namespace

bool TCRoutesDlg::StopTooShallow(const TCRoutesStop& stop) const
{
    return stop.MaxDepth != -1.0 && stop.MaxDepth * 10.0 < main_.DraughtDecimetres();
}

int TCRoutesDlg::DepthState(const TCRoutesStop& stop) const
{
    if (stop.MaxDepth == -1.0) return kDepthUnknownOrIgnored;
    if (StopTooShallow(stop)) return Link() != nullptr && !Link()->IgnoreDraft() ? kTooShallow : kDepthUnknownOrIgnored;
    return kDepthEnough;
}

int TCRoutesDlg::CurrentRow() const
{
    const auto rows = StringGridStops->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TCRoutesDlg::SetCurrentRow(int row)
{
    if (row < 0 || row >= StringGridStops->rowCount()) StringGridStops->clearSelection();
    else StringGridStops->selectRow(row);
}

void TCRoutesDlg::FillStopGrid()
{
    try {
        const QSignalBlocker quiet(StringGridStops);
        StringGridStops->setColumnWidth(0, 22);
        const int scroll = Stops.size() >= 6 ? StringGridStops->verticalScrollBar()->sizeHint().width() : 0;
        StringGridStops->setColumnWidth(1, StringGridStops->width() - 29 - scroll);
        StringGridStops->clearContents();
        StringGridStops->setRowCount(std::max<int>(1, int(Stops.size())));
        RowStates.assign(std::size_t(StringGridStops->rowCount()), kNoStopRow);
        for (std::size_t i = 0; i < Stops.size(); ++i) {
            RowStates[i] = DepthState(Stops[i]);
            StringGridStops->setItem(int(i), 0, new QTableWidgetItem(QString::number(i + 1)));
            StringGridStops->setItem(int(i), 1, new QTableWidgetItem(QString::fromStdString(Stops[i].DisplayName)));
        }
        PaintRows();
    } catch (const std::exception& e) {
        korvan::win::LogError("TCRoutesDlg::FillStopGrid", e.what());
    }
}

void TCRoutesDlg::PaintRows()
{
    const int current = CurrentRow();
    for (int r = 0; r < StringGridStops->rowCount(); ++r) {
        const int state = std::size_t(r) < RowStates.size() ? RowStates[std::size_t(r)] : kNoStopRow;
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = StringGridStops->item(r, c);
            if (item == nullptr) continue;
            if (state == kNoStopRow) {
                item->setData(Qt::BackgroundRole, {});
                item->setData(Qt::ForegroundRole, {});
                continue;
            }
            StopRowColours colours = main_.RowColours(state, r == current);
            // Odd rows a little darker: 13 off each of red, green and blue.
            if (r % 2 == 1 && r != current)
                colours.face = QColor(std::max(0, colours.face.red() - 13), std::max(0, colours.face.green() - 13),
                                      std::max(0, colours.face.blue() - 13));
            item->setBackground(colours.face);
            item->setForeground(colours.text);
        }
    }
}

void TCRoutesDlg::UpdateControls()
{
    try {
        const int row = CurrentRow();
        const int count = int(Stops.size());
        const bool onStop = StringGridStops->rowCount() > 0 && row >= 0 && row < count;
        SpdBtnSelInfo->setEnabled(onStop && Stops[std::size_t(row)].Kind == kStopPort);
        ButtonSelUp->setEnabled(onStop && count > 1 && row > 0);
        ButtonSelDown->setEnabled(onStop && count > 1 && row < StringGridStops->rowCount() - 1);
        ButtonSelDel->setEnabled(onStop);

        const bool restrictions = Link() != nullptr && !Link()->Restrictions().empty();
        if (!SpdBtnNewRestrict->isChecked() && restrictions) {
            SpdBtnDelRestrict->setEnabled(true);
        } else {
            ReleaseDeleteRestriction();
            SpdBtnDelRestrict->setEnabled(false);
            if (main_.ChartToolState() == 7) main_.SetChartToolState(0);
        }
        if (SpdBtnDelRestrict->isChecked()) {
            ReleaseAddRestriction();
            SpdBtnNewRestrict->setEnabled(false);
            main_.SetRestrictionDrawState(-1);
        } else {
            SpdBtnNewRestrict->setEnabled(true);
        }

        const ce::GeoPoint own = main_.OwnShipPosition();
        ButtonAddWP->setEnabled((RadioButtonToCurrent->isChecked() && !(own == ce::GeoPoint{0, 0})) ||
                                (RadioButtonToPort->isChecked() && SelectedPortIndex() >= 0) ||
                                (RadioButtonToSpecified->isChecked() && !(SpecifiedPosition == ce::GeoPoint{0, 0})));

        const bool draughtIgnored = LinkReady() && Link()->IgnoreDraft();
        auto acceptable = [&](const TCRoutesStop& s) { return !StopTooShallow(s) || draughtIgnored; };
        bool create = false;
        if (count == 1) {
            const TCRoutesStop& s = Stops.front();
            create = s.Kind == kStopPort && !(s.Position == own) && acceptable(s);
        } else if (count > 1) {
            const bool differs = std::any_of(Stops.begin(), Stops.end(), [&](const TCRoutesStop& s) { return !(s.Position == Stops.front().Position); });
            create = differs && std::all_of(Stops.begin(), Stops.end(), acceptable);
        }
        ButtonGenerate->setEnabled(create);
    } catch (const std::exception& e) {
        korvan::win::LogError("TCRoutesDlg::UpdateControls", e.what());
    }
}

void TCRoutesDlg::UpdatePreview()
{
    try {
        if (!LinkReady()) return;
        if (Stops.empty()) {
            Link()->ClearLegs();
            return;
        }
        PanelGenWait->show();
        PanelGenWait->raise();
        PanelGenWait->repaint();
        const ce::GeoPoint own = main_.OwnShipPosition();
        const HRESULT hr = Link()->GenerateLegs(&Stops, &own);
        if (hr < 0) Link()->ClearLegs();
        PanelGenWait->hide();
        StringGridStops->viewport()->update();
        if (hr >= 0) main_.RequestOverlayRedraw();
    } catch (const std::exception& e) {
        PanelGenWait->hide();
        korvan::win::LogError("TCRoutesDlg::UpdatePreview", e.what());
    }
}

void TCRoutesDlg::ButtonAddWPClick()
{
    if (!ButtonAddWP->isEnabled()) return;
    TCRoutesStop stop;
    if (RadioButtonToCurrent->isChecked()) {
        stop.Kind = kStopPresentPosition;
        stop.Position = main_.OwnShipPosition();
        stop.DisplayName = RadioButtonToCurrent->text().toStdString();
        stop.ShortName = StopShortName(stop.Position);
    } else if (RadioButtonToSpecified->isChecked()) {
        stop.Kind = kStopSpecifiedPosition;
        stop.Position = SpecifiedPosition;
        stop.DisplayName = PositionText(stop.Position);
        stop.ShortName = StopShortName(stop.Position);
    } else {
        const int port = SelectedPortIndex();
        if (port < 0) return;
        const TCRoutesPort& p = Ports[std::size_t(port)];
        stop.Kind = kStopPort;
        stop.Position = p.Position;
        stop.ShortName = p.Name.substr(0, 14);
        stop.DisplayName = p.Name;
        TCRoutesPortDetails details;
        if (LinkReady() && Link()->GetPortDetails(p.Name, &details) >= 0 && details.MaxDepth != 0.0) stop.MaxDepth = details.MaxDepth;
    }
    Stops.push_back(stop);
    FillStopGrid();
    SetCurrentRow(int(Stops.size()) - 1);
    {
        const QSignalBlocker quiet(ComboBoxToPort);
        ComboBoxToPort->setCurrentIndex(-1);
    }
    UpdatePreview();
    UpdateControls();
}

void TCRoutesDlg::ButtonSelDelClick()
{
    const int row = CurrentRow();
    if (Stops.size() == 1) {
        Stops.clear();
    } else {
        if (row < 0 || std::size_t(row) >= Stops.size()) return;
        Stops.erase(Stops.begin() + row);
    }
    FillStopGrid();
    if (!Stops.empty() && row > 0) SetCurrentRow(row - 1);
    UpdatePreview();
    UpdateControls();
}

void TCRoutesDlg::ButtonSelUpClick()
{
    const int row = CurrentRow();
    if (row <= 0 || std::size_t(row) >= Stops.size()) return;
    std::swap(Stops[std::size_t(row)], Stops[std::size_t(row) - 1]);
    FillStopGrid();
    SetCurrentRow(row - 1);
    UpdatePreview();
    UpdateControls();
}

void TCRoutesDlg::ButtonSelDownClick()
{
    const int row = CurrentRow();
    if (row < 0 || std::size_t(row) + 1 >= Stops.size()) return;
    std::swap(Stops[std::size_t(row)], Stops[std::size_t(row) + 1]);
    FillStopGrid();
    SetCurrentRow(std::min(row + 1, int(Stops.size()) - 1));
    UpdatePreview();
    UpdateControls();
}

void TCRoutesDlg::ButtonGenerateClick()
{
    if (vcl::ShowMessageBox("Are you sure you want to generate this route?\nYou will no longer be able to modify the stop list or restrictions.",
                            "C-Routes", vcl::MB_YESNO) != vcl::IDYES)
        return;
    if (!LinkReady() || Stops.empty() || (Stops.size() == 1 && Stops.front().Kind != kStopPort)) return;
    CRoutesManager& link = *Link();
    PassDraught();
    if (link.IgnoreDraft())
        Message("The option 'Ignore Vessel Draught' is selected.\nThe generated route draft will not take vessel draught into "
                "account,\nand should be reviewed carefully before use!",
                "C-Routes WARNING");
    const ce::GeoPoint own = main_.OwnShipPosition();
    const std::string start = Stops.size() == 1 ? StopShortName(own) : Stops.front().ShortName;
    const std::string end = Stops.back().ShortName;
    const std::string defaultName = !start.empty() && !end.empty() ? start + "-" + end : std::string();

    std::vector<TCRoutesWaypoint> waypoints;
    const HRESULT hr = link.GenerateRoute(&Stops, &waypoints, &own);
    if (hr != korvan::win::S_OK) {
        char code[16];
        std::snprintf(code, sizeof code, "%#x", unsigned(hr));
        const std::string text = hr == korvan::win::OLE_E_BLANK ? "The C-Routes system has not been initiated properly."
                                 : hr == korvan::win::E_INVALIDARG
                                     ? "One or more of the supplied arguments were invalid."
                                     : "C-Routes could not create a route between the specified stops.\nTry again with option "
                                       "'Ignore Vessel Draught' active. (HR=" + std::string(code) + ")";
        hide();
        Message(text, "C-Routes Error");
        return;
    }
    if (!main_.StartNewRoute()) return;
    std::string name = EditRouteName->text().toStdString();
    if (name.empty()) name = defaultName;
    // Cut at a whole character of the UTF-8 text.
    if (const QString n = QString::fromStdString(name); n.size() > kMaxRouteNameLength) name = n.left(kMaxRouteNameLength).toStdString();
    Message("The generated route draft should be reviewed before use!", "IMPORTANT");
    main_.NameNewRoute(name);
    const bool lanes = link.UseDeviation();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (i == std::size_t(kMaxGeneratedWaypoints)) {
            Message("Too may waypoints generated! Only first 499 waypoints are used.", "C-Routes error");
            break;
        }
        main_.StoreRoutePoint(waypoints[i].Position, lanes ? LaneValueOf(waypoints[i].LaneWidth) : 0);
    }
    main_.FinishNewRoute();
    hide();
}

}  // namespace korvan::routeexchange
