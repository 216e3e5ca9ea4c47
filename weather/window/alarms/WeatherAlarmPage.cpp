// The alarm page: the operator's weather alarm conditions edited in place in the weather
// manager. Sets are alternatives (OR), the terms of a set all must hold (AND); a change to an
// active set rebuilds the alarm expression, the route weather and the chart at once, and the
// conditions are written to Weather.ini when the page is closed with "Alarms".

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weather/window/alarms/AlarmValueRules.h"

namespace korvan::weather {

namespace {

// Keeps the two lists and the term editor in step with the weather manager's alarm condition. A
// row of the set list is an index into Sets and a row of the term list an index into the Terms of
// the current set, so both sides have to change together. The Add and Edit toggles hold the
// editing state: pressing one opens an editor and locks the list it works on, releasing it closes
// the editor. WAbtnCondOkClick writes the editor's values into a term, creating set and term first
// when adding, and ApplyAlarmChange passes on changes that touch a ticked set.
constexpr int kAlarmPageMaxWidth = 1127;
constexpr int kTermsPanelWidth = 244;
constexpr int kTermFontPoints = 14;
constexpr const char* kOr = "OR: ";
constexpr const char* kAnd = " AND";

// The weather manager's conditions; none without a manager, and while a forecast load on its
// thread refills the loaded quantities and checks the sets.
TWAlarmCondition* Conditions()
{
    WeatherManager2* manager = WeatherManagerInstance;
    return manager && !manager->IsLoading() ? &manager->GetAlarmCondition() : nullptr;
}

// Marks a refill of the page's lists, so that their change signals do nothing meanwhile.
class Filling {
public:
    explicit Filling(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // Restores the earlier value instead of false because refills nest: FillAlarmSetList calls
    // RestoreOrPrefixes, and the flag has to stay set when the inner one ends.
    ~Filling() { flag_ = before_; }

private:
    bool& flag_;
    bool before_;
};

QString Text(const std::string& s) { return QString::fromStdString(s); }

void SetItemEnabled(QListWidgetItem* item, bool enabled)
{
    // The flags are replaced as a whole. Without ItemIsEnabled the row keeps its box but the
    // operator cannot tick it.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (enabled) flags |= Qt::ItemIsEnabled;
    item->setFlags(flags);
}

QString SetItemText(const TWAlarmSet& set)
{
    const std::string text = set.GetText();
    return text.empty() ? QString(" ") : Text(text);
}

// Needs a list just filled by FillAttributes: without a match on both class and attribute the
// selection stays as it was, which is then none.
void SelectAttribute(QComboBox* list, const std::vector<TWAttribute>& attributes, int32_t cls, int32_t attribute)
{
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].Class == cls && attributes[i].Attribute == attribute) list->setCurrentIndex(int(i));
}

void FillAttributes(QComboBox* list, const std::vector<TWAttribute>& attributes)
{
    list->clear();
    for (const TWAttribute& a : attributes) list->addItem(Text(a.Name));
    // A combo box selects its first entry when one is added to an empty list, so the choice is
    // taken back; -1 means that no quantity is chosen.
    list->setCurrentIndex(-1);
}

}  // namespace

// Gives the list the quantity box is filled from, so that its index can be looked up. It
// dereferences Conditions() untested; a caller has to have found it non-null first, as
// WAcmbCondParamChange and WAbtnCondOkClick do.
const std::vector<TWAttribute>& TWeatherDlg2::EditorAttributes() const
{
    const TWAlarmCondition& c = *Conditions();
    return WAchbCondAllParams->isChecked() || c.LoadedAttributes.empty() ? c.AllAttributes : c.LoadedAttributes;
}

void TWeatherDlg2::sbtAlarmsClick()
{
    if (sbtAlarms->isChecked())
        ShowAlarmPage();
    else
        HideAlarmPage();
}

