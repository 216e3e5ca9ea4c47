// The symbol and line tool bars: the symbol placed next and its colour, the kind and colour of
// line, and the edit actions (delete, change, draw new, finish) the chart clicks then carry out.
// Finish works in two presses: the first ends the edit action, the second closes the bar.

#include "mainwindow/TForm1.h"

#include <QDateTime>
#include <QToolButton>

#include <algorithm>
#include <string>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/edit/EditBarsStart.h"
#include "mainwindow/edit/ObjectDateFilter.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/windows/TDbObjWindow.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::clicks::kLineDrawing;
using chartmanager::clicks::kLineEditing;
using chartmanager::clicks::kLineIdle;
using edit::LineKind;
using edit::ObjectColour;

constexpr int kDeletePickLine = 3;
constexpr int kDeletePickSymbol = 5;
constexpr int kObjectPickLine = 3;
constexpr int16_t kAreaTypeOffset = 10;  // stored types above 10 are areas

// Days since 30 December 1899, local time (the settings' date-times).
double NowAsDateTime()
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return double(epoch.msecsTo(QDateTime::currentDateTime())) / 86400000.0;
}

int ButtonTag(QObject* sender) { return sender != nullptr ? sender->property("tag").toInt() : 0; }

}  // namespace

void OpenObjectDateFilter()
{
    auto& block = core::SettingsBlock;
    edit::ObjectDateFilter filter{block.obj_sel_from, block.obj_sel_to, block.obj_sel_after};
    if (edit::OpenDateFilterForNewObject(filter, NowAsDateTime())) block.obj_sel_after = filter.after;
}

// What the object store's writes draw with: the line bar's colour and kind.
static void ShareLineChoices(TForm1& form)
{
    if (MarinerObjects* mariners = form.MarinerObjectStore()) {
        mariners->window.drawing.drawingColour = int(form.EditChoices.LineColour);
        mariners->window.drawing.polygonTool = form.EditChoices.Kind == LineKind::Polygon;
    }
    if (form.ChartClicks != nullptr) {
        form.ChartClicks->State.LineShape = int(form.EditChoices.Kind);
        form.ChartClicks->State.ObjectColour = int(form.EditChoices.LineColour);
    }
}

void StartSymbolAndLineTools(TForm1& form)
{
    constexpr uint8_t kFirstFixedSymbolPicture = 61;  // the four fixed symbols' pictures, 61..64
    auto& block = core::SettingsBlock;
    for (int i = 0; i < edit::kFixedSymbolButtons; ++i) block.symb_imsge[i] = uint8_t(kFirstFixedSymbolPicture + i);
    block.symb_btn = 0;
    form.EditChoices.SymbolNumber = edit::kFirstFixedSymbol;  // what the S1 button down chooses
    form.EditChoices.SymbolColour = ObjectColour::Yellow;
    form.EditChoices.Kind = LineKind::Line;
    form.EditChoices.LineColour = ObjectColour::Yellow;
    const struct {
        QWidget* bar;
        const char* button;
    } down[] = {{form.SymbBar, "SyBtn1"}, {form.SymbBar, "btnSyNinfo"}, {form.LineBar, "btnLine"}, {form.LineBar, "btnLiNinfo"}};
    for (const auto& d : down)
        if (auto* button = d.bar != nullptr ? d.bar->findChild<QToolButton*>(d.button) : nullptr) button->setChecked(true);
    ShareLineChoices(form);
}

// ---- Symbol bar ----

void TForm1::SyBtnClick(QObject* sender)
{
    const int button = ButtonTag(sender);  // 1..4
    if (button < 1 || button > edit::kFixedSymbolButtons) return;
    EditChoices.SymbolNumber = uint8_t(edit::kFirstFixedSymbol + button - 1);
    EditChoices.SymbolColour = ObjectColour::Yellow;
    if (auto* yellow = SymbBar->findChild<QToolButton*>("btnSyNinfo")) yellow->setChecked(true);
    SymbSelection->hide();
    SymbSelBtn->setChecked(false);
}

void TForm1::SyExecute(QObject* sender)
{
    const int tag = ButtonTag(sender);  // 5..17
    auto& block = core::SettingsBlock;
    if (tag <= edit::kFixedSymbolButtons || tag > int(std::size(block.symb_imsge))) return;
    const bool fixedSymbolBefore = EditChoices.SymbolNumber >= edit::kFirstFixedSymbol &&
                                   EditChoices.SymbolNumber < edit::kFirstFixedSymbol + edit::kFixedSymbolButtons;
    block.symb_btn = uint8_t(tag);
    const int picture = std::min<int>(block.symb_imsge[tag - 1], int(edit::kSymbolOfPicture.size()) - 1);
    EditChoices.SymbolNumber = edit::kSymbolOfPicture[size_t(picture)];
    if (fixedSymbolBefore) {
        SymbSelection->hide();
        SymbSelBtn->setChecked(false);
    }
}

