// The load options of the source pages: the S-57 verification, the S-57 cells and destination
// database, the media listing's entries and their details, and the window's shortcuts.

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>

#include <cctype>

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/pages/PageFillers.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"

namespace korvan::chartloading {

namespace {

// The room an entry's text may leave in the media list before the list shows it as a hint.
constexpr int kMediaHintMargin = 20;

// One ticked row is enough to allow loading; an empty list gives false.
bool AnyChecked(const QListWidget& list)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) return true;
    return false;
}

// Letters, digits, blanks, "-" and "_" are kept; anything else becomes a blank.
bool CleanDatabaseName(std::string& name)
{
    // Reports whether a character was replaced, so that the caller rewrites the operator's text
    // only then: "a/b" becomes "a b" and returns true, while "a-b" returns false.
    bool replaced = false;
    for (char& c : name) {
        // std::isalnum is undefined for negative values, hence the unsigned byte. The 0x80 bound
        // keeps the locale from accepting parts of UTF-8 characters; an accented letter of two
        // bytes becomes two blanks.
        const unsigned char u = static_cast<unsigned char>(c);
        const bool kept = (u < 0x80 && std::isalnum(u)) || c == ' ' || c == '-' || c == '_';
        if (!kept) {
            c = ' ';
            replaced = true;
        }
    }
    return replaced;
}

// Strips white space at both ends through QString and leaves blanks inside the text alone.
std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

}  // namespace

// To be run once, after the pages exist: the slots are lambdas, so a second run would connect them
// again and handle each click twice.
void TCIMainWin::BindOptionEvents()
{
    // "clicked" comes from the operator and not from setChecked, so SetVerificationBoxes can set
    // all six boxes without calling these handlers again.
    for (QCheckBox* box : {ChartS63->CheckBoxFullVerify, ChartS57->CheckBoxFullVerify2, ChartS63Media->CheckBoxFullVerify3})
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxFullVerifyClick(box); });
    for (QCheckBox* box : {ChartS63->CheckBoxIgnoreErrors, ChartS57->CheckBoxIgnoreErrors2, ChartS63Media->CheckBoxIgnoreErrors3})
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxIgnoreErrorsClick(box); });
    connect(ChartS57->CheckBoxS57LoadAll, &QCheckBox::clicked, this, [this] { CheckBoxS57LoadAllClick(); });
    connect(ChartS57->CheckBoxS57SelDB, &QCheckBox::clicked, this, [this] { CheckBoxS57SelDBClick(); });
    connect(ChartS57->ButtonS57SelAll, &QPushButton::clicked, this, [this] { ButtonS57SelAllClick(); });
    connect(ChartS57->ButtonS57SelNone, &QPushButton::clicked, this, [this] { ButtonS57SelNoneClick(); });
    // Unlike "clicked", itemChanged also fires when code changes a check state, so the select-all
    // and select-none loops run this handler for the rows they change.
    connect(ChartS57->CheckListBoxS57Cells, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { CheckListBoxS57CellsClickCheck(item); });
    connect(ChartS57->ComboBoxS57SelDB, &QComboBox::currentTextChanged, this, [this] { ComboBoxS57SelDBChange(); });
    connect(ChartS63->ButtonReturn, &QPushButton::clicked, this, [this] { ButtonReturnClick(); });
    connect(ChartS63Media->CheckListBoxMedia, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { CheckListBoxMediaClickCheck(item); });
    connect(ChartS63Media->CheckListBoxMedia, &QListWidget::currentRowChanged, this, [this] { CheckListBoxMediaClick(); });
    connect(ChartS63Media->ButtonMediaSelect, &QPushButton::clicked, this, [this] { ButtonMediaSelectClick(); });
    connect(ChartS63Media->ButtonMediaDetails, &QPushButton::clicked, this, [this] { ButtonMediaDetailsClick(); });
    connect(ChartS63->cbUpdateMonitorDisable, &QCheckBox::clicked, this, [this] { cbUpdateMonitorDisableClick(); });
    connect(ChartNavSync->cbUpdateMonitorDisable2, &QCheckBox::clicked, this, [this] { cbUpdateMonitorDisable2Click(); });
}

