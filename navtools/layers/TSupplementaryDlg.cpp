/*
 * Turns the layer data held by the main window's side into a list of tick boxes and carries each
 * tick back. FormShow fills the drop-down list and calls cmbDatabaseChange, which rebuilds the
 * check list for the selected database; a tick then goes through cklSuppDataClickCheck, where the
 * main window's answer decides what the box shows. The flag filling_ is raised while the code
 * itself changes the widgets, so that those changes are not taken for the operator's. Hiding and
 * closing both end in FormClose, which empties the check list, so each showing starts from fresh
 * data.
 */
#include "navtools/layers/TSupplementaryDlg.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"

namespace korvan::navtools {

namespace {

constexpr int kClientWidth = 312, kClientHeight = 213;
constexpr int kFontPixels = 20;  // "Haettenschweiler", 15 points at 96 dpi
constexpr int kMargin = 4;
// Chart engines above this version have the piracy window.
constexpr int kLastEngineWithoutPiracy = 402;
constexpr char kAioMark[] = "AIO";

}  // namespace

TSupplementaryDlg::TSupplementaryDlg(MainWindowForSupplementary& window, QWidget* parent)
    : QDialog(parent), window_(window)
{
    setObjectName("SupplementaryDlg");
    setWindowTitle("Supplementary Data");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Without this, closing the window could end the program if it were the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));

    cmbDatabase = new QComboBox(this);
    cmbDatabase->setObjectName("cmbDatabase");
    cklSuppData = new QListWidget(this);
    cklSuppData->setObjectName("cklSuppData");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(cmbDatabase);
    layout->addWidget(cklSuppData, 1);
    // A dialog frame with the system menu only; the designed client area lies inside it.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The margins are read after the frame is installed, so that the fixed size is the client area
    // plus the frame.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
    BindEvents();
}

void TSupplementaryDlg::BindEvents()
{
    connect(cmbDatabase, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!filling_) cmbDatabaseChange();
    });
    // itemChanged reports every change of an item's data, flags or check state, not just a click;
    // hence the guard.
    connect(cklSuppData, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) cklSuppDataClickCheck(cklSuppData->row(item));
    });
    connect(cklSuppData, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { cklSuppDataDblClick(); });
}

void TSupplementaryDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSupplementaryDlg::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // Closing a visible dialog also hides it, so hideEvent runs FormClose too. Anything added
    // there must bear being run twice.
    FormClose();
}

// Hidden by the main window (chart set or tide change, the button): as closed.
void TSupplementaryDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormClose();
}

void TSupplementaryDlg::FormShow()
{
    // At the bottom right of the chart area.
    const QSize frame = frameGeometry().size();
    move(window_.ChartPanelWidth() - frame.width(), window_.MainWindowHeight() - frame.height());

    filling_ = true;
    cmbDatabase->clear();
    if (window_.ChartManagerExists())
        for (const std::string& line : window_.CheckedChartSetLines())
            if (!window_.SupplementaryData(DatabaseOfChartSetLine(line)).empty()) cmbDatabase->addItem(QString::fromStdString(line));
    cmbDatabase->setCurrentIndex(cmbDatabase->count() > 0 ? 0 : -1);
    filling_ = false;
    // The signals of the refill were held back by filling_, so the list is built here, once. With
    // no entries the index is -1 and the current text empty.
    cmbDatabaseChange();
}

void TSupplementaryDlg::FormClose()
{
    window_.ReleaseLayersButton();
    const QSignalBlocker quiet(cklSuppData);
    cklSuppData->clear();
    layers_.clear();
}

std::string TSupplementaryDlg::SelectedDatabase() const
{
    return DatabaseOfChartSetLine(cmbDatabase->currentText().toStdString());
}

void TSupplementaryDlg::cmbDatabaseChange()
{
    if (!window_.ChartManagerExists()) return;
    filling_ = true;
    cklSuppData->clear();
    const std::string database = SelectedDatabase();
    // An empty database name gives an empty check list without asking the main window.
    layers_ = database.empty() ? std::vector<chartmanager::TMapSupplementaryData>{} : window_.SupplementaryData(database);
    const SupplementaryLineState state{.s52Mode = S52Mode,
                                       .overlayLayersAttached = window_.OverlayLayersAttached(),
                                       .tideServerPresent = window_.TideServerPresent()};
    for (const SupplementaryLine& line : SupplementaryLines(layers_, state)) {
        auto* item = new QListWidgetItem(QString::fromStdString(line.name), cklSuppData);
        // The click handler finds the layer by this id, so neither the row nor the displayed name
        // has to identify it.
        item->setData(Qt::UserRole, line.id);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // A line without ItemIsEnabled still shows its check state, but the operator cannot change
        // it.
        if (line.enabled) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

// Lowers filling_ at its end whatever it was before, so calling it within a longer refill would
// let the remaining changes through as clicks.
void TSupplementaryDlg::SetLineCheck(QListWidgetItem* item, bool checked)
{
    filling_ = true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

void TSupplementaryDlg::cklSuppDataClickCheck(int row)
{
    if (!window_.ChartManagerExists()) return;
    QListWidgetItem* item = cklSuppData->item(row);
    if (item == nullptr) return;
    cklSuppData->setCurrentItem(item);
    const std::string database = SelectedDatabase();
    const int32_t id = item->data(Qt::UserRole).toInt();
    // Qt has already toggled the box by now, so its state is the operator's wish. If the wish is
    // true and the main window answers false, the tick is removed below and the piracy window is
    // treated as switched off.
    const bool wanted = item->checkState() == Qt::Checked;
    const bool on = window_.SetSupplementaryLayer(database, id, wanted, true);
    SetLineCheck(item, on);  // a switch that did not take effect springs back
    if (id == chartmanager::kLayerPiracy && window_.PiracyWindowExists() && window_.ChartEngineVersion() > kLastEngineWithoutPiracy) {
        if (on) window_.ShowPiracyWindowWithoutIncidents();
        else window_.HidePiracyWindow();
    }
    window_.RequestChartRedraw();
}

void TSupplementaryDlg::cklSuppDataDblClick()
{
    const QListWidgetItem* item = cklSuppData->currentItem();
    // The mark may stand anywhere in the line's text, in capitals only. The window closes only if
    // the inspector reports that it showed the features.
    if (cklSuppData->count() == 0 || item == nullptr || !item->text().contains(kAioMark, Qt::CaseSensitive) ||
        !window_.AioInspectorExists())
        return;
    if (window_.ShowAioFeaturesInInspector()) close();
}

}  // namespace korvan::navtools