// The width is the smallest of the page maximum and the left edge of the information panel, or the
// screen width when no panel is shown. A panel at 900 gives 900; a screen 1920 wide without a
// panel gives 1127.
void TWeatherDlg2::ShowAlarmPage()
{
    PageControlClient->setCurrentWidget(TabSheetAlarms);
    LeaveGraphPage();
    MainWindowForWeatherWindow* main = MainWindow();
    int width = kAlarmPageMaxWidth;
    if (const std::optional<int> panel = main ? main->MainPanelLeft() : std::nullopt)
        width = std::min(width, *panel);
    else if (const QScreen* screen = this->screen())
        width = std::min(width, screen->geometry().width());
    SetWindowSize(width, kBaseHeight);
    // Without conditions the page still opens, but its lists stay as they were.
    if (!Conditions()) return;
    QFont font("Haettenschweiler");
    font.setPointSize(kTermFontPoints);
    // The font is set before terms are listed because SetTermsPanelWidth measures the texts with
    // it.
    WAlstTerms->setFont(font);
    FillAlarmSetList();
    CloseSetEditor();
    WAclbSets->setCurrentRow(-1);
    WAclbSets->clearSelection();
}

// Saves only when Conditions() gives something, so not during a forecast load. Window size and
// focus are put back here; the page shown in PageControlClient is not changed.
void TWeatherDlg2::HideAlarmPage()
{
    if (TWAlarmCondition* c = Conditions()) c->Save();
    SetWindowSize(kBaseWidth, kBaseHeight);
    if (WtbTime->isEnabled()) WtbTime->setFocus();
}

// The first ticked set goes without the prefix and the other rows get it, ticked or not; with
// nothing ticked no row has it. Rows A, B and C with B ticked read "OR: A", "B", "OR: C".
void TWeatherDlg2::RestoreOrPrefixes()
{
    // setText sends itemChanged, which would otherwise run WAclbSetsClickCheck and, through it,
    // this method again.
    const Filling filling(FillingAlarms);
    int firstTicked = -1;
    for (int i = 0; i < WAclbSets->count(); ++i)
        if (firstTicked < 0 && WAclbSets->item(i)->checkState() == Qt::Checked) firstTicked = i;
    for (int i = 0; i < WAclbSets->count(); ++i) {
        QListWidgetItem* item = WAclbSets->item(i);
        QString text = item->text();
        // The old prefix is removed first, so repeated calls do not stack prefixes.
        if (text.startsWith(kOr)) text.remove(0, int(std::strlen(kOr)));
        if (firstTicked >= 0 && i != firstTicked) text.prepend(kOr);
        item->setText(text);
    }
}

void TWeatherDlg2::FillAlarmSetList()
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    const Filling filling(FillingAlarms);
    // Taken before the clear, which loses both; they decide below whether the selection can be
    // restored.
    const int count = WAclbSets->count(), selected = WAclbSets->currentRow();
    WAclbSets->clear();
    for (const TWAlarmSet& set : c->Sets) {
        auto* item = new QListWidgetItem(SetItemText(set), WAclbSets);
        const bool empty = set.GetText().empty();
        // A set without text is shown unticked even when it is marked active, yet stays enabled
        // below, while a set with text has to be complete for that.
        item->setCheckState(!empty && set.Active ? Qt::Checked : Qt::Unchecked);
        SetItemEnabled(item, empty || set.Complete);
    }
    // Runs after the loop because it needs the ticks of the whole list to find the first one.
    RestoreOrPrefixes();
    // The old row is selected again only when the number of rows is unchanged: row 2 of 5 survives
    // a refill with 5 sets, but with 4 the selection is dropped, as the row could mean another
    // set.
    WAclbSets->setCurrentRow(WAclbSets->count() == count ? selected : -1);
    if (WAclbSets->currentRow() < 0) WAclbSets->clearSelection();
}

// Fits the panel to the longest term plus 10 pixels, never below the base width: a text of 300
// pixels gives 310, one of 200 gives 244. Call it after the texts have changed.
void TWeatherDlg2::SetTermsPanelWidth()
{
    const QFontMetrics metrics(WAlstTerms->font());
    int widest = 0;
    for (int i = 0; i < WAlstTerms->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(WAlstTerms->item(i)->text()));
    WApnlRight->setFixedWidth(WAlstTerms->count() == 0 ? kTermsPanelWidth : std::max(kTermsPanelWidth, widest + 10));
}

