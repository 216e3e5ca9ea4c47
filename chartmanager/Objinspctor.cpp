/*
 * Runs the inspector window around the object tree and ties it to the main window and the chart
 * view. ShowObjects fills the tree; a selection there comes back through
 * XObjectInspector1SelectObject, which sets the title, remembers the object and asks for its
 * highlight. Showing and hiding go through the Qt events to FormShow and FormHide, which dock the
 * window and reset its state. Keys for the tree pass eventFilter first, and those it does not take
 * can come up again to keyPressEvent, so previewed_ keeps them from being handled twice.
 */
#include "chartmanager/Objinspctor.h"

#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "chartmanager/MapManager.h"
#include "chartmanager/ObjectInspectorControl.h"
#include "chartview/MapView.h"
#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartmanager {

namespace {

constexpr int kFormWidth = 1107, kFormHeight = 212;
constexpr int kOptionsHeight = 28;
// 60 minutes times 10000, so half a degree becomes 300000.
constexpr double kTenThousandthMinutesPerDegree = 600000.0;
constexpr int32_t kSearchDistancePx = 10;

int32_t tenThousandthMinutes(int32_t units)
{
    // The cast cuts toward zero, alike for north and south. Even 180 degrees gives 108000000, well
    // within 32 bits.
    return int32_t(ce::geo::nrm2deg(units) * kTenThousandthMinutesPerDegree);
}

}  // namespace

std::string InspectorCaption(const ce::GeoPoint& p, int32_t kind)
{
    const char* head = kind == 0 || kind == 1 ? "Pick report - Selected object at "
                       : kind == 2 || kind == 3 ? "Pick report - Selected object center at "
                                                : nullptr;
    // The caller takes an empty caption as a sign to leave the window title alone.
    if (!head) return {};
    return head + korvan::core::FormatLatLon(tenThousandthMinutes(p.lat), false) + "   " +
           korvan::core::FormatLatLon(tenThousandthMinutes(p.lon), true);
}

std::string CursorPickCaption(const ce::GeoPoint& p)
{
    return "Cursor pick report at  " + korvan::core::FormatLatLon(tenThousandthMinutes(p.lat), false) + "   " +
           korvan::core::FormatLatLon(tenThousandthMinutes(p.lon), true);
}

