#pragma once
// The route generation window in the main program: the route bar's button that shows and hides
// it, what it needs of the main window (own ship, the draught, the chart, the chart clicks'
// restriction tools, the route drawing), the chart clicks' side of its restriction tools, and
// the preview drawn into the chart image: the passage outline, the restriction lines and the
// preview legs.

#include <QPointer>

#include <filesystem>
#include <memory>

#include "chartmanager/clicks/RouteGenerationClickNeeds.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"

class QToolButton;

namespace korvan::vcl {
class KeyboardLayoutSwitch;
}

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;

class MainWindowForRouteGenerationOfForm final : public routeexchange::MainWindowForRouteGeneration {
public:
    MainWindowForRouteGenerationOfForm(TForm1& form, MarinerObjects& objects, vcl::KeyboardLayoutSwitch& layouts)
        : form_(form), objects_(objects), layouts_(layouts)
    {
    }
    routeexchange::CRoutesManager* EngineLink() override;
    ce::GeoPoint OwnShipPosition() const override;
    int DraughtDecimetres() const override;
    std::optional<ce::GeoPoint> ChartCentre() const override;
    bool ChartViewExists() const override;
    bool CentreChartOn(const ce::GeoPoint& at) override;
    void WindowShown(bool shown) override;
    void SetKeypadMode(int mode) override;
    int RestrictionPointState() const override;
    void SetRestrictionDrawState(int state) override;
    int ChartToolState() const override;
    void SetChartToolState(int state) override;
    void RequestOverlayRedraw() override;
    bool LineNearCursor(const ce::GeoPoint& a, const ce::GeoPoint& b) const override;
    std::string CurrentLanguageName() const override;
    void ActivateKeyboardLayout(const std::string& name) override;
    void RegisterOperatorActivity() override;
    routeexchange::StopRowColours RowColours(int state, bool selected) const override;
    bool StartNewRoute() override;
    void NameNewRoute(const std::string& name) override;
    void StoreRoutePoint(const ce::GeoPoint& at, int laneValue) override;
    void FinishNewRoute() override;

    QPointer<QToolButton> btnCRoutes;

private:
    TForm1& form_;
    MarinerObjects& objects_;
    vcl::KeyboardLayoutSwitch& layouts_;
};

// The chart clicks' side of the window's restriction tools.
class RouteGenerationForClicksOfWindow final : public chartmanager::clicks::RouteGenerationForClicks {
public:
    explicit RouteGenerationForClicksOfWindow(routeexchange::TCRoutesDlg& dialog) : dialog_(dialog) {}
    bool WindowVisible() const override { return dialog_.isVisible(); }
    void SetSpecifiedPosition(const ce::GeoPoint& at) override { dialog_.SetSpecifiedPosition(at); }
    bool AddDown() const override { return dialog_.AddRestrictionDown(); }
    void AddRestrictionLine(const ce::GeoPoint& a, const ce::GeoPoint& b) override { dialog_.AddRestrictionLine(a, b); }
    bool DeleteRestrictionAtCursor() override { return dialog_.DeleteRestrictionAtCursor(); }
    void ReleaseAdd() override { dialog_.ReleaseAddRestriction(); }
    void ReleaseDel() override { dialog_.ReleaseDeleteRestriction(); }
    void UpdateControls() override { dialog_.UpdateControls(); }

private:
    routeexchange::TCRoutesDlg& dialog_;
};

// The preview in the chart image, while the engine link is initialised: the selected passage's
// outline (hatched, object colour 1); while the window shows, the restriction lines (object
// colour 1) and the preview legs (computed: solid in object colour 7; fallback: dashed in object
// colour 1).
class RouteGenerationPreview final : public overlay::ChartMarksStep {
public:
    RouteGenerationPreview(TForm1& form, const routeexchange::TCRoutesDlg& dialog) : form_(form), dialog_(dialog) {}
    void PaintChartMarks(QPainter& chartImage) override;

private:
    TForm1& form_;
    const routeexchange::TCRoutesDlg& dialog_;
};

// After a language switch: the keyboard follows the language while the window shows.
void RefreshRouteGenerationTexts(TForm1& form);

// The window, its main-window side, its chart clicks' side, its preview and the route bar's
// button, owned by the composition root.
struct RouteGenerationWindow {
    RouteGenerationWindow(TForm1& form, MarinerObjects& objects, vcl::KeyboardLayoutSwitch& layouts);
    ~RouteGenerationWindow();
    // btnCRoutes: hides the window when it shows, else shows it.
    void btnCRoutesClick();

    MainWindowForRouteGenerationOfForm window;
    std::unique_ptr<routeexchange::TCRoutesDlg> dialog;
    std::unique_ptr<RouteGenerationForClicksOfWindow> clicks;
    std::unique_ptr<RouteGenerationPreview> preview;
};

}  // namespace korvan::mainwindow