// Lists the terms of the current set and leaves the list empty when no valid set is selected. It
// needs no Filling, since the change signal of this list is not connected.
void TWeatherDlg2::FillAlarmTermList()
{
    const int count = WAlstTerms->count(), selected = WAlstTerms->currentRow();
    WAlstTerms->clear();
    TWAlarmCondition* c = Conditions();
    const int s = WAclbSets->currentRow();
    if (!c || s < 0 || s >= int(c->Sets.size())) return;
    const TWAlarmSet& set = c->Sets[size_t(s)];
    if (set.Terms.empty()) {
        WApnlRight->setFixedWidth(kTermsPanelWidth);
        return;
    }
    for (size_t j = 0; j < set.Terms.size(); ++j) {
        const std::string text = set.Terms[j].GetText();
        QString item = text.empty() ? QString(" ") : Text(text);
        // The suffix joins a term to the next one, so the last goes without: three terms show as
        // two with AND and one plain.
        if (j + 1 < set.Terms.size()) item += kAnd;
        WAlstTerms->addItem(item);
    }
    WAlstTerms->setCurrentRow(WAlstTerms->count() == count ? selected : -1);
    if (WAlstTerms->currentRow() < 0) WAlstTerms->clearSelection();
    SetTermsPanelWidth();
}

// Offers a choice only where there is one: the list for two or more units, a plain label for one,
// neither for none. The unit list has to be filled before, as the label takes its text from entry
// 0.
void TWeatherDlg2::ShowTermUnits()
{
    const size_t units = TermUnitCodes.size();
    WAcmbCondUnit->setVisible(units >= 2);
    WAlblCondUnit->setVisible(units == 1);
    if (units == 1) WAlblCondUnit->setText(WAcmbCondUnit->itemText(0));
}

// A null term empties the editor for adding; otherwise the term's values are loaded for editing.
// TermUnitCodes and the entries of the unit list run in parallel, so both are emptied and filled
// together.
void TWeatherDlg2::LoadTermEditor(const TWAlarmTerm* term)
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    const bool loaded = !c->LoadedAttributes.empty();
    WAcmbCondParam->clear();
    if (!term) {
        WAchbCondAllParams->setChecked(!loaded);
        WAchbCondAllParams->setEnabled(loaded);
        FillAttributes(WAcmbCondParam, loaded ? c->LoadedAttributes : c->AllAttributes);
        for (QRadioButton* b : {WArbtCondAbove, WArbtCondBelow}) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusiveness is lifted for a moment; otherwise the last choice would stay for the
            // new term.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        WAedtCondValue->clear();
        WAbtnCondOk->setText("Add");
        for (QWidget* w : std::initializer_list<QWidget*>{WArbtCondAbove, WArbtCondBelow, WAedtCondValue, WAcmbCondUnit, WAlblCondUnit})
            w->hide();
        TermUnitCodes.clear();
        WAcmbCondUnit->clear();
        WAbtnCondOk->setEnabled(false);
        return;
    }
    // A term whose quantity is not present is shown from the full list, since the loaded list
    // might not contain it and the choice would stay empty.
    const bool fromLoaded = term->Present && loaded;
    WAchbCondAllParams->setChecked(!fromLoaded);
    WAchbCondAllParams->setEnabled(loaded);
    const std::vector<TWAttribute>& list = fromLoaded ? c->LoadedAttributes : c->AllAttributes;
    FillAttributes(WAcmbCondParam, list);
    SelectAttribute(WAcmbCondParam, list, term->Class, term->Attribute);
    (term->Operator == kOpAbove ? WArbtCondAbove : WArbtCondBelow)->setChecked(true);
    WAedtCondValue->setText(Text(ThresholdText(term->Value)));
    WAcmbCondUnit->clear();
    TermUnitCodes.clear();
    std::vector<std::string> names;
    const TWAttribute quantity{term->Class, term->Attribute, term->Name};
    // A negative result means no units for this quantity; the codes are then emptied, which keeps
    // the button disabled below.
    if (TWAlarmCondition::GetAttributeUnits(&quantity, &names, &TermUnitCodes) >= 0) {
        for (const std::string& n : names) WAcmbCondUnit->addItem(Text(n));
        const auto at = std::find(TermUnitCodes.begin(), TermUnitCodes.end(), term->Units);
        // A stored unit that the quantity does not offer leaves the unit unselected instead of
        // showing a wrong one.
        WAcmbCondUnit->setCurrentIndex(at == TermUnitCodes.end() ? -1 : int(at - TermUnitCodes.begin()));
    } else {
        TermUnitCodes.clear();
    }
    WAbtnCondOk->setText("Set");
    for (QWidget* w : std::initializer_list<QWidget*>{WArbtCondAbove, WArbtCondBelow, WAedtCondValue}) w->show();
    ShowTermUnits();
    WAbtnCondOk->setEnabled(!TermUnitCodes.empty());
}

