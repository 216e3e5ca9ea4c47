/*
 * Drives the real form between a manager that records events and a main window with fixed
 * measurements, then compares the recorded calls, the form's state and the texts shown. The
 * fixture builds all three anew for each test, and the form knows no manager until the test calls
 * SetManager. Chart positions are worked out at 1000 units a pixel, so the expected vertices
 * follow from the pixels clicked. Two plain tests cover the coordinate texts and the edit masks
 * without a form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "manualupdates/forms/CoordinateEditMask.h"
#include "manualupdates/forms/CoordinateText.h"
#include "manualupdates/forms/Unitmu.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::manualupdates {
namespace {

// Records every event the form hands on, by name.
class RecordingManager final : public ManualUpdateEvents {
public:
    // Kept in order of arrival, so a comparison checks the sequence as well as the events. Tests
    // clear it after their preparations, since showing the form or a page can record events too.
    std::vector<std::string> calls;
    // What HasInspectorSelection answers. While true, ShowPage(0) does not raise OnHistoryChange,
    // which keeps the recorded calls free of it.
    bool inspectorSelection = false;
    // Whether the form was enabled during the last event written by RECORD. It is updated only
    // when `form` is set, and not by AttachControls or the two handlers that take a double-click
    // flag.
    bool formEnabledInside = true;
    TFormMU* form = nullptr;

    void AttachControls(const ManualUpdateControls& c) override
    {
        // Samples two controls of the set. If either is null, the "(partial)" entry makes the
        // comparison with the expected calls fail.
        calls.push_back(c.EditMUAddFind != nullptr && c.ComboMUDatabase != nullptr ? "AttachControls" : "AttachControls(partial)");
    }
    bool HasInspectorSelection() const override { return inspectorSelection; }
// Builds one recording handler for each event. #name turns the method name into the recorded text,
// so renaming a handler also changes the string that the tests must expect.
#define RECORD(name)                                                             \
    void name() override                                                         \
    {                                                                            \
        calls.push_back(#name);                                                  \
        if (form != nullptr) formEnabledInside = form->isEnabled();              \
    }
    RECORD(OnShow)
    RECORD(OnDatabaseSelect)
    RECORD(OnHistoryChange)
    RECORD(OnHighlight)
    RECORD(OnReject)
    RECORD(OnAddNew)
    RECORD(OnModifyAttributes)
    RECORD(OnModifyMetrics)
    RECORD(OnDeleteObject)
    RECORD(OnShowHideObject)
    RECORD(OnAttributesSave)
    RECORD(OnAttributesCancel)
    RECORD(OnAttributeSelect)
    RECORD(OnAttributeValueChange)
    RECORD(OnAttributeValueSelect)
    RECORD(OnAttributeValueEdit)
    RECORD(OnComplexAttributeChange)
    RECORD(OnComplexAttributeSelect)
    RECORD(OnComplexAttributeAdd)
    RECORD(OnComplexAttributeDelete)
    RECORD(OnMultiAdd)
    RECORD(OnMultiRemove)
    RECORD(OnMultiOk)
    RECORD(OnMultiCancel)
    RECORD(OnMetricsSave)
    RECORD(OnMetricsCancel)
    RECORD(OnAddContinue)
    RECORD(OnAddCancel)
    RECORD(OnAddFind)
    RECORD(OnObjectTypeChange)
    RECORD(OnMarinerContinue)
    RECORD(OnMarinerCancel)
    RECORD(OnMarinerDatabaseSelect)
    RECORD(OnMarinerAgencySelect)
    RECORD(OnMarinerShow)
#undef RECORD
    void OnMultiAvailableSelect(bool doubleClick) override { calls.push_back(doubleClick ? "OnMultiAvailableSelect(true)" : "OnMultiAvailableSelect(false)"); }
    void OnMultiSelectedSelect(bool doubleClick) override { calls.push_back(doubleClick ? "OnMultiSelectedSelect(true)" : "OnMultiSelectedSelect(false)"); }
};

// Answers the form's questions with constants and keeps what the form asks for, so that tests can
// check it. The docking test relies on these figures: the main window ends at 1024, the chart
// panel starts at 200 and is 1000 wide, and the inspector is 212 high.
class MainWindowStandIn final : public MainWindowForManualUpdateForm {
public:
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    QRect ChartPanelRect() const override { return {200, 0, 1000, 1024}; }
    void EnableDataSetList(bool on) override { dataSetList.push_back(on); }
    bool InspectorVisible() const override { return inspectorVisible; }
    int InspectorHeight() const override { return 212; }
    void MoveInspectorTop(int top) override { inspectorTop = top; }
    void RefreshObjectInspector() override { ++inspectorRefreshes; }
    void RequestOverlayRepaint() override { ++overlayRepaints; }
    void RegisterOperatorActivity() override { ++activity; }
    // A chart of 1000 units a pixel, north up, the position 0, 0 at the top left.
    bool MainViewGeoToScreen(const ce::GeoPoint& p, QPoint& out) const override
    {
        // The latitude is negated because it grows northwards while y grows downwards: longitude
        // 108000 and latitude -92000 lie at pixel 108, 92. The division drops fractions of a
        // pixel.
        out = QPoint(p.lon / 1000, -p.lat / 1000);
        return chartView;
    }
    bool MainViewScreenToGeo(QPoint pixel, ce::GeoPoint& out) const override
    {
        out = {pixel.x() * 1000, -pixel.y() * 1000};
        return chartView;
    }

    // False makes both conversions fail, as if there were no chart view. They still write their
    // result, so a caller has to heed the return value.
    bool chartView = true;
    std::vector<bool> dataSetList;
    bool inspectorVisible = false;
    // Stays at -1 until the form moves the inspector.
    int inspectorTop = -1;
    int inspectorRefreshes = 0;
    int overlayRepaints = 0;
    int activity = 0;
};

class ManualUpdateForm : public ::testing::Test {
protected:
    // The order of the members matters. The form is built on the window, and as members are
    // destroyed in reverse order it goes first, while the window and the manager it uses still
    // exist.
    MainWindowStandIn window;
    RecordingManager manager;
    TFormMU form{window};
};

TEST_F(ManualUpdateForm, ShowingDocksTheFormAndSetsUpTheManager)
{
    form.SetManager(&manager);
    // Gives the recorder the form, so that it can note whether the form was enabled during an
    // event.
    manager.form = &form;
    window.inspectorVisible = true;
    form.show();
    // The frame stands on the main window's bottom over the chart panel, the inspector above it.
    const QRect frame = form.frameGeometry();
    // The expected top is worked out from the frame's own height, because the height of the frame
    // around the form depends on the platform.
    EXPECT_EQ(frame, QRect(200, 1024 - frame.height(), 1000, frame.height()));
    EXPECT_EQ(form.height(), kMUFormHeight);
    // The inspector is moved up by its full height of 212, so its lower edge meets the top of the
    // form's frame.
    EXPECT_EQ(window.inspectorTop, frame.top() - 212);
    EXPECT_EQ(window.dataSetList, std::vector<bool>{false});
    // ShowPage(0) asks for the history selection again, then the controls, then the show.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"OnHistoryChange", "AttachControls", "OnShow"}));
    // OnShow was the last event to set the flag, so this shows that the manager is set up with the
    // form disabled. The next line checks that the form is enabled again afterwards.
    EXPECT_FALSE(manager.formEnabledInside);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.CurrentPage(), MUPage::Initial);
    EXPECT_EQ(form.PagesMURight->width(), kMUPagesWidth);
    form.hide();
    // Hiding gives the data set list back: switched off once on showing, on once on hiding.
    EXPECT_EQ(window.dataSetList, (std::vector<bool>{false, true}));
}

TEST_F(ManualUpdateForm, WithoutAManagerNothingHappens)
{
    form.show();
    // Without a manager, showing does not even switch off the data set list.
    EXPECT_TRUE(window.dataSetList.empty());
    // click() also works on buttons of pages not in view, so handlers of all pages run here;
    // disabled buttons ignore it.
    for (QPushButton* button : form.findChildren<QPushButton*>()) button->click();
    QTest::keyClick(form.EditMUAddFind, Qt::Key_Return);
    // The key handler returns before it registers activity when there is no manager.
    EXPECT_EQ(window.activity, 0);
    EXPECT_EQ(window.overlayRepaints, 0);
    EXPECT_EQ(form.CurrentPage(), MUPage::Initial);
}

TEST_F(ManualUpdateForm, LeavingTheInitialPageSwitchesTheHistoryPanelOff)
{
    form.SetManager(&manager);
    // With a selection held, going back to the initial page raises no event, so the list of calls
    // can be checked for being empty after the loop.
    manager.inspectorSelection = true;
    for (bool rejectAllowed : {false, true}) {
        form.RejectAllowed = rejectAllowed;
        form.ShowPage(static_cast<int>(MUPage::Initial));
        EXPECT_TRUE(form.HistoryEnabled());
        EXPECT_TRUE(form.BtnMUHighlight->isEnabled());
        // On the initial page "Reject" follows RejectAllowed; on the other five it is off even
        // when that is true.
        EXPECT_EQ(form.BtnMUReject->isEnabled(), rejectAllowed);
        for (int page = 1; page <= 5; ++page) {
            form.ShowPage(page);
            EXPECT_EQ(static_cast<int>(form.CurrentPage()), page);
            EXPECT_FALSE(form.HistoryEnabled());
            EXPECT_FALSE(form.ComboMUDatabase->isEnabled());
            EXPECT_FALSE(form.BtnMUReject->isEnabled());
        }
        // The valid pages are 0 to 5. A number beyond them is ignored and the form stays on page
        // 5, the last one shown.
        form.ShowPage(6);  // not a page
        EXPECT_EQ(form.CurrentPage(), MUPage::MultiAttribute);
    }
    // With an inspector pick held the history selection is not taken again; without, it is.
    EXPECT_TRUE(manager.calls.empty());
    manager.inspectorSelection = false;
    form.ShowPage(0);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"OnHistoryChange"});
}

TEST_F(ManualUpdateForm, EventsReachTheManagerWithTheFormDisabledWhereDesigned)
{
    form.SetManager(&manager);
    manager.form = &form;
    manager.inspectorSelection = true;
    // One row for each button: the event expected from it, and whether the form has to be disabled
    // while the manager handles that event.
    struct Case {
        QPushButton* button;
        const char* handler;
        bool disabled;
    } cases[] = {
        {form.BtnMUHighlight, "OnHighlight", false},     {form.BtnMUReject, "OnReject", true},
        {form.BtnMUAddNew, "OnAddNew", false},           {form.BtnMUAttributesEdit, "OnModifyAttributes", false},
        {form.BtnMUMetricsEdit, "OnModifyMetrics", false}, {form.BtnMUDeleteObject, "OnDeleteObject", true},
        {form.BtnMUShowHideObject, "OnShowHideObject", true}, {form.BtnMUAttrSave, "OnAttributesSave", false},
        {form.BtnMUAttrCancel, "OnAttributesCancel", false}, {form.BtnMUAttrValueEdit, "OnAttributeValueEdit", false},
        {form.BtnMUAttrComplexAdd, "OnComplexAttributeAdd", false}, {form.BtnMUAttrComplexDel, "OnComplexAttributeDelete", false},
        {form.BtnMultiAttrAdd, "OnMultiAdd", false},     {form.BtnMultiAttrRemove, "OnMultiRemove", false},
        {form.BtnMultiAttrOk, "OnMultiOk", false},       {form.BtnMultiAttrCancel, "OnMultiCancel", false},
        {form.BtnMUMetricsSave, "OnMetricsSave", false}, {form.BtnMUMetricsCancel, "OnMetricsCancel", false},
        {form.BtnMUAddOk, "OnAddContinue", false},       {form.BtnMUAddCancel, "OnAddCancel", false},
        {form.BtnMUAddFind, "OnAddFind", false},         {form.BtnMUMarinerOk, "OnMarinerContinue", false},
        {form.BtnMUMarinerCancel, "OnMarinerCancel", false}, {form.BtnMUMarinerShow, "OnMarinerShow", false},
    };
    // "Reject" depends on this flag, so it is set before the clicks.
    form.RejectAllowed = true;
    for (const Case& c : cases) {
        manager.calls.clear();
        // click() does nothing on a disabled button, and a button in a disabled form counts as
        // disabled. Both are therefore enabled before each click, whatever the form's own rules
        // say, as for "Save" without vertices.
        form.setEnabled(true);
        c.button->setEnabled(true);
        c.button->click();
        EXPECT_EQ(manager.calls, std::vector<std::string>{c.handler}) << c.handler;
        // `disabled` is the opposite of what the recorder notes, hence the negation.
        EXPECT_EQ(manager.formEnabledInside, !c.disabled) << c.handler;
        EXPECT_TRUE(form.isEnabled());
    }
    // Highlight asks for the overlay to be painted again.
    EXPECT_EQ(window.overlayRepaints, 1);

    // Cancel on the Metrics page forgets the picked vertex first.
    form.SelectedVertex = 2;
    form.BtnMUMetricsCancel->click();
    EXPECT_EQ(form.SelectedVertex, -1);

    // Every key in the search field is operator activity; Enter searches.
    manager.calls.clear();
    QTest::keyClicks(form.EditMUAddFind, "buoy");
    QTest::keyClick(form.EditMUAddFind, Qt::Key_Return);
    // Four letters and Enter make five registrations, but only Enter leads to a search.
    EXPECT_EQ(window.activity, 5);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"OnAddFind"});
}

TEST_F(ManualUpdateForm, ListClicksReachTheManagerWithFalseAndDoubleClicksWithTrue)
{
    form.SetManager(&manager);
    // The list entries need a real size and place, because the clicks below are aimed at the
    // centre of an entry's rectangle.
    form.resize(kMUFormWidth, kMUFormHeight);
    form.ShowPage(static_cast<int>(MUPage::MultiAttribute));
    form.show();
    for (QListWidget* list : {form.ListMultiAttrAvailable, form.ListMultiAttrSelected}) list->addItem("1: red");
    // Changing the page and showing the form may record events of their own; only the clicks are
    // to count.
    manager.calls.clear();
    for (QListWidget* list : {form.ListMultiAttrAvailable, form.ListMultiAttrSelected}) {
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // The events go to the viewport, the inner widget of the list that receives the mouse, and
        // visualItemRect is measured in its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    const std::vector<std::string> expected = {"OnMultiAvailableSelect(false)", "OnMultiAvailableSelect(true)",
                                               "OnMultiSelectedSelect(false)", "OnMultiSelectedSelect(true)"};
    std::vector<std::string> seen;
    // Folds equal neighbours into one. A simulated double click can bring further single clicks
    // with it, so the sequence false, false, true is compared as false, true. The order is
    // checked, the number of repeats is not.
    for (const std::string& call : manager.calls)
        if (seen.empty() || seen.back() != call) seen.push_back(call);
    EXPECT_EQ(seen, expected);
    form.hide();
}

TEST_F(ManualUpdateForm, IgnoreDayAndIgnoreMonthExcludeEachOther)
{
    // The kind that shows both "Ignore" boxes.
    form.SetValueEditor(ValueEditorKind::PeriodicDate);
    QCheckBox* day = form.CheckMUAttrDayWild;
    QCheckBox* month = form.CheckMUAttrMonthWild;
    day->click();
    EXPECT_TRUE(day->isChecked());
    // Follows both boxes through the clicks: day on, then month on and so day off, then day on
    // again and so month off.
    month->click();
    EXPECT_TRUE(month->isChecked());
    EXPECT_FALSE(day->isChecked());
    day->click();
    EXPECT_FALSE(month->isChecked());
    // Unchecking one leaves the other alone.
    day->click();
    EXPECT_FALSE(day->isChecked());
    EXPECT_FALSE(month->isChecked());
    // Switches month on and off again; day has to stay off, as unchecking must not bring the other
    // box back.
    month->click();
    month->click();
    EXPECT_FALSE(day->isChecked());
}

TEST_F(ManualUpdateForm, ValueEditorKindsLayOutTheValueRow)
{
    // The row expected for each editor kind. editWidth is what the text field leaves of the row's
    // width, with 0 for kinds that show no text field; editEnabled is looked at only when the
    // field shows.
    struct Case {
        ValueEditorKind kind;
        bool edit, editEnabled, button, combo, date, wild, numeric;
        int editWidth;
    } cases[] = {
        {ValueEditorKind::Text, true, true, false, false, false, false, false, 48},
        {ValueEditorKind::List, true, false, true, false, false, false, false, 130},
        {ValueEditorKind::Choice, false, false, false, true, false, false, false, 0},
        {ValueEditorKind::Number, true, true, false, false, false, false, true, 48},
        {ValueEditorKind::Date, false, false, false, false, true, false, false, 0},
        {ValueEditorKind::PeriodicDate, false, false, false, false, true, true, false, 0},
    };
    // The row's width: the page less the margins of 2 pixels that AddPage sets at each side.
    const int w = kMUPagesWidth - 4;
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        // Checked on purpose beforehand, so that the date kinds have to clear it and cannot pass
        // merely because it was off.
        form.CheckMUAttrDayWild->setChecked(true);
        form.SetValueEditor(c.kind);
        EXPECT_EQ(!form.EditMUAttrValue->isHidden(), c.edit) << kind;
        if (c.edit) {
            EXPECT_EQ(form.EditMUAttrValue->isEnabled(), c.editEnabled) << kind;
        }
        if (c.editWidth) {
            // The field starts at 46, so with 48 left out it ends 2 pixels before the row does.
            // For the List kind 130 is left out: the field ends at w - 84 and the button starts at
            // w - 76.
            EXPECT_EQ(form.EditMUAttrValue->width(), w - c.editWidth) << kind;
        }
        EXPECT_EQ(!form.BtnMUAttrValueEdit->isHidden(), c.button) << kind;
        if (c.button) {
            EXPECT_EQ(form.BtnMUAttrValueEdit->x(), w - 76);
        }
        EXPECT_EQ(!form.ComboMUAttrValue->isHidden(), c.combo) << kind;
        EXPECT_EQ(!form.DateMUAttrValue->isHidden(), c.date) << kind;
        EXPECT_EQ(!form.CheckMUAttrDayWild->isHidden(), c.wild) << kind;
        EXPECT_EQ(!form.CheckMUAttrMonthWild->isHidden(), c.wild) << kind;
        if (c.date) {
            // Choosing a date kind sets the date to today, so no date of an earlier attribute
            // remains.
            EXPECT_EQ(form.DateMUAttrValue->date(), QDate::currentDate());
            EXPECT_FALSE(form.CheckMUAttrDayWild->isChecked());
        }
        EXPECT_EQ(form.NumericValue, c.numeric) << kind;
    }
    // The complex panel takes the caption's place and narrows the value row, whose kind stays.
    form.SetValueEditor(ValueEditorKind::List);
    form.ShowComplexPanel(true);
    EXPECT_TRUE(!form.PanelMUAttrComplex->isHidden());
    EXPECT_FALSE(!form.LblMUAttrCaption->isHidden());
    EXPECT_TRUE(!form.BtnMUAttrValueEdit->isHidden());
    // Showing the panel lays the row out again for the kind in force, List, with the width of the
    // panel and 6 more pixels taken off.
    EXPECT_EQ(form.EditMUAttrValue->width(), w - kMUComplexPanelWidth - 6 - 130);
    // The kind is changed while the panel is open. Closing the panel must lay out the new kind and
    // not go back to List.
    form.SetValueEditor(ValueEditorKind::Choice);
    form.ShowComplexPanel(false);
    EXPECT_TRUE(!form.ComboMUAttrValue->isHidden());
    EXPECT_TRUE(!form.LblMUAttrCaption->isHidden());
    form.SetValueEditor(ValueEditorKind::PeriodicDate);
    form.ShowComplexPanel(true);
    EXPECT_TRUE(!form.DateMUAttrValue->isHidden());
    EXPECT_TRUE(!form.DateMUAttrValueCheck->isHidden());
    EXPECT_TRUE(!form.CheckMUAttrMonthWild->isHidden());
}

TEST_F(ManualUpdateForm, TheFormStartsAsDesigned)
{
    EXPECT_EQ(form.size(), QSize(kMUFormWidth, kMUFormHeight));
    EXPECT_EQ(form.windowTitle(), "Manual Update");
    // The list starts with one zero entry, the empty row that waits for the first vertex.
    EXPECT_EQ(form.Vertices.size(), 1u);
    EXPECT_EQ(form.Vertices[0].lat, 0);
    EXPECT_EQ(form.SelectedVertex, -1);
    EXPECT_EQ(form.PagesMURight->count(), 6);
    EXPECT_EQ(form.BtnMUShowHideObject->text(), "Hide");
    EXPECT_FALSE(form.RadioMUAddPoint->isEnabled());
    EXPECT_FALSE(!form.PanelMUAttrComplex->isHidden());
    EXPECT_EQ(form.DateMUAttrValue->displayFormat(), " dd.MM.yyyy");
}


// Coordinate texts: shown truncated to the thousandth of a minute, read back by position; what
// is typed shows again unchanged, what is out of range or misplaced is refused (0).
TEST(CoordinateText, FormatsAndReadsLatitudesAndLongitudes)
{
    // The degree sign by its code, which makes the tests independent of the encoding of the
    // source.
    const QString deg = QChar(0xB0);
    EXPECT_EQ(FormatLatitude(0), "  0" + deg + " 00.000' N");
    // A tiny southern latitude truncates to zero thousandths and then has to read as N, not as
    // zero degrees south.
    EXPECT_EQ(FormatLatitude(ce::geo::deg2nrm(-0.0000001)), "  0" + deg + " 00.000' N");
    EXPECT_EQ(FormatLatitude(ce::geo::deg2nrm(12 + 34.5678 / 60)), " 12" + deg + " 34.567' N");  // truncated
    // Texts in the exact form that is shown must survive reading and formatting unchanged, in
    // spite of the truncation.
    for (const QString& typed : {QString("  5" + deg + " 30.500' S"), QString(" 89" + deg + " 59.999' N")})
        EXPECT_EQ(FormatLatitude(ParseLatitude(typed)), typed);
    const QString west = "123" + deg + " 45.678' W";
    EXPECT_EQ(FormatLongitude(ParseLongitude(west)), west);
    EXPECT_EQ(ParseLatitude(" 90" + deg + " 00.000' N"), ce::geo::deg2nrm(90));
    // East 180 and west 180 are the same meridian, so both read as -180.
    EXPECT_EQ(ParseLongitude("180" + deg + " 00.000' E"), ce::geo::deg2nrm(-180));
    EXPECT_EQ(ParseLongitude("180" + deg + " 00.000' W"), ce::geo::deg2nrm(-180));
    // The result 0 means refused, so a typed zero comes back as a constant of its own.
    EXPECT_EQ(ParseLatitude("  0" + deg + " 00.000' N"), kTypedZeroCoordinate);
    // The refusals in order: a thousandth beyond 90 degrees, 91 degrees, 60 minutes, no minute
    // mark, a blank after the degree digit, a blank within the minutes, and a longitude letter on
    // a latitude.
    for (const QString& refused : {QString(" 90" + deg + " 00.001' N"), QString(" 91" + deg + " 00.000' N"),
                                   QString(" 45" + deg + " 60.000' N"), QString("  0" + deg + " 00.000 N"),
                                   QString(" 4 " + deg + " 10.000' N"), QString(" 45" + deg + " 1 .000' N"),
                                   QString(" 45" + deg + " 10.000' E")})
        EXPECT_EQ(ParseLatitude(refused), 0) << refused.toStdString();
    EXPECT_EQ(ParseLongitude("181" + deg + " 00.000' E"), 0);
    EXPECT_EQ(ParseLongitude(" 10" + deg + " 00.000' N"), 0);
}

// The cell editor's texts: the blanks of a cell stand where the mask leaves digits out, and
// what the editor shows comes back with each group's digits at its right end.
TEST(CoordinateEditMask, CellAndEditorTextsCorrespond)
{
    const QString deg = QChar(0xB0);
    // In a Qt input mask 9 is a required digit and 0 an optional one, >A is a required letter
    // turned to upper case, and ;# makes # the sign for a blank. Latitudes have two degree digits
    // after a space, longitudes three.
    EXPECT_EQ(CoordinateEditMask(1), " 09" + deg + " 09.000' >A;#");
    EXPECT_EQ(CoordinateEditMask(2), "009" + deg + " 09.000' >A;#");
    // Column 0 holds no coordinate and so has no mask.
    EXPECT_TRUE(CoordinateEditMask(0).isEmpty());
    // Each pair is checked in both directions. A blank in front of the digits is # in the editor,
    // except the first character of a latitude, which is a fixed space of the mask. An empty cell
    // stays empty both ways.
    struct Case {
        int column;
        QString cell, editor;
    } const cases[] = {
        {1, "  5" + deg + " 30.500' S", " #5" + deg + " 30.500' S"},
        {2, "  0" + deg + " 00.000' E", "##0" + deg + " 00.000' E"},
        {2, "123" + deg + " 45.678' W", "123" + deg + " 45.678' W"},
        {1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorTextOfCell(c.cell, c.column), c.editor) << c.cell.toStdString();
        EXPECT_EQ(CellTextOfEditor(c.editor, c.column), c.cell) << c.editor.toStdString();
    }
    // Digits typed to the left of a group stand at its right end, as the texts are read.
    const QString typed = CellTextOfEditor(" 5#" + deg + " 3#.5##' N", 1);
    EXPECT_EQ(typed, "  5" + deg + "  3.  5' N");
    EXPECT_EQ(FormatLatitude(ParseLatitude(typed)), "  5" + deg + " 03.005' N");
    EXPECT_EQ(FormatLatitude(ParseLatitude(CellTextOfEditor(" 5#" + deg + " 30.5##' N", 1))), "  5" + deg + " 30.005' N");
}

// Typing into a coordinate cell goes through its mask: only digits where digits stand, the
// letter upper-cased; the text is the pending edit while typed; Enter takes the latitude and
// goes on to the longitude; a refused value (95 degrees) returns the cell to the vertex.
TEST_F(ManualUpdateForm, CoordinateCellsAreTypedThroughTheirEditMasks)
{
    form.SetManager(&manager);
    form.show();
    const QString deg = QChar(0xB0);
    const ce::GeoPoint a = ce::geo::toGeoPoint(10, 54), b = ce::geo::toGeoPoint(10.5, 54.5);
    form.ObjectKind = EditedObjectKind::Line;
    // The zero entry at the end is the empty row that the form keeps after the given vertices.
    form.Vertices = {a, b, {}};
    form.ShowPage(static_cast<int>(MUPage::Metrics));
    form.RefreshMetrics();
    // The queued Enter handled and the closed editors gone.
    const auto Settle = [] {
        // processEvents alone may leave widgets marked by deleteLater alive when no event loop is
        // running. Sending the deferred deletions by hand removes closed editors, so that the
        // search below does not meet an old one.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Finds the cell editor among the grid's children. Only one cell is edited at a time, so the
    // first visible line edit is the one; null means that no cell is open.
    const auto editor = [&]() -> QLineEdit* {
        for (QLineEdit* e : form.GridMUMetrics->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    };
    const auto openCell = [&](int row, int column) {
        // Rows count from 1 in this test, as EditRow does, but from 0 in the grid: openCell(2, 1)
        // is grid row 1, the latitude of the second vertex. The signal is raised directly, without
        // a mouse.
        emit form.GridMUMetrics->cellPressed(row - 1, column);
        Settle();
        return editor();
    };
    QLineEdit* lat = openCell(2, 1);
    ASSERT_NE(lat, nullptr);
    EXPECT_EQ(lat->inputMask(), CoordinateEditMask(1));
    EXPECT_EQ(lat->displayText(), EditorTextOfCell(FormatLatitude(b.lat), 1));
    lat->setFocus();
    lat->setCursorPosition(1);
    QTest::keyClicks(lat, "x");  // no letter where digits stand: it goes to the hemisphere, upper-cased
    // A latitude text has 14 characters, so the first 13 are everything but the letter: the digits
    // must be untouched.
    EXPECT_EQ(lat->displayText(), EditorTextOfCell(FormatLatitude(b.lat), 1).left(13) + "X");
    // Back to the first degree digit, since the letter took the cursor to the end of the text.
    lat->setCursorPosition(1);
    // The mask leads the digits past the fixed characters: 05 to the degrees, 30 to the minutes
    // and 1 to the first decimal. The last two decimals keep their zeros, and s jumps to the
    // letter.
    QTest::keyClicks(lat, "05301s");
    EXPECT_EQ(lat->displayText(), " 05" + deg + " 30.100' S");  // typed over the digits shown
    EXPECT_EQ(form.EditRow, 2);
    EXPECT_EQ(form.EditCol, 1);
    EXPECT_EQ(QString::fromStdString(form.EditText), " 05" + deg + " 30.100' S");
    QTest::keyClick(lat, Qt::Key_Return);
    Settle();
    EXPECT_EQ(form.Vertices[1].lat, ParseLatitude(" 05" + deg + " 30.100' S"));
    // The editor showed " 05", but the cell is formatted anew from the stored vertex and so drops
    // the leading zero.
    EXPECT_EQ(form.GridMUMetrics->item(1, 1)->text(), "  5" + deg + " 30.100' S");
    EXPECT_EQ(form.EditCol, 2) << "Enter goes on to the longitude";
    QLineEdit* lon = editor();
    ASSERT_NE(lon, nullptr);
    EXPECT_EQ(lon->inputMask(), CoordinateEditMask(2));

    // 95 degrees of latitude: refused, the cell shows the vertex again.
    const int32_t before = form.Vertices[0].lat;
    lat = openCell(1, 1);
    ASSERT_NE(lat, nullptr);
    lat->setFocus();
    lat->setCursorPosition(1);
    // Overwrites the degrees alone. With 95 degrees the whole text is out of range whatever the
    // minutes are.
    QTest::keyClicks(lat, "95");
    QTest::keyClick(lat, Qt::Key_Return);
    Settle();
    EXPECT_EQ(form.Vertices[0].lat, before);
    // The cell is filled from the vertex again, so the refused text does not remain in the grid.
    EXPECT_EQ(form.GridMUMetrics->item(0, 1)->text(), FormatLatitude(before));
}

// The Metrics page's vertex editing on the chart (1000 units a pixel here): a point goes where
// clicked; a vertex within 10 pixels is picked, follows the pointer and is dropped by the next
// click; a click on a leg inserts a vertex there, picked; elsewhere the trailing empty entry
// takes the click; a right click erases the vertex within reach.
TEST_F(ManualUpdateForm, TheMetricsPageEditsVerticesByChartClicks)
{
    form.SetManager(&manager);
    form.show();
    // Gives the position under a pixel by the same rule as the window's conversion, so the clicks
    // are exact.
    const auto at = [](int x, int y) { return ce::GeoPoint{x * 1000, -y * 1000}; };
    const ce::GeoPoint a = at(100, 100), b = at(300, 100);
    form.ObjectKind = EditedObjectKind::Point;
    // A new point object: one empty entry that the first click fills. That is also why "Save" is
    // still off below.
    form.Vertices.assign(1, ce::GeoPoint{});
    EXPECT_FALSE(form.MetricsMouseDown(0, at(50, 50))) << "not on the Metrics page";
    form.ShowPage(static_cast<int>(MUPage::Metrics));
    form.RefreshMetrics();
    EXPECT_FALSE(form.BtnMUMetricsSave->isEnabled());
    EXPECT_TRUE(form.MetricsMouseDown(0, at(50, 50)));
    EXPECT_EQ(form.Vertices, std::vector<ce::GeoPoint>{at(50, 50)});
    EXPECT_TRUE(form.BtnMUMetricsSave->isEnabled());

    form.ObjectKind = EditedObjectKind::Line;
    form.Vertices = {a, b, {}};
    form.RefreshMetrics();
    // Two given vertices, the empty entry and the marker row make four rows.
    ASSERT_EQ(form.GridMUMetrics->rowCount(), 4);  // the vertices and the marker row
    EXPECT_EQ(form.GridMUMetrics->item(3, 0)->text(), "*");
    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(form.GridMUMetrics->item(3, column)->flags() & Qt::ItemIsSelectable) << "the marker row, column " << column;
        EXPECT_TRUE(form.GridMUMetrics->item(2, column)->flags() & Qt::ItemIsSelectable) << "a vertex row, column " << column;
    }
    // Eight pixels right of the first vertex and eight above it. The straight distance is about
    // 11.3, yet the vertex is picked, because the reach of 10 is measured along each axis.
    EXPECT_TRUE(form.MetricsMouseDown(0, at(108, 92)));
    EXPECT_EQ(form.SelectedVertex, 0);
    EXPECT_TRUE(form.IsVertexSelected());
    const ce::GeoPoint dragged = at(120, 130);
    EXPECT_TRUE(form.MoveSelectedVertex(&dragged));
    EXPECT_EQ(form.Vertices[0], dragged);
    EXPECT_EQ(form.GridMUMetrics->item(0, 1)->text(), FormatLatitude(dragged.lat));
    // With a vertex picked, a click drops it at the place clicked and ends the pick; it does not
    // look for another vertex.
    EXPECT_TRUE(form.MetricsMouseDown(0, a));  // dropped back where it was
    EXPECT_EQ(form.SelectedVertex, -1);
    EXPECT_EQ(form.Vertices[0], a);
    EXPECT_FALSE(form.MoveSelectedVertex(&dragged));

    // One pixel below the leg from 100 to 300 and 100 pixels from either end, so no vertex is
    // picked and one is inserted between the two, at index 1.
    EXPECT_TRUE(form.MetricsMouseDown(0, at(200, 101)));  // on the leg, beyond reach of its ends
    EXPECT_EQ(form.Vertices, (std::vector<ce::GeoPoint>{a, at(200, 101), b, {}}));
    EXPECT_EQ(form.SelectedVertex, 1);
    // The inserted vertex is still picked. Without this click the next one would move it instead
    // of adding a vertex.
    EXPECT_TRUE(form.MetricsMouseDown(0, at(200, 101)));  // dropped
    EXPECT_TRUE(form.MetricsMouseDown(0, at(111, 300)));  // far from every leg: the empty entry takes it
    // The click filled the trailing empty entry, and a new empty one was added after it.
    EXPECT_EQ(form.Vertices, (std::vector<ce::GeoPoint>{a, at(200, 101), b, at(111, 300), {}}));

    EXPECT_FALSE(form.MetricsMouseDown(1, at(500, 500))) << "nothing within reach";
    EXPECT_FALSE(form.MetricsMouseDown(1, at(122, 300))) << "a vertex 11 pixels away is beyond reach";
    // Ten pixels along both axes is just within reach of the vertex at 111, 300; the 11 pixels of
    // the line before were not.
    EXPECT_TRUE(form.MetricsMouseDown(1, at(121, 310)));
    EXPECT_EQ(form.Vertices, (std::vector<ce::GeoPoint>{a, at(200, 101), b, {}})) << "the one within reach erased";
    EXPECT_FALSE(form.MetricsMouseDown(2, a)) << "the middle button";
    // Without a conversion the form cannot tell what was clicked, so it refuses the click and must
    // leave the vertices alone.
    window.chartView = false;
    EXPECT_FALSE(form.MetricsMouseDown(0, a)) << "no chart view";
}

// A new area drawn by clicks on the chart: each click takes the row not yet given and adds the
// next; a row not yet given shows empty cells, never a position of its own.
TEST_F(ManualUpdateForm, ARowNotYetGivenShowsNoPosition)
{
    form.SetManager(&manager);
    form.show();
    form.ObjectKind = EditedObjectKind::Area;
    form.Vertices.assign(1, ce::GeoPoint{});
    form.ShowPage(static_cast<int>(MUPage::Metrics));
    form.RefreshMetrics();
    const auto at = [](int x, int y) { return ce::GeoPoint{x * 1000, -y * 1000}; };
    // Takes rows counted from 1, while the grid counts from 0.
    const auto cell = [&](int row, int column) { return form.GridMUMetrics->item(row - 1, column)->text(); };
    for (const ce::GeoPoint& click : {at(100, 100), at(300, 100), at(300, 300), at(100, 300)}) {
        ASSERT_TRUE(form.MetricsMouseDown(0, click));
        // Counts the empty entry too: after the first click there are two rows, row 1 with the
        // position clicked and row 2 empty.
        const int rows = static_cast<int>(form.Vertices.size());
        ASSERT_EQ(form.Vertices.back(), ce::GeoPoint{});
        EXPECT_EQ(cell(rows - 1, 1), FormatLatitude(click.lat));
        EXPECT_EQ(cell(rows - 1, 2), FormatLongitude(click.lon));
        // The empty entry is stored as zeros, and these must not appear as a latitude and
        // longitude of zero.
        EXPECT_EQ(cell(rows, 1), QString()) << "row " << rows;
        EXPECT_EQ(cell(rows, 2), QString()) << "row " << rows;
        // A click updates the grid and a refresh fills it again; both have to show the empty row
        // the same way.
        form.RefreshMetrics();
        EXPECT_EQ(cell(rows, 1), QString()) << "row " << rows << " refreshed";
        EXPECT_EQ(cell(rows, 2), QString()) << "row " << rows << " refreshed";
    }
}

// Saving the metrics: the empty and zero entries leave the list, an area entered
// counter-clockwise is turned clockwise, then the manager takes the list.
TEST_F(ManualUpdateForm, SavingTheMetricsRemovesEmptyEntriesAndTurnsAreasClockwise)
{
    form.SetManager(&manager);
    form.show();
    form.ShowPage(static_cast<int>(MUPage::Metrics));
    const ce::GeoPoint a{100000, 100000}, b{200000, 100000}, c{200000, 200000};
    // A position typed as zero in both parts, which saving treats like an entry never given.
    const ce::GeoPoint zero{kTypedZeroCoordinate, kTypedZeroCoordinate};
    form.ObjectKind = EditedObjectKind::Area;
    // From a to b goes east and from b to c north, a left turn and so counter-clockwise. Without
    // the two empty entries and the zero one, a, b, c is left, and the reversal gives c, b, a.
    form.Vertices = {a, {}, b, zero, c, {}};  // a, b, c run counter-clockwise
    form.RefreshMetrics();
    manager.calls.clear();
    form.BtnMUMetricsSave->click();
    EXPECT_EQ(form.Vertices, (std::vector<ce::GeoPoint>{c, b, a}));
    EXPECT_EQ(manager.calls, std::vector<std::string>{"OnMetricsSave"});
    form.ObjectKind = EditedObjectKind::Line;
    // A line keeps its direction: the empty entries in the middle go, and the order stays as
    // entered.
    form.Vertices = {a, {}, {}, b};
    form.RefreshMetrics();
    form.BtnMUMetricsSave->click();
    EXPECT_EQ(form.Vertices, (std::vector<ce::GeoPoint>{a, b}));
    // Too few entered: "Save" is off.
    for (const auto& [kind, vertices] : {std::pair{EditedObjectKind::Area, std::vector<ce::GeoPoint>{a, b, zero, {}}},
                                         std::pair{EditedObjectKind::Line, std::vector<ce::GeoPoint>{a, {}}},
                                         std::pair{EditedObjectKind::Point, std::vector<ce::GeoPoint>{{}}}}) {
        // Each list is one short of what its kind needs: an area with two vertices, since the zero
        // entry does not count, a line with one and a point with none.
        form.ObjectKind = kind;
        form.Vertices = vertices;
        form.RefreshMetrics();
        EXPECT_FALSE(form.BtnMUMetricsSave->isEnabled()) << int(kind);
    }
}

}  // namespace
}  // namespace korvan::manualupdates