TCM93Inspector::TCM93Inspector(MainWindowForInspector& window, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window_(window)
{
    setWindowTitle(QStringLiteral("Chart Object Inspector"));
    // The window is still hidden here, so Qt holds the resize event back until it is shown.
    // resizeEvent needs PanelOptions and the buttons, which do not exist yet.
    resize(kFormWidth, kFormHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    XObjectInspector1 = new ObjectInspectorControl(this);
    layout->addWidget(XObjectInspector1);
    XObjectInspector1->OnSelectObject = [this](const std::string& guid) { XObjectInspector1SelectObject(guid); };
    // The tree normally has the keyboard focus, so without the filter it would use keys such as
    // the arrows before FormKeyDown sees them.
    XObjectInspector1->installEventFilter(this);

    PanelOptions = new QFrame(this);
    PanelOptions->setAutoFillBackground(true);
    sbValDescript = new QToolButton(PanelOptions);
    sbValDescript->setText(QStringLiteral("Value descriptions"));
    sbValDescript->setCheckable(true);
    sbValDescript->setGeometry(0, 2, 130, 24);
    sbLegend = new QToolButton(PanelOptions);
    sbLegend->setText(QStringLiteral("Show legend"));
    sbLegend->setGeometry(130, 2, 128, 24);
    // Speed buttons: they never take the keyboard focus from the control.
    sbValDescript->setFocusPolicy(Qt::NoFocus);
    sbLegend->setFocusPolicy(Qt::NoFocus);
    connect(sbValDescript, &QToolButton::clicked, this, [this] { sbValDescriptClick(); });
    connect(sbLegend, &QToolButton::clicked, this, [this] { sbLegendClick(); });
    // A sizeable frame with the system menu only: the caption's icon and close button.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    placeOptions();
}

void TCM93Inspector::placeOptions()
{
    // With one object the panel is 130 + 1 = 131 wide, which cuts off the legend button at x 130.
    // With a list it is 130 + 128 + 1 = 259 and shows both.
    const int w = SingleObjectShown ? sbValDescript->width() + 1 : sbValDescript->width() + sbLegend->width() + 1;
    const QRect client = contentsRect();  // inside the program's own frame when it paints one
    // QRect::right() is the last pixel inside, hence the + 1. For a client area 1107 wide starting
    // at 0, the list panel begins at 1106 + 1 - 259 = 848.
    PanelOptions->setGeometry(client.right() + 1 - w, client.top(), w, kOptionsHeight);
    // The panel lies over the tree, outside the layout, and must be on top to be seen and clicked.
    PanelOptions->raise();
}

void TCM93Inspector::setValueFormat()
{
    XObjectInspector1->SetValueFormat(sbValDescript->isChecked() ? kValueDescriptionFormat : "");
}

// The old highlight call and the reset of the selection come first, because SetInfo with a
// preselection calls back into XObjectInspector1SelectObject, which sets both anew. In the single
// case the preselection is not used.
void TCM93Inspector::ShowObjects(const std::vector<chartview::goGUID>& report, const chartview::goGUID* preselect, bool single)
{
    if (chartview::MapView* view = window_.MainView()) view->HighlightObjectByGuid("", false, true);
    SingleObjectShown = false;
    hasSelectedObject = false;
    SelectedObject = {};
    // One object alone only when the chart database still knows it; else the report as a list.
    std::shared_ptr<ce::ChartObject> first;
    if (single && !report.empty() && report.front().database &&
        report.front().database->findObject(report.front().id, first) == korvan::win::S_OK && first) {
        XObjectInspector1->SetSingleMode(true);
        XObjectInspector1->SetObject(report.front());
        SingleObjectShown = true;
    }
    if (!SingleObjectShown) {
        XObjectInspector1->SetSingleMode(false);
        XObjectInspector1->SetInfo(report, preselect);
        if (window_.LegendVisible() && window_.LegendOpenedFromInspector()) window_.RefreshLegend();
    }
    // Must follow the choice of mode, since the panel's width depends on SingleObjectShown.
    placeOptions();
    setValueFormat();
}

void TCM93Inspector::XObjectInspector1SelectObject(const std::string& guidText)
{
    // Cleared first, so each early return leaves no valid selection. SelectedObject may still hold
    // an old id then; it counts only while this flag is true.
    hasSelectedObject = false;
    chartview::MapView* view = window_.MainView();
    if (!view) return;
    ce::GeoPoint position{};
    int32_t kind = -1;
    if (!view->GetObjectPositionByGuid(guidText.c_str(), position, kind)) return;
    ce::GeoId id{};
    if (chartview::guidTextToId(guidText.c_str(), id)) {
        // Only the id is filled in, which is all RefreshSelection compares.
        SelectedObject.id = id;
        hasSelectedObject = true;
    }
    const std::string caption = InspectorCaption(position, kind);
    if (!caption.empty()) setWindowTitle(QString::fromStdString(caption));
    // The manual-update window learns which object the inspector selected.
    if (!window_.AlertObjectShown()) view->HighlightObjectByGuid(guidText.c_str(), false, true);
    window_.RequestOverlayRedraw();
}

void TCM93Inspector::FormShow()
{
    // The frame stands on the main window's bottom edge, or on the manual update form docked there.
    const QRect main = window_.MainWindowRect();
    // With a main window from 0 and 1000 high, a frame of 250 and a manual update window of 200,
    // the top is 1000 - 250 - 200 = 550. The horizontal position stays as it was.
    const int top = main.top() + main.height() - frameGeometry().height() - window_.ManualUpdateWindowHeight();
    move(frameGeometry().left(), top);
    if (MapManager* manager = window_.ChartManager()) manager->ApplyAppearance(XObjectInspector1);
    // These follow the move, because a shown legend stands on this window and would otherwise be
    // placed by its old position.
    window_.LayoutPanels();
    window_.PlaceLegend();
}

void TCM93Inspector::FormHide()
{
    hasSelectedObject = false;
    SelectedObject = {};
    if (window_.LegendVisible() && window_.LegendOpenedFromInspector()) window_.HideLegend();
    if (chartview::MapView* view = window_.MainView()) view->HighlightObjectByGuid("", true);
    window_.RequestOverlayRedraw();
    window_.LayoutPanels();
    window_.PlaceLegend();
    // Empties the tree, so the next showing does not begin with the old report. During program
    // exit this is left out.
    if (!window_.ProgramExiting()) ShowObjects({}, nullptr, false);
}

// The order matters: operator activity is registered for every key, even one taken here. While
// external video is shown, a key other than Scroll Lock only brings the monitor input back, so
// Escape closes the window only when no video is shown.
void TCM93Inspector::FormKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    window_.RegisterOperatorActivity();
    if (window_.ExternalVideoShown() && key != Qt::Key_ScrollLock) {
        window_.RestoreMonitorInput();
        key = 0;
        return;
    }
    if (key == Qt::Key_Escape) {
        hide();
        key = 0;
        return;
    }
    window_.MainFormKeyDown(key, modifiers);
}

void TCM93Inspector::sbValDescriptClick()
{
    setValueFormat();
    // The control shows its objects again in the new format, the selected one still selected.
    if (window_.AlarmDlgVisible()) window_.ShowAlarmResultAgain();
}

void TCM93Inspector::sbLegendClick()
{
    if (window_.LegendVisible() && window_.LegendOpenedFromInspector()) return;
    window_.ShowLegendFromInspector();
}

void TCM93Inspector::RefreshSelection()
{
    chartview::MapView* view = window_.MainView();
    // A single object is left alone, as a new report would replace it with a list.
    if (!view || !isVisible() || SingleObjectShown) return;
    std::vector<chartview::goGUID> report;
    view->GetObjectsAt(window_.PickPosition(), kSearchDistancePx, report);
    const chartview::goGUID* preselect = nullptr;
    for (const auto& g : report)
        if (hasSelectedObject && g.id == SelectedObject.id) preselect = &g;
    FormShow();
    ShowObjects(report, preselect, false);
}

void TCM93Inspector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TCM93Inspector::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

bool TCM93Inspector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != XObjectInspector1 || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    FormKeyDown(key, keyEvent->modifiers());
    // A key left to the tree is remembered, because Qt passes the same event on to the parent
    // window when the tree ignores it. A taken key stops here and needs no record.
    previewed_ = key == 0 ? PreviewedKey{} : PreviewedKey{event, keyEvent->key(), keyEvent->timestamp()};
    return key == 0;
}

void TCM93Inspector::keyPressEvent(QKeyEvent* event)
{
    // The event's address alone is not enough, as a later event can have the same one; key and
    // time stamp must match too.
    const bool previewed = event == previewed_.event && event->key() == previewed_.key &&
                           event->timestamp() == previewed_.timestamp;
    // The record serves for one event only, so the next press is handled normally.
    previewed_ = {};
    if (previewed) return;
    int key = event->key();
    FormKeyDown(key, event->modifiers());
}

void TCM93Inspector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The options panel is not in the layout and has to be moved to the new right edge by hand.
    placeOptions();
}

}  // namespace korvan::chartmanager