// The term can be taken once a quantity, a side, a readable number and a unit are there. The
// number is tested for presence, not value, so a threshold of 0 passes. A single unit needs no
// choice; with several, one has to be selected.
void TWeatherDlg2::CheckTermEditor()
{
    const bool ok = WAcmbCondParam->currentIndex() >= 0 && (WArbtCondAbove->isChecked() || WArbtCondBelow->isChecked()) &&
                    ReadThreshold(WAedtCondValue->text().toStdString()) && !TermUnitCodes.empty() &&
                    (TermUnitCodes.size() == 1 || WAcmbCondUnit->currentIndex() >= 0);
    WAbtnCondOk->setEnabled(ok);
}

void TWeatherDlg2::WAclbSetsClick()
{
    // The current row can remain after the selection has been cleared, so both are asked.
    const bool selected = WAclbSets->currentRow() >= 0 && WAclbSets->currentItem() && WAclbSets->currentItem()->isSelected();
    WAsbtEditSet->setEnabled(selected);
    WAbtnDeleteSet->setEnabled(selected);
}

void TWeatherDlg2::WAlstTermsClick()
{
    const bool selected = WAlstTerms->currentRow() >= 0;
    WAsbtEditTerm->setEnabled(selected);
    WAbtnDeleteTerm->setEnabled(selected);
}

void TWeatherDlg2::WAclbSetsDblClick()
{
    if (!WAsbtEditSet->isEnabled() || WAsbtEditSet->isChecked()) return;
    // setChecked does not send clicked, so the handler is called by hand; it reads the new state
    // and takes its opening branch.
    WAsbtEditSet->setChecked(true);
    WAsbtEditSetClick();
}

void TWeatherDlg2::WAlstTermsDblClick()
{
    if (!WAsbtEditTerm->isEnabled() || WAsbtEditTerm->isChecked()) return;
    WAsbtEditTerm->setChecked(true);
    WAsbtEditTermClick();
}

// A set being added or edited is left as its button's release leaves it.
void TWeatherDlg2::CloseSetEditor()
{
    // The button is released before its handler runs, because the handler chooses its closing
    // branch by isChecked. Pressing one of the two disables the other, so one branch is enough.
    if (WAsbtAddSet->isChecked()) {
        WAsbtAddSet->setChecked(false);
        WAsbtAddSetClick();
    } else if (WAsbtEditSet->isChecked()) {
        WAsbtEditSet->setChecked(false);
        WAsbtEditSetClick();
    }
}

// Pressing opens the term editor for a new set, but the set itself is created by WAbtnCondOkClick
// together with its first term; releasing the button before that leaves no empty set behind.
void TWeatherDlg2::WAsbtAddSetClick()
{
    if (WAsbtAddSet->isChecked()) {
        WApnlRight->show();
        // No current row is the sign by which WAbtnCondOkClick knows that it has to create a set.
        WAclbSets->setCurrentRow(-1);
        WAclbSets->clearSelection();
        WAclbSets->setEnabled(false);
        WAsbtEditSet->setEnabled(false);
        WAbtnDeleteSet->setEnabled(false);
        WAsbtAddTerm->setChecked(true);
        WAsbtAddTermClick();
        return;
    }
    WApnlRight->hide();
    WAclbSets->setEnabled(true);
    WAsbtAddSet->setEnabled(true);
    WAsbtEditSet->setEnabled(false);
    WAbtnDeleteSet->setEnabled(false);
    WAsbtEditTerm->setChecked(false);
    WAsbtAddTerm->setChecked(false);
    WAlstTerms->setEnabled(true);
    WAsbtAddTerm->setEnabled(true);
    const bool setSelected = WAclbSets->currentRow() >= 0;
    WAsbtEditTerm->setEnabled(setSelected);
    WAbtnDeleteTerm->setEnabled(setSelected);
    WApnlBottom->hide();
    // Rows left here would be counted with the next new set, and its first term would get a row
    // that does not match its index in Terms.
    WAlstTerms->clear();
}