// True swallows the event, and false lets the watched control handle it as usual. The mouse and
// hint cases are settled first, since everything but a key press is let through after them.
bool TCIMainWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched != nullptr && (watched == Label8 || watched == Label12)) {
        Label8Click();
        return true;
    }
    // Only observed: the label still receives the press.
    if (event->type() == QEvent::MouseButtonPress && watched == ChartNavSync->LabelNavtorTitle) {
        LabelNavtorTitleMouseDown(static_cast<QMouseEvent*>(event)->button());
        return false;
    }
    // Qt sends the hint event to the list's viewport and not to the list itself. Returning true
    // suppresses the default hint, so CheckListBoxMediaMouseMove alone decides what is shown.
    if (event->type() == QEvent::ToolTip && watched == ChartS63Media->CheckListBoxMedia->viewport()) {
        CheckListBoxMediaMouseMove(*static_cast<QHelpEvent*>(event));
        return true;
    }
    // The window sees the keys of its controls first.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Keys of widgets outside this window pass untouched. isAncestorOf is also false for a child
    // dialog, which is a window of its own, so the shortcuts don't act there.
    if (widget != this && !isAncestorOf(widget)) return false;
    return FormKeyDown(*static_cast<QKeyEvent*>(event));
}

// The result goes back through eventFilter: true means that the focused control never sees the
// key.
bool TCIMainWin::FormKeyDown(const QKeyEvent& key)
{
    // Over the main program Escape closes the window; in the chart loader it would end the program.
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && links_.mainWindow) {
        close();
        return true;
    }
    // A bit test, so Ctrl+Shift+S counts as Ctrl+S too, whereas Escape above must come without any
    // modifier.
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    if (key.key() == Qt::Key_S) {
        for (QCheckBox* box : {ChartS63->CheckBoxFullVerify, ChartS57->CheckBoxFullVerify2, ChartS63Media->CheckBoxFullVerify3})
            box->show();
        ChartS63->cbUpdateMonitorDisable->hide();
        return true;
    }
    // Without the main program these keys are not consumed and reach the control as usual.
    if ((key.key() == Qt::Key_F1 || key.key() == Qt::Key_F2) && links_.mainWindow) {
        links_.mainWindow->ExecuteFunctionKeyCommand(key.key() == Qt::Key_F1 ? 1 : 2);
        return true;
    }
    return false;
}

// Keeps the three source pages alike: the two kinds of box are opposites, so a full verification
// ticks the first three and unticks the other three.
void TCIMainWin::SetVerificationBoxes(bool full)
{
    for (QCheckBox* box : {ChartS63->CheckBoxFullVerify, ChartS57->CheckBoxFullVerify2, ChartS63Media->CheckBoxFullVerify3})
        box->setChecked(full);
    for (QCheckBox* box : {ChartS63->CheckBoxIgnoreErrors, ChartS57->CheckBoxIgnoreErrors2, ChartS63Media->CheckBoxIgnoreErrors3})
        box->setChecked(!full);
    // Without a manager the boxes still change, but no verifier is switched.
    if (!engines_.manager) return;
    // A switch that could not be stored leaves the boxes showing the verifier in place.
    if (!engines_.manager->SetFullVerification(!full)) SetVerificationBoxes(!engines_.manager->IsSimpleVerifierActive());
}

void TCIMainWin::CheckBoxFullVerifyClick(QCheckBox* sender) { SetVerificationBoxes(sender->isChecked()); }

// Ticking "ignore errors" means no full verification, hence the negation.
void TCIMainWin::CheckBoxIgnoreErrorsClick(QCheckBox* sender) { SetVerificationBoxes(!sender->isChecked()); }

void TCIMainWin::CheckBoxS57LoadAllClick()
{
    // Only the controls are hidden; the ticks and the cells' deselected flags stay as they were
    // and show again when the box is unticked.
    const bool all = ChartS57->CheckBoxS57LoadAll->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{ChartS57->CheckListBoxS57Cells, ChartS57->ButtonS57SelAll, ChartS57->ButtonS57SelNone})
        control->setVisible(!all);
}