void TForm1::SymbToolBtnClick(QObject* sender)
{
    const int picture = ButtonTag(sender);  // 0..49
    if (picture < 0 || picture >= int(edit::kSymbolOfPicture.size())) return;
    auto& block = core::SettingsBlock;
    // Before any free button was chosen, the first one takes the picture.
    if (block.symb_btn <= edit::kFixedSymbolButtons || block.symb_btn > std::size(block.symb_imsge))
        block.symb_btn = uint8_t(edit::kFixedSymbolButtons + 1);
    block.symb_imsge[block.symb_btn - 1] = uint8_t(picture);
    EditChoices.SymbolNumber = edit::kSymbolOfPicture[size_t(picture)];
    if (auto* chosen = SymbBar->findChild<QToolButton*>(QStringLiteral("SyBtn%1").arg(block.symb_btn))) {
        chosen->setIcon(ImageList2.Icon(picture));
        chosen->setChecked(true);
    }
}

void TForm1::SyChange(QObject*)
{
    const bool show = SymbSelection->isHidden();
    SymbSelection->setVisible(show);
    if (show) SymbSelection->raise();
    SymbSelBtn->setChecked(show);
    LayoutPanels();
}

void TForm1::SyColourExecute(QObject* sender) { EditChoices.SymbolColour = ObjectColour(ButtonTag(sender)); }

void TForm1::sy_delExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    EditChoices.SymbolDrawMode = EditChoices.SymbolEditMode = false;
    s.ObjectDeleteMode = kDeletePickSymbol;
    PaintOverlay(false);
}

void TForm1::sy_editExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    EditChoices.SymbolEditMode = true;
    EditChoices.SymbolDrawMode = false;
    s.ObjectDeleteMode = 0;
    s.ObjectSelectKind = 0;
}

void TForm1::sy_drawExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    EditChoices.SymbolDrawMode = true;
    EditChoices.SymbolEditMode = false;
    s.ObjectDeleteMode = 0;
    OpenObjectDateFilter();
}

void TForm1::SyOkExecute(QObject*)
{
    btnSyOk->setChecked(false);
    if (ChartClicks != nullptr && ChartClicks->State.EditToolActive) {
        auto& s = ChartClicks->State;
        s.EditToolActive = false;
        EditChoices.SymbolDrawMode = EditChoices.SymbolEditMode = false;
        s.ObjectDeleteMode = 0;
        s.ObjectSelectKind = 0;
        s.PickedSymbolId = 0;
        for (QToolButton* b : {btnSyDel, btnSyEdit, btnSyDraw}) b->setChecked(false);
        PaintOverlay(false);
        return;  // the bar stays
    }
    SymbBar->hide();
    SymbSelection->hide();
    SymbSelBtn->setChecked(false);
    LayoutPanels();
    PaintOverlay(false);
    RoutePanel->hide();
    ArrangeDataPanels(0);
}

// ---- Line bar ----

void TForm1::LiKindExecute(QObject* sender)
{
    const int kind = ButtonTag(sender);
    EditChoices.Kind = LineKind(kind);
    if (EditChoices.Kind >= LineKind::PositionLine) {
        // Position lines and currents are drawn in yellow.
        EditChoices.LineColour = ObjectColour::Yellow;
        if (auto* yellow = LineBar->findChild<QToolButton*>("btnLiNinfo")) yellow->setChecked(true);
    }
    ShareLineChoices(*this);
}

void TForm1::LiColourExecute(QObject* sender)
{
    EditChoices.LineColour = ObjectColour(ButtonTag(sender));
    ShareLineChoices(*this);
}

void TForm1::LiDdelExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    s.ObjectDeleteMode = kDeletePickLine;
    s.LineEditMode = kLineIdle;
}

void TForm1::LiEditExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    s.ObjectDeleteMode = 0;
    s.LineEditMode = kLineEditing;
    s.ObjectSelectKind = kObjectPickLine;
    if (MarinerObjects* mariners = MarinerObjectStore()) mariners->window.drawing.drawingMode = kLineEditing;
}

void TForm1::LiDrawExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    s.EditToolActive = true;
    s.ObjectDeleteMode = 0;
    s.ObjectSelectKind = 0;
    s.DrawPointIndex = 0;
    s.RubberBandOrigin = {-10000, -10000};
    RememberedCount = 0;
    s.LineEditMode = kLineDrawing;
    if (MarinerObjects* mariners = MarinerObjectStore()) {
        mariners->window.drawing.drawingMode = kLineDrawing;
        mariners->window.drawing.currentObjectId = 0;
        mariners->window.drawing.pointNumber = 1;
    }
    ShareLineChoices(*this);
    OpenObjectDateFilter();
}