void TWeatherDlg2::WAsbtEditSetClick()
{
    if (WAsbtEditSet->isChecked()) {
        if (!Conditions()) return;
        // The terms are read for the current row, then the set list is locked so that this row
        // goes on naming the edited set until the button is released.
        FillAlarmTermList();
        WApnlRight->show();
        WAclbSets->setEnabled(false);
        WAsbtAddSet->setEnabled(false);
        WAbtnDeleteSet->setEnabled(false);
        return;
    }
    WApnlRight->hide();
    // The set stays selected after editing, so Edit and Delete are enabled here, unlike after
    // adding a set.
    for (QWidget* w : std::initializer_list<QWidget*>{WAclbSets, WAsbtAddSet, WAsbtEditSet, WAbtnDeleteSet}) w->setEnabled(true);
    WAsbtEditTerm->setChecked(false);
    WAsbtAddTerm->setChecked(false);
    WAlstTerms->setEnabled(true);
    WAsbtAddTerm->setEnabled(true);
    WAsbtEditTerm->setEnabled(false);
    WAbtnDeleteTerm->setEnabled(false);
    WApnlBottom->hide();
    WAlstTerms->clear();
}

void TWeatherDlg2::WAsbtAddTermClick()
{
    if (WAsbtAddTerm->isChecked()) {
        // No current term makes WAbtnCondOkClick append one. The button stays down after each
        // addition, so several terms can be entered in a row.
        WAlstTerms->setCurrentRow(-1);
        WAlstTerms->clearSelection();
        WAlstTerms->setEnabled(false);
        WAsbtEditTerm->setEnabled(false);
        WAbtnDeleteTerm->setEnabled(false);
        LoadTermEditor(nullptr);
        WApnlBottom->show();
        return;
    }
    WAlstTerms->setEnabled(true);
    WAsbtEditTerm->setEnabled(false);
    WAbtnDeleteTerm->setEnabled(false);
    WApnlBottom->hide();
}

void TWeatherDlg2::WAsbtEditTermClick()
{
    if (WAsbtEditTerm->isChecked()) {
        TWAlarmCondition* c = Conditions();
        if (!c) return;
        const int s = WAclbSets->currentRow(), t = WAlstTerms->currentRow();
        // Without a valid set and term the button is released again, so it does not stay down with
        // no editor open.
        if (s < 0 || s >= int(c->Sets.size()) || t < 0 || t >= int(c->Sets[size_t(s)].Terms.size())) {
            WAsbtEditTerm->setChecked(false);
            return;
        }
        LoadTermEditor(&c->Sets[size_t(s)].Terms[size_t(t)]);
        // Locking the list keeps the current row on the term whose values are in the editor, since
        // WAbtnCondOkClick writes to that row.
        WAlstTerms->setEnabled(false);
        WAsbtAddTerm->setEnabled(false);
        WAbtnDeleteTerm->setEnabled(false);
        WApnlBottom->show();
        return;
    }
    WAlstTerms->setEnabled(true);
    WAsbtAddTerm->setEnabled(true);
    WAbtnDeleteTerm->setEnabled(true);
    WApnlBottom->hide();
}

