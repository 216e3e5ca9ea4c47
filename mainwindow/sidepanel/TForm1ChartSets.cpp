// The chart database list on the setup page (cklDataSet): ChartSetList shown with a check box
// per database; the operator's check opens the database in the chart views, an uncheck closes
// it. "World" and "Professional+" are never open together, and while one of them is the only
// database the anti-grounding check takes in the non-ENC bases.

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/helpers/Formatting.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "mainwindow/managers/ChartDatabaseList.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

// Below the setup page's buttons; the height follows the rows, within the page.
constexpr QRect kListPlace{8, 296, 234, 24};
constexpr int kPageMargin = 4;
constexpr int kRowHeight = 16;
constexpr int kRowFontPixels = 12;

// The list's height for `wanted` pixels on `page`: what fits above the page's foot; the rest
// scrolls. A page not laid out yet takes the wanted height.
int FittedHeight(int wanted, const QWidget& page)
{
    const int room = page.height() - kListPlace.y() - kPageMargin;
    return room > kRowHeight ? std::min(wanted, room) : wanted;
}

std::vector<ChartSetRow> RowsOf(const std::vector<std::pair<std::string, bool>>& list)
{
    std::vector<ChartSetRow> rows;
    for (const auto& [text, checked] : list) rows.push_back({text, checked});
    return rows;
}

}  // namespace

void TForm1::CreateChartSetList()
{
    cklDataSet = new QListWidget(TabSetup);
    cklDataSet->setObjectName("cklDataSet");
    cklDataSet->setGeometry(kListPlace);
    cklDataSet->setFocusPolicy(Qt::NoFocus);
    cklDataSet->setUniformItemSizes(true);
    cklDataSet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = cklDataSet->font();
    font.setPixelSize(kRowFontPixels);
    cklDataSet->setFont(font);
    cklDataSet->hide();
    connect(cklDataSet, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { cklDataSetClickCheck(cklDataSet, cklDataSet->row(item)); });
    new form::EventHook(TabSetup, QEvent::Resize, [this](QEvent*) {
        cklDataSet->resize(cklDataSet->width(), FittedHeight(ChartSetListHeightPx, *TabSetup));
    });
}

void TForm1::SetChartSetRows(const std::vector<std::pair<std::string, bool>>& rows, int32_t heightPx, bool visible)
{
    ChartSetList = rows;
    ChartSetListHeightPx = heightPx;
    ChartSetListShown = visible;
    if (cklDataSet == nullptr) return;
    const QSignalBlocker quiet(cklDataSet);
    cklDataSet->clear();
    for (const auto& [text, checked] : rows) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), cklDataSet);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(kListPlace.width(), kRowHeight));
    }
    cklDataSet->resize(cklDataSet->width(), FittedHeight(heightPx, *TabSetup));
    cklDataSet->setVisible(visible);
}

void TForm1::EnableChartSetList(bool enabled)
{
    ChartSetListEnabled = enabled;
    if (cklDataSet != nullptr && cklDataSet->isEnabled() != enabled) {
        cklDataSet->setEnabled(enabled);
        cklDataSet->update();
    }
}

void TForm1::cklDataSetClickCheck(QObject*, int row)
{
    if (row < 0 || row >= int(ChartSetList.size())) return;
    QListWidgetItem* clicked = cklDataSet->item(row);
    const QSignalBlocker quiet(cklDataSet);
    const auto setRow = [this](int r, bool checked) {
        ChartSetList[size_t(r)].second = checked;
        cklDataSet->item(r)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    };
    // Before the settings are in, the list only shows what the start-up opened.
    if (!InitialSettingsLoaded || !ChartManager) {
        setRow(row, ChartSetList[size_t(row)].second);
        return;
    }
    try {
        // The layers window lists the checked databases' layers: it goes before the change.
        SupplementaryWindow* layers = SupplementaryWindowOf(*this);
        if (layers != nullptr) layers->HideWindow();
        const bool checked = clicked->checkState() == Qt::Checked;
        ChartSetList[size_t(row)].second = checked;
        // "World" and "Professional+" exclude each other: the other one is closed.
        if (const int other = ApplyWorldBaseRule(RowsOf(ChartSetList), row).rowToClose; other >= 0) {
            setRow(other, false);
            const std::string closed = core::TextBeforeBracket(ChartSetList[size_t(other)].first);
            if (!ChartManager->RemoveBase(closed)) win::LogError("TForm1::cklDataSetClickCheck", "could not close " + closed);
        }
        // The list waits until the main view has drawn the change.
        ClickedChartSet = core::TextBeforeBracket(ChartSetList[size_t(row)].first);
        EnableChartSetList(false);
        if (checked) {
            if (ChartManager->IsDatabaseUpdating(ClickedChartSet)) {
                PointAtMessageBoxes();
                vcl::ShowMessageBox(DatabaseUpdatingText(ClickedChartSet), kDatabaseUpdatingCaption,
                                    vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
                setRow(row, false);
            } else if (!ChartManager->AddBase(ClickedChartSet)) {
                win::LogError("TForm1::cklDataSetClickCheck", "could not open " + ClickedChartSet);
                setRow(row, false);
            }
        } else if (!ChartManager->RemoveBase(ClickedChartSet)) {
            win::LogError("TForm1::cklDataSetClickCheck", "could not close " + ClickedChartSet);
        }
        // Alone, "World" or "Professional+" has the non-ENC bases checked.
        const bool force = ApplyWorldBaseRule(RowsOf(ChartSetList)).forceNonEncCheck;
        if (force != WorldCheckForced) {
            WorldCheckForced = force;
            ckWorldCheck->setChecked(force);
            ckWorldCheck->setEnabled(!force);
            ckWorldCheckClick(ckWorldCheck);
        }
        if (MainView) MainView->Refresh();
        if (layers != nullptr) layers->ArrangeChartTabButtons();
        if (TideWindowOfWindow* tides = CompositionRoot::TideWindowOf(*this)) tides->EnableTideButton();
    } catch (const std::exception& e) {
        win::LogError("TForm1::cklDataSetClickCheck", e.what());
        EnableChartSetList(true);
    }
}

}  // namespace korvan::mainwindow