namespace {

// The line or area being finished: a line of one point goes, an area is closed with its first
// point once more, and an edited one takes the chosen colour.
void FinishStoredLine(MarinerObjects& mariners, int lineEditMode, int deletePick, int drawnPoints, const edit::EditBarChoices& choices)
{
    using objects::IdRecord;
    using objects::PointRecord;
    using objects::StoreKey;
    if (!mariners.open) return;
    const int32_t id = mariners.window.drawing.currentObjectId;
    if (id == 0) return;
    rec::RecordEngine& engine = mariners.store.Engine();
    if (lineEditMode == kLineEditing && deletePick == 0) {
        IdRecord h;
        if (engine.ReadEqual(objects::IdIndex, StoreKey::Id(engine, id), rec::Bytes(h)) != rec::kNoError) return;
        h.type = h.type < kAreaTypeOffset + 1 ? int16_t(choices.LineColour) : int16_t(int(choices.LineColour) + kAreaTypeOffset);
        h.time = mariners.window.Now();
        if (const rec::Status status = engine.UpdateRecord(objects::kIdFile, rec::Bytes(h)); status != rec::kNoError)
            win::LogError("TForm1::LiOkExecute", "the line's colour was not stored, status " + std::to_string(status));
        return;
    }
    if (lineEditMode != kLineDrawing) return;
    if (drawnPoints == 1) {
        mariners.store.DeleteObject(objects::kKindLine, id);
        mariners.window.drawing.currentObjectId = 0;
        return;
    }
    if (choices.Kind != LineKind::Polygon || drawnPoints < 3) return;
    PointRecord first;
    if (engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, 1), rec::Bytes(first)) != rec::kNoError) return;
    mariners.window.drawing.pointNumber = drawnPoints + 1;
    mariners.writes.StoreObjectPoint(overlay::ChartPositionOf(first.lat, first.lon), objects::kKindLine, false);
}

}  // namespace

void TForm1::btnLiListClick(QObject*)
{
    MarinerObjects* mariners = MarinerObjectStore();
    if (mariners == nullptr || !mariners->objectList) {
        btnLiList->setChecked(false);
        return;
    }
    objects::TDbObjWindow& list = *mariners->objectList;
    if (!btnLiList->isChecked()) {
        list.hide();
        return;
    }
    // At the top of the chart, beside the line bar.
    list.move(mapToGlobal(QPoint(LineBar->x() + LineBar->width(), MapPanel->y())));
    mariners->ShowObjectList(objects::kListLines);
}

void TForm1::LiOkExecute(QObject*)
{
    if (ChartClicks == nullptr) return;
    auto& s = ChartClicks->State;
    MarinerObjects* mariners = MarinerObjectStore();
    if (mariners != nullptr) FinishStoredLine(*mariners, s.LineEditMode, s.ObjectDeleteMode, s.DrawPointIndex, EditChoices);
    btnLiOk->setChecked(false);
    btnLiList->setChecked(false);
    // (The list going releases the route tools, which ends the edit state: it is taken first.)
    const bool editOpen = s.EditToolActive;
    if (mariners != nullptr && mariners->objectList) mariners->objectList->hide();
    if (editOpen) {
        s.EditToolActive = false;
        s.ObjectDeleteMode = 0;
        s.ObjectSelectKind = 0;
        if (mariners != nullptr) {
            if (mariners->objectListSide) mariners->objectListSide->SetObjectToolBar(objects::kListNothing);
            // The search and rescue window keeps the line it works with.
            const QWidget* sar = findChild<QWidget*>("SarDlg");
            if (sar == nullptr || sar->isHidden()) mariners->window.drawing.currentObjectId = 0;
            mariners->window.drawing.drawingMode = 0;
        }
        RememberedCount = 0;
        s.DrawPointIndex = 0;
        for (QToolButton* b : {btnLiDel, btnLiEdit, btnLiDraw}) b->setChecked(false);
        if (s.LineEditMode > 1) {
            s.LineEditMode = kLineIdle;
            PaintOverlay(false);
        }
    } else {
        LineBar->hide();
        LayoutPanels();
        PaintOverlay(false);
    }
    if (QWidget* cross = MapPanel->findChild<QWidget*>("CrossPanel")) cross->hide();
    RoutePanel->hide();
    ArrangeDataPanels(0);
}

}  // namespace korvan::mainwindow