// Switches the quantity list between all and loaded quantities and keeps the chosen quantity where
// the new list has it too.
void TWeatherDlg2::WAchbCondAllParamsClick()
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    std::optional<TWAttribute> remembered;
    if (const int i = WAcmbCondParam->currentIndex(); i >= 0) {
        // The box has already changed when this runs, so it no longer tells which list is on
        // display; the number of entries does.
        if (WAcmbCondParam->count() == int(c->LoadedAttributes.size()))
            remembered = c->LoadedAttributes[size_t(i)];
        else if (WAcmbCondParam->count() == int(c->AllAttributes.size()))
            remembered = c->AllAttributes[size_t(i)];
    }
    const bool loaded = !c->LoadedAttributes.empty();
    if (loaded)
        WAchbCondAllParams->setEnabled(true);
    else {
        // With nothing loaded only the full list can be offered, so the box is ticked and locked.
        WAchbCondAllParams->setChecked(true);
        WAchbCondAllParams->setEnabled(false);
    }
    const std::vector<TWAttribute>& list = WAchbCondAllParams->isChecked() ? c->AllAttributes : c->LoadedAttributes;
    FillAttributes(WAcmbCondParam, list);
    if (remembered) SelectAttribute(WAcmbCondParam, list, remembered->Class, remembered->Attribute);
    // The former quantity is not in the new list: its units no longer apply, and the term cannot
    // be taken until another is chosen.
    if (WAcmbCondParam->currentIndex() < 0) {
        WAcmbCondUnit->hide();
        WAlblCondUnit->hide();
        WAbtnCondOk->setEnabled(false);
    }
}

void TWeatherDlg2::WAcmbCondParamChange()
{
    if (!Conditions()) return;
    const int i = WAcmbCondParam->currentIndex();
    if (i < 0) {
        WAcmbCondUnit->hide();
        WAlblCondUnit->hide();
        WAbtnCondOk->setEnabled(false);
        return;
    }
    const std::vector<TWAttribute>& list = EditorAttributes();
    // The combo box may have been filled from a longer list than the present one; an index beyond
    // its end is ignored.
    if (i >= int(list.size())) return;
    const TWAttribute quantity = list[size_t(i)];
    WAcmbCondUnit->clear();
    TermUnitCodes.clear();
    std::vector<std::string> names;
    if (TWAlarmCondition::GetAttributeUnits(&quantity, &names, &TermUnitCodes) < 0) TermUnitCodes.clear(), names.clear();
    for (const std::string& n : names) WAcmbCondUnit->addItem(Text(n));
    WAcmbCondUnit->setCurrentIndex(-1);
    // Proposes the unit the weather manager gives for this class. If the quantity does not offer
    // it, nothing is selected and CheckTermEditor waits for a choice.
    if (TermUnitCodes.size() > 1) {
        int32_t shown = 0;
        WeatherManagerInstance->GetUnits(quantity.Class, &shown);
        const auto at = std::find(TermUnitCodes.begin(), TermUnitCodes.end(), shown);
        if (at != TermUnitCodes.end()) WAcmbCondUnit->setCurrentIndex(int(at - TermUnitCodes.begin()));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{WArbtCondAbove, WArbtCondBelow, WAedtCondValue}) w->show();
    ShowTermUnits();
    CheckTermEditor();
}

// Closes the term editor and releases both term buttons without calling their handlers; the row
// stays selected, so Delete is enabled.
void TWeatherDlg2::LeaveTermEditing()
{
    WAlstTerms->setEnabled(true);
    WAsbtAddTerm->setEnabled(true);
    WAsbtAddTerm->setChecked(false);
    WAsbtEditTerm->setChecked(false);
    WAbtnDeleteTerm->setEnabled(true);
    WApnlBottom->hide();
}

// The alarm expression is rebuilt before the route weather is updated, and the repaint comes last.
// The manager is not tested here; callers have already got their conditions from it.
void TWeatherDlg2::ApplyAlarmChange()
{
    WeatherManagerInstance->UpdateAlarmExpression(true);
    UpdateRouteWeather();
    if (RouteWeatherShown()) RequestRouteWeatherRepaint();
}