void TCIMainWin::ButtonS57SelAllClick()
{
    QListWidget& list = *ChartS57->CheckListBoxS57Cells;
    // The rows that change run CheckListBoxS57CellsClickCheck, which finds its cell by name. The
    // loop over the cells then sets the flag for the whole set, including a cell that has no row.
    for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(Qt::Checked);
    if (engines_.manager)
        for (auto& [name, cell] : engines_.manager->currentSet.cells) cell.deselected = false;
    ChartS57->ButtonLoadChartsS57->setEnabled(!SyncLocked);
}

void TCIMainWin::ButtonS57SelNoneClick()
{
    QListWidget& list = *ChartS57->CheckListBoxS57Cells;
    for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(Qt::Unchecked);
    if (engines_.manager)
        for (auto& [name, cell] : engines_.manager->currentSet.cells) cell.deselected = true;
    // Comes after the loop on purpose: while rows are still ticked, the item handler may switch
    // the button on again.
    ChartS57->ButtonLoadChartsS57->setEnabled(false);
}

void TCIMainWin::CheckListBoxS57CellsClickCheck(QListWidgetItem* item)
{
    if (!engines_.manager || !item) return;
    auto& cells = engines_.manager->currentSet.cells;
    // The row's text is the key of the cell, so the list must show the names exactly as the set
    // holds them; a text that isn't found changes nothing.
    const auto cell = cells.find(item->text().toStdString());
    if (cell == cells.end()) return;
    // The set stores the opposite of the tick: a ticked row gives deselected = false.
    cell->second.deselected = item->checkState() != Qt::Checked;
    ChartS57->ButtonLoadChartsS57->setEnabled(!SyncLocked && AnyChecked(*ChartS57->CheckListBoxS57Cells));
}

void TCIMainWin::CheckBoxS57SelDBClick()
{
    const bool specify = ChartS57->CheckBoxS57SelDB->isChecked();
    ChartS57->LabelS57SelDB->setVisible(specify);
    ChartS57->EditS57SelDB->setVisible(specify);
    ChartS57->ComboBoxS57SelDB->setVisible(specify);
    // Clearing the text makes the target fall back to the default name. The direct call below is
    // still needed, because a text that was already empty sends no change signal.
    if (!specify) ChartS57->ComboBoxS57SelDB->setEditText("");
    ComboBoxS57SelDBChange();
}

void TCIMainWin::ComboBoxS57SelDBChange()
{
    if (!engines_.manager) return;
    std::string name = Trimmed(ChartS57->ComboBoxS57SelDB->currentText().toStdString());
    const bool replaced = CleanDatabaseName(name);
    // Trimmed a second time because cleaning can leave blanks at the ends: "/north" becomes "
    // north" and then "north".
    name = Trimmed(name);
    sorna::NavtorS63Manager* facade = NavtorMode ? NavtorFacade() : nullptr;
    // With the facade the names are "S57" or "S57-north", the prefix that SelectedS57SencDatabase
    // also uses; without it they are "(S57)" or "(S57 north)".
    if (facade != nullptr) engines_.manager->targetDatabase = name.empty() ? "S57" : "S57-" + name;
    else engines_.manager->targetDatabase = name.empty() ? "(S57)" : "(S57 " + name + ")";
    // The text is rewritten only after a replacement, so a blank typed at the end, as in "north "
    // before a second word, isn't taken away while typing. The blocker keeps the rewrite from
    // calling this handler again.
    if (replaced) {
        const QSignalBlocker quiet(ChartS57->ComboBoxS57SelDB);
        ChartS57->ComboBoxS57SelDB->setEditText(QString::fromStdString(name));
    }
    // Removal is offered only for a database that is there, so this is decided anew with each
    // change of the name.
    if (facade != nullptr) ChartS57->ButtonS57ResetDb->setVisible(facade->DatabaseExists(engines_.manager->targetDatabase));
}

void TCIMainWin::ButtonReturnClick() { PageControlChartRight->setCurrentWidget(ChartS63Media); }

