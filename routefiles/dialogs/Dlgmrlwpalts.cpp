/*
 * Lists the routes that can be followed from one waypoint and switches the library to the chosen
 * one. FormShow asks the main window for the waypoint ahead, and FillOptions stores that waypoint
 * with its options. Lines and WPOptions have the same order, so the current row is used directly
 * as an index by both the preview and the selection. Row 0 stands for the route already in use, so
 * only rows from 1 on are previewed or switched to.
 */
#include "routefiles/dialogs/Dlgmrlwpalts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "routefiles/dialogs/RoutePreview.h"
#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::routefiles {

namespace {
constexpr int kClientWidth = 234;
constexpr int kClientHeight = 129;
constexpr int kBottomHeight = 34;
constexpr int kMinRows = 2;
constexpr int kMaxRows = 20;
}  // namespace

TMrlWpAltsDlg::TMrlWpAltsDlg(MainWindowForRouteLibraryDialogs* window, QWidget* parent)
    : LibraryListWindow(window, "MrlWpAltsDlg", "Next WP Options", parent)
{

    ListBoxWPAlts = new QListWidget(this);
    ListBoxWPAlts->setObjectName("ListBoxWPAlts");
    ListBoxWPAlts->setUniformItemSizes(true);
    PanelBottom = new vcl::Panel(this);
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->setFixedHeight(kBottomHeight);
    ButtonSelectAlt = new QPushButton("Select", PanelBottom);
    ButtonSelectAlt->setObjectName("ButtonSelectAlt");
    ButtonSelectAlt->setGeometry(80, 4, 75, 26);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListBoxWPAlts);
    layout->addWidget(PanelBottom);
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Single,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The starting list height is 129 - 34 = 95, until FillOptions fits it to the number of
    // options.
    SetListHeight(kClientHeight - kBottomHeight);
}

void TMrlWpAltsDlg::BindEvents()
{
    connect(ButtonSelectAlt, &QPushButton::clicked, this, [this] { ButtonSelectAltClick(); });
    PreviewKeysOf(ListBoxWPAlts);
    PreviewKeysOf(ButtonSelectAlt);
}

void TMrlWpAltsDlg::SetListHeight(int listHeight)
{
    LibraryListWindow::SetListHeight(ListBoxWPAlts, listHeight, kClientWidth, kBottomHeight);
}

void TMrlWpAltsDlg::FillOptions(int32_t waypointIndex)
{
    if (!window_) return;
    MultiRouteLibrary& library = window_->RouteLibrary();
    if (!library.Current.Loaded || library.Current.Route.count < 2) return;
    // The options are fetched into a local list, so that a failed or empty answer leaves
    // WPOptions, WaypointIndex and the lines shown matching one another.
    std::vector<std::pair<std::string, std::string>> options;
    // No options (the library answers with an empty list) keeps the lines shown.
    if (!library.GetWPAlternatives(waypointIndex, options) || options.empty()) return;
    WPOptions = std::move(options);
    WaypointIndex = waypointIndex;
    ListBoxWPAlts->setUpdatesEnabled(false);
    ListBoxWPAlts->clear();
    try {
        for (const auto& [name, path] : WPOptions) {
            auto* item = new QListWidgetItem(QString::fromStdString(name));
            // The hint fixes the line height that the window height below is calculated from; the
            // width of 0 leaves the names without a say in the layout.
            item->setSizeHint({0, kItemHeight});
            ListBoxWPAlts->addItem(item);
        }
        // Starting on the route in use means that nothing is previewed, and that choosing at once
        // changes nothing.
        if (ListBoxWPAlts->count() > 0) ListBoxWPAlts->setCurrentRow(0);
    } catch (const std::exception& e) {
        win::Trace("TMrlWpAltsDlg::FillOptions", e.what());
    }
    ListBoxWPAlts->setUpdatesEnabled(true);
    // Room is given for 2 to 20 lines: one option makes 2 * 22 + 4 = 48, three make 70 and 25 make
    // 444.
    SetListHeight(std::clamp(ListBoxWPAlts->count(), kMinRows, kMaxRows) * kItemHeight + 4);
}

void TMrlWpAltsDlg::FormShow()
{
    if (window_) FillOptions(window_->WaypointAhead());
}

void TMrlWpAltsDlg::ButtonSelectAltClick()
{
    const int line = ListBoxWPAlts->currentRow();
    // The size is tested as well as the row, because WPOptions is indexed by the row without a
    // further check.
    if (window_ && line >= 1 && line < static_cast<int>(WPOptions.size())) {
        // The switch uses the waypoint stored by FillOptions, not the one ahead now, since the
        // ship may have passed it while the list was open. An empty path asks for the main route.
        if (window_->RouteLibrary().SelectWPAlternative(WaypointIndex, WPOptions[static_cast<size_t>(line)].second)) {
            if (window_->RouteOptionsVisible()) window_->RefillRouteOptions();
            if (window_->ObjectListExists()) window_->RecalculateRoute();
        }
    }
    // The window closes in every case, also when row 0 was chosen or the library refused the
    // switch.
    close();
}

void TMrlWpAltsDlg::DrawPreview(QPainter& canvas)
{
    const int line = ListBoxWPAlts->currentRow();
    if (!window_ || line < 1 || line >= static_cast<int>(WPOptions.size())) return;
    const std::string& path = WPOptions[static_cast<size_t>(line)].second;
    const MultiRouteLibrary& library = window_->RouteLibrary();
    const core::R_typ* route = nullptr;
    // The main route has no path of its own in the list, so it can't be fetched with GetRoute like
    // the others.
    if (path.empty()) {
        // Back to the main route: the stretch of it that the alternative in use replaces.
        int from = -1, to = -1;
        // The call delivers the route together with the first and last index of the stretch; -1 in
        // either means that there is no stretch to draw.
        if (!library.GetSelectedAlternative(WaypointIndex, &route, from, to) || !route || route->count < 2 ||
            from == -1 || to == -1)
            return;
        DrawRoutePreview(canvas, *window_, *route, from, to);
        return;
    }
    if (!library.GetRoute(path, &route) || !route || route->count < 2) return;
    DrawRoutePreview(canvas, *window_, *route, 0, route->count - 1);
}

bool TMrlWpAltsDlg::IsShortCut(QKeyEvent& key, bool fromApplication)
{
    const KeyStep step = TakeKey(key, fromApplication, ListBoxWPAlts, false);
    if (step == KeyStep::NotTaken) return false;
    // A choosing key does the same as the button, so on row 0 it just closes the window. The other
    // steps need nothing more here and are reported as taken.
    if (step == KeyStep::Choose && ListBoxWPAlts->currentRow() >= 0) ButtonSelectAltClick();
    return true;
}

void TMrlWpAltsDlg::FormKeyDown(QKeyEvent& key)
{
    // With the keypad setting at 0 or below, keys that get here are dropped and not passed on.
    if (!window_ || window_->KeypadSetting() <= 0) return;
    const MultiRouteLibrary& library = window_->RouteLibrary();
    // The 7 is handled here, whereas the route options window handles it as a step of TakeKey.
    // With a keypad setting other than 1 it goes on to PassKeyDown like other keys.
    if (key.key() == Qt::Key_7 && library.Enabled && window_->KeypadSetting() == 1 && library.KeypadRadarF2) {
        window_->ExecuteShortcutCommand(window_->ShortcutCommand(FunctionKey::F2));
        return;
    }
    PassKeyDown(key);
}

void TMrlWpAltsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The options are fetched for the waypoint ahead at the moment of showing; they don't follow
    // it while the window stays open.
    FormShow();
}

}  // namespace korvan::routefiles