// Adding first creates what is missing, then shares the rest with editing: the values go into the
// term at the current rows, the set is checked, and both rows get their new text.
void TWeatherDlg2::WAbtnCondOkClick()
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    const Filling filling(FillingAlarms);
    if (WAsbtAddTerm->isChecked()) {
        if (WAclbSets->currentRow() < 0) {
            TWAlarmSet set;
            set.Owner = c;
            // Set and row are appended together, so the last row is the index of the new set. It
            // starts unticked and takes no part in the alarm until the operator ticks it.
            c->Sets.push_back(set);
            bool anyTicked = false;
            for (int i = 0; i < WAclbSets->count(); ++i) anyTicked = anyTicked || WAclbSets->item(i)->checkState() == Qt::Checked;
            // Same rule as in RestoreOrPrefixes: an unticked row has the prefix as soon as any set
            // is ticked.
            auto* item = new QListWidgetItem(anyTicked ? kOr : " ", WAclbSets);
            item->setCheckState(Qt::Unchecked);
            SetItemEnabled(item, true);
            WAclbSets->setCurrentRow(WAclbSets->count() - 1);
        }
        const int s = WAclbSets->currentRow();
        if (WAlstTerms->currentRow() < 0 && s >= 0 && s < int(c->Sets.size())) {
            TWAlarmTerm term;
            term.Owner = c;
            c->Sets[size_t(s)].Terms.push_back(term);
            if (WAlstTerms->count() > 0) {
                // The former last term now has a successor and gets its AND.
                QListWidgetItem* before = WAlstTerms->item(WAlstTerms->count() - 1);
                before->setText(before->text() + kAnd);
            }
            WAlstTerms->addItem(" ");
            WAlstTerms->setCurrentRow(WAlstTerms->count() - 1);
        }
    }
    const int s = WAclbSets->currentRow(), t = WAlstTerms->currentRow();
    if (s < 0 || s >= int(c->Sets.size()) || t < 0 || t >= int(c->Sets[size_t(s)].Terms.size())) {
        LeaveTermEditing();
        return;
    }
    // These references are taken after the push_back calls above, which can move the elements of
    // both vectors.
    TWAlarmSet& set = c->Sets[size_t(s)];
    TWAlarmTerm& term = set.Terms[size_t(t)];
    const std::vector<TWAttribute>& list = EditorAttributes();
    if (const int q = WAcmbCondParam->currentIndex(); q >= 0 && q < int(list.size())) {
        term.Class = list[size_t(q)].Class;
        term.Attribute = list[size_t(q)].Attribute;
        term.Name = list[size_t(q)].Name;
    }
    term.Operator = WArbtCondAbove->isChecked() ? kOpAbove : kOpBelow;
    // LimitThreshold goes by the attribute stored just above, so the quantity has to be written
    // first; a direction typed as 370 becomes 10. An unreadable number leaves the old value.
    if (const std::optional<double> v = ReadThreshold(WAedtCondValue->text().toStdString())) term.Value = LimitThreshold(term.Attribute, *v);
    if (TermUnitCodes.size() > 1 && WAcmbCondUnit->currentIndex() >= 0)
        term.Units = TermUnitCodes[size_t(WAcmbCondUnit->currentIndex())];
    else if (TermUnitCodes.size() == 1)
        term.Units = TermUnitCodes[0];
    // Beaufort thresholds are whole numbers, so 6.7 becomes 6. The test needs the class, attribute
    // and unit already stored.
    if (term.Class == ce::weather::kWind && term.Attribute == ce::weather::kAttrSpeed && term.Units == kUnitBeaufort) term.Value = std::floor(term.Value);
    // Runs once the term is fully written and before Complete is read for the row and for the tick
    // below.
    set.Check();
    c->TakeSetsIntact();
    QListWidgetItem* setItem = WAclbSets->item(s);
    SetItemEnabled(setItem, set.Complete);
    QListWidgetItem* termItem = WAlstTerms->item(t);
    // The term's place has not changed, so an AND already on the row is kept; the set's OR prefix
    // is carried over in the same way.
    termItem->setText(Text(term.GetText()) + (termItem->text().contains(kAnd) ? kAnd : ""));
    setItem->setText((setItem->text().contains(kOr) ? QString(kOr) : QString()) + SetItemText(set));

    bool changed = false;
    // With a forecast loaded, an incomplete set cannot stay active: it is unticked, the prefixes
    // are set anew and the change is applied even though the row no longer has a tick.
    if (!c->LoadedAttributes.empty() && !set.Complete) {
        setItem->setCheckState(Qt::Unchecked);
        set.Active = false;
        changed = true;
        RestoreOrPrefixes();
    }
    // Editing ends with the one term, while adding clears the editor and the selection for the
    // next.
    if (WAsbtEditTerm->isChecked()) {
        LeaveTermEditing();
    } else if (WAsbtAddTerm->isChecked()) {
        WAlstTerms->setCurrentRow(-1);
        WAlstTerms->clearSelection();
        LoadTermEditor(nullptr);
    }
    // An unticked set takes no part in the alarm, so changing it needs no rebuild.
    if (changed || setItem->checkState() == Qt::Checked) ApplyAlarmChange();
    SetTermsPanelWidth();
}