void TCIMainWin::CheckListBoxMediaClickCheck(QListWidgetItem* item)
{
    // Row and listing entry are matched by position, so the list must keep the order of the
    // listing; a row beyond the listing changes no entry.
    const int row = ChartS63Media->CheckListBoxMedia->row(item);
    if (engines_.manager && row >= 0 && static_cast<size_t>(row) < engines_.manager->mediaListing.entries.size())
        engines_.manager->mediaListing.entries[static_cast<size_t>(row)].selected = item->checkState() == Qt::Checked;
    UpdateMediaSelectButton(*ChartS63Media);
    ChartS63Media->ButtonLoadChartsS63Media->setEnabled(!SyncLocked && AnyChecked(*ChartS63Media->CheckListBoxMedia));
}

void TCIMainWin::ButtonMediaSelectClick()
{
    QListWidget& list = *ChartS63Media->CheckListBoxMedia;
    int checked = 0;
    for (int i = 0; i < list.count(); ++i) checked += list.item(i)->checkState() == Qt::Checked ? 1 : 0;
    // Clears the list only when more than half is ticked. With 4 rows, 2 ticked selects (2 > 2 is
    // false) and 3 clears; with 5 rows the limit is also 2, so 3 clears.
    const bool select = !(checked > list.count() / 2);
    {
        // With signals blocked, CheckListBoxMediaClickCheck doesn't run for the rows, so the loop
        // has to write the selected flags itself, and the two buttons are set after it.
        const QSignalBlocker quiet(&list);
        for (int i = 0; i < list.count(); ++i) {
            QListWidgetItem* item = list.item(i);
            if (!(item->flags() & Qt::ItemIsEnabled)) continue;  // an entry whose set is not valid keeps its state
            item->setCheckState(select ? Qt::Checked : Qt::Unchecked);
            if (engines_.manager && static_cast<size_t>(i) < engines_.manager->mediaListing.entries.size())
                engines_.manager->mediaListing.entries[static_cast<size_t>(i)].selected = select;
        }
    }
    // The label names what the next click will do, not what was just done.
    ChartS63Media->ButtonMediaSelect->setText(select ? "SELECT NONE" : "SELECT ALL");
    ChartS63Media->ButtonLoadChartsS63Media->setEnabled(select && !SyncLocked);
}

void TCIMainWin::CheckListBoxMediaMouseMove(const QHelpEvent& hint)
{
    QListWidget& list = *ChartS63Media->CheckListBoxMedia;
    // The position is relative to the viewport, which is what itemAt expects; this holds because
    // eventFilter watches the viewport.
    const QListWidgetItem* item = list.count() > 0 ? list.itemAt(hint.pos()) : nullptr;
    if (item == nullptr) return;
    MediaHoverIndex = list.row(item);
    // The hint appears only for text that doesn't fit: in a list 300 pixels wide, from 281 pixels
    // of text on.
    if (list.fontMetrics().horizontalAdvance(item->text()) > list.width() - kMediaHintMargin)
        QToolTip::showText(hint.globalPos(), item->text(), &list);
    else
        QToolTip::hideText();
}

void TCIMainWin::CheckListBoxMediaClick()
{
    const int row = ChartS63Media->CheckListBoxMedia->currentRow();
    // currentRow is -1 when no row is current, so the sign is tested before the conversion to
    // size_t, which would turn it into a huge index.
    ChartS63Media->ButtonMediaDetails->setEnabled(
        engines_.manager && row >= 0 && static_cast<size_t>(row) < engines_.manager->mediaListing.entries.size());
}

void TCIMainWin::ButtonMediaDetailsClick()
{
    const int row = ChartS63Media->CheckListBoxMedia->currentRow();
    if (!engines_.manager || row < 0 || static_cast<size_t>(row) >= engines_.manager->mediaListing.entries.size()) return;
    const chartimport::S63_CD& set = engines_.manager->mediaListing.entries[static_cast<size_t>(row)].exchangeSet;
    // A set that is not yet analysed or holds no valid data has no details to show, so the media
    // page stays in place.
    if (!set.analysed || HasNoValidData(set)) return;
    ChartNoSource->LabelNoSource->setText("Reading S-63 data source details...");
    // The S-63 page is filled before it is brought to the front, so the operator doesn't see the
    // previous set's details; ButtonReturnClick leads back to the media list.
    ReadmeFile = FillS63Page(*ChartS63, set, *engines_.manager, SyncLocked, true, false);
    PageControlChartRight->setCurrentWidget(ChartS63);
}

}  // namespace korvan::chartloading