void TWeatherDlg2::WAclbSetsClickCheck()
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    // The signal's item is not passed on, so the ticks of all rows are copied; the double bound
    // covers lists of different length.
    for (int i = 0; i < WAclbSets->count() && i < int(c->Sets.size()); ++i)
        c->Sets[size_t(i)].Active = WAclbSets->item(i)->checkState() == Qt::Checked;
    // Another set may now be the first ticked one, which moves the row without a prefix.
    RestoreOrPrefixes();
    ApplyAlarmChange();
}

void TWeatherDlg2::WAbtnDeleteTermClick()
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    const int s = WAclbSets->currentRow(), t = WAlstTerms->currentRow();
    if (s < 0 || s >= int(c->Sets.size()) || t < 0 || WAlstTerms->count() == 0 || t >= int(c->Sets[size_t(s)].Terms.size())) return;
    const Filling filling(FillingAlarms);
    // Read before the deletion, since the row may be gone by the time it decides about the
    // rebuild.
    const bool ticked = WAclbSets->item(s)->checkState() == Qt::Checked;
    TWAlarmSet& set = c->Sets[size_t(s)];
    set.Terms.erase(set.Terms.begin() + t);
    FillAlarmTermList();
    // The refill dropped the selection because the count changed, so the term before is selected:
    // deleting row 2 selects row 1, deleting row 0 leaves none and disables the buttons.
    if (t > 0) WAlstTerms->setCurrentRow(t - 1);
    if (WAlstTerms->currentRow() < 0) {
        WAsbtEditTerm->setEnabled(false);
        WAbtnDeleteTerm->setEnabled(false);
    }
    if (!set.Terms.empty()) {
        set.Check();
        c->TakeSetsIntact();
        QListWidgetItem* item = WAclbSets->item(s);
        SetItemEnabled(item, set.Complete);
        item->setText((item->text().contains(kOr) ? QString(kOr) : QString()) + SetItemText(set));
    } else {
        // A set does not outlive its last term. The reference to it is invalid from here on, the
        // editor is closed, and the list is refilled to bring rows and indexes together again.
        c->Sets.erase(c->Sets.begin() + s);
        CloseSetEditor();
        FillAlarmSetList();
    }
    if (ticked) ApplyAlarmChange();
}

void TWeatherDlg2::WAbtnDeleteSetClick()
{
    TWAlarmCondition* c = Conditions();
    if (!c) return;
    const int s = WAclbSets->currentRow();
    if (s < 0 || WAclbSets->count() == 0 || s >= int(c->Sets.size())) return;
    // The tick is lost with the refill, so it is read first; deleting an unticked set leaves the
    // alarm as it is.
    const bool ticked = WAclbSets->item(s)->checkState() == Qt::Checked;
    c->Sets.erase(c->Sets.begin() + s);
    FillAlarmSetList();
    // Selection moves to the set before, as with terms: deleting row 3 selects row 2, while
    // deleting row 0 leaves nothing selected, even when sets remain.
    if (s > 0) WAclbSets->setCurrentRow(s - 1);
    if (WAclbSets->currentRow() < 0) {
        WAsbtEditSet->setEnabled(false);
        WAbtnDeleteSet->setEnabled(false);
    }
    if (ticked) ApplyAlarmChange();
}

}  // namespace korvan::weather
