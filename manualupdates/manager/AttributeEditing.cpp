// The Attributes page: the attributes the object catalogue allows for the listed class, one
// value editor by the attribute's type, and the MultiAttribute page for list values.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "chartsupport/ChartDates.h"
#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/manager/AttributeDates.h"
#include "outside/chartengine/store/Dictionary.h"

namespace korvan::manualupdates {

namespace {

// How an attribute's value is edited and held, by its dictionary type.
enum class ValueType { Enumerated, List, Integer, Real, Date, Text };

// The acronym is asked before the type letter, so a date attribute gets the date editor whatever
// letter the dictionary gives it. Letters not listed here are edited as text.
ValueType TypeOf(const ce::AttributeInfo& a)
{
    if (IsDateAttribute(a.acronym)) return ValueType::Date;
    switch (a.type) {
    case 'E': return ValueType::Enumerated;
    case 'L': return ValueType::List;
    case 'I': return ValueType::Integer;
    case 'F': return ValueType::Real;
    default: return ValueType::Text;
    }
}

// Lets the catalogue's FillValueList fill the combo box without knowing the widget. The number
// goes in as the item's data, from where StoreAttributeValue reads it back with currentData. The
// box is only referred to and must outlive this object.
class ComboChoices final : public ValueChoices {
public:
    explicit ComboChoices(QComboBox& box) : box_(box) {}
    void Clear() override { box_.clear(); }
    int Add(const std::string& text, int32_t value) override
    {
        box_.addItem(QString::fromStdString(text), value);
        return box_.count() - 1;
    }
    void Select(int index) override { box_.setCurrentIndex(index); }
    bool IsCombo() const override { return true; }

private:
    QComboBox& box_;
};

// The same for a list widget. The number is kept under Qt::UserRole, the role by which
// OpenListEditor, MoveToSelected and StoreListValue identify a line; its text is only for show.
class ListChoices final : public ValueChoices {
public:
    explicit ListChoices(QListWidget& list) : list_(list) {}
    void Clear() override { list_.clear(); }
    int Add(const std::string& text, int32_t value) override
    {
        // Constructing the item with the list as parent appends it and makes the list its owner,
        // so the new line is the last one and nothing here deletes it.
        auto* item = new QListWidgetItem(QString::fromStdString(text), &list_);
        item->setData(Qt::UserRole, value);
        return list_.count() - 1;
    }
    void Select(int index) override { list_.setCurrentRow(index); }
    bool IsCombo() const override { return false; }

private:
    QListWidget& list_;
};

// The leading number of a text ("12abc" 12, "-5" -5); 0 without digits.
int64_t LeadingInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The attribute date a value holds: a date, or the text a chart database keeps it as.
std::optional<double> AttributeDateOf(const win::Variant& value, bool periodic)
{
    if (const win::OleDate* date = value.Get<win::OleDate>()) return date->days;
    if (const std::string* text = value.Get<std::string>()) return AttributeDateFromText(*text, periodic);
    // An empty value and a value of another kind both end here, as does a text that is no date;
    // ShowAttributeValue tells them apart by asking IsEmpty itself.
    return std::nullopt;
}

// An OLE date that cannot be decoded gives an invalid QDate rather than an error.
QDate CalendarDay(double oleDate)
{
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(oleDate);
    return p ? QDate(p->year, p->month, p->day) : QDate();
}

// The time is midnight, which leaves the milliseconds free for the flags that MakeAttributeDate
// adds.
std::optional<double> OleDay(const QDate& day)
{
    return day.isValid() ? win::EncodeOleDate({day.year(), day.month(), day.day(), 0, 0, 0, 0}) : std::nullopt;
}

}  // namespace

// Lists the attributes the catalogue allows for the class and part, and makes the feature the
// target of the value editor. The manager keeps the pointer without owning it, so it must be taken
// back before the feature is deleted, as DeleteComplexPart does. A value still in the editor is
// not stored here: callers run StoreAttributeValue first, while the old codes and feature are in
// place. False means that the list stayed empty for want of a dictionary, feature or catalogue
// entry.
bool ManualUpdateManager::FillAttributeList(const std::string& className, const std::string& partName, CFeatureEntry* feature)
{
    QListWidget* list = controls_.ListMUAttributes;
    if (list == nullptr) return false;
    RenewDictionary();
    // With the codes gone AttributeAt finds nothing, so no old row number can reach into the new
    // feature while the fields below change.
    attributeCodes_.clear();
    listedClassName_ = className;
    listedPartName_ = partName;
    listedFeature_ = feature;
    list->clear();
    if (!dictionary_ || feature == nullptr) return false;
    // Defaults are added only to a feature without attributes; one that has even a single
    // attribute keeps exactly what it holds.
    if (feature->attributes.Empty()) catalogue_->AddDefaultAttributes(className, partName, feature, dictionary_.get());
    // A scratch feature that receives the allowed attributes with empty values. Only its codes are
    // read, so listing them adds nothing to the listed feature.
    CFeatureEntry allowed;
    if (!catalogue_->SetEmptyAttributes(className, partName, &allowed, dictionary_.get())) return false;
    for (const CAttributeEntry* e = allowed.attributes.First(); e; e = e->next) {
        const ce::AttributeInfo* a = dictionary_->attribute(e->code);
        // A code the dictionary does not know is left out of both the widget and attributeCodes_.
        // The two must stay in step, because row i of the list is looked up as attributeCodes_[i].
        if (a == nullptr) continue;
        list->addItem(QString::fromStdString(a->name));
        attributeCodes_.push_back(e->code);
    }
    if (list->count() > 0) list->setCurrentRow(0);
    // ShowAttributeValue begins by storing the previous attribute. With -1 there is none, so what
    // the editor still shows from the old feature is not written into the new one.
    selectedAttribute_ = -1;
    ShowAttributeValue();
    return true;
}

// Maps a row of the list to the feature's own entry through the code at that row. The result is
// null for -1 (no row selected), for a row past the end, without a listed feature, and when the
// feature does not hold the attribute yet.
CAttributeEntry* ManualUpdateManager::AttributeAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(attributeCodes_.size()) || listedFeature_ == nullptr) return nullptr;
    return FindAttribute(listedFeature_->attributes, attributeCodes_[static_cast<size_t>(index)]);
}

// Adds an empty entry when the feature has none for the row, so that the editor has something to
// write to. Merely selecting an attribute therefore leaves an empty entry in the feature. The
// range is tested again because a null from AttributeAt may mean either a bad row or a missing
// entry.
CAttributeEntry* ManualUpdateManager::AttributeAtOrCreate(int index)
{
    if (CAttributeEntry* entry = AttributeAt(index)) return entry;
    if (index < 0 || index >= static_cast<int>(attributeCodes_.size()) || listedFeature_ == nullptr) return nullptr;
    listedFeature_->attributes.Append(new CAttributeEntry(attributeCodes_[static_cast<size_t>(index)], win::Variant()));
    return AttributeAt(index);
}

// Moves the editor to the current row: the old attribute is stored, the widgets are emptied, then
// the new value is shown in the editor that fits its type. StoreAttributeValue later judges by the
// visible widgets, so the choice of editor made here also decides how the value is read back.
void ManualUpdateManager::ShowAttributeValue()
{
    if (form_ == nullptr || controls_.ListMUAttributes == nullptr || controls_.EditMUAttrValue == nullptr ||
        controls_.ComboMUAttrValue == nullptr)
        return;
    // This must come before the widgets are cleared and selectedAttribute_ moves on; otherwise the
    // edit would be lost, or written to the wrong attribute.
    StoreAttributeValue();
    controls_.ComboMUAttrValue->clear();
    controls_.EditMUAttrValue->clear();
    selectedAttribute_ = controls_.ListMUAttributes->currentRow();
    CAttributeEntry* entry = AttributeAtOrCreate(selectedAttribute_);
    if (entry == nullptr || !dictionary_) return;
    const ce::AttributeInfo* a = dictionary_->attribute(entry->code);
    if (a == nullptr) return;
    const win::Variant& value = entry->value;
    switch (TypeOf(*a)) {
    case ValueType::Integer: {
        form_->SetValueEditor(ValueEditorKind::Number);
        int32_t number = 0;
        // An empty value, or one that does not convert, leaves the box blank instead of showing 0,
        // since 0 would be stored as a real value.
        if (!value.IsEmpty() && value.ToInt32(number) == win::S_OK) controls_.EditMUAttrValue->setText(QString::number(number));
        break;
    }
    case ValueType::Real: {
        form_->SetValueEditor(ValueEditorKind::Number);
        double number = 0;
        if (!value.IsEmpty() && value.ToDouble(number) == win::S_OK) controls_.EditMUAttrValue->setText(QString::asprintf("%.2f", number));
        break;
    }
    case ValueType::Enumerated: {
        form_->SetValueEditor(ValueEditorKind::Choice);
        // Without a stored number -1 is passed, the value that stands for "not defined".
        const int32_t* current = value.Get<int32_t>();
        ComboChoices choices(*controls_.ComboMUAttrValue);
        catalogue_->FillValueList(listedClassName_, listedPartName_, a->acronym, choices, current != nullptr ? *current : -1, *dictionary_);
        break;
    }
    case ValueType::List:
        form_->SetValueEditor(ValueEditorKind::List);
        // The acronym and entry are remembered for the MultiAttribute page, which works on them
        // after this method has returned. The entry belongs to the listed feature, so
        // DeleteComplexPart clears the pointer when that feature goes.
        listAttributeAcronym_ = a->acronym;
        listAttributeEntry_ = entry;
        controls_.EditMUAttrValue->setText(QString::fromStdString(ListValueText(a->acronym, *entry)));
        break;
    case ValueType::Date: {
        const bool periodic = IsPeriodicDateAttribute(a->acronym);
        const std::optional<double> date = AttributeDateOf(value, periodic);
        if (!value.IsEmpty() && !date) {
            // A text that is no date is shown as it is, and kept unless it is changed.
            form_->SetValueEditor(ValueEditorKind::Text);
            if (const std::string* text = value.Get<std::string>()) controls_.EditMUAttrValue->setText(QString::fromStdString(*text));
            break;
        }
        form_->SetValueEditor(periodic ? ValueEditorKind::PeriodicDate : ValueEditorKind::Date);
        if (!date) break;
        // The check box says that there is a date at all; StoreAttributeValue empties the value
        // when it is not ticked.
        form_->DateMUAttrValueCheck->setChecked(true);
        if (periodic) {
            uint8_t monthIgnored = 0, dayIgnored = 0;
            // The split yields the plain day for the calendar and sets the two flags that the
            // boxes below show. "--04" appears as 1 April 2000 with the day box ticked.
            form_->DateMUAttrValue->setDate(CalendarDay(chartsupport::SplitVariantDateTime(*date, monthIgnored, dayIgnored)));
            form_->CheckMUAttrDayWild->setChecked(dayIgnored != 0);
            form_->CheckMUAttrMonthWild->setChecked(monthIgnored != 0);
        } else {
            form_->DateMUAttrValue->setDate(CalendarDay(chartsupport::VariantDateToDate(*date)));
        }
        break;
    }
    case ValueType::Text:
        form_->SetValueEditor(ValueEditorKind::Text);
        if (const std::string* text = value.Get<std::string>()) controls_.EditMUAttrValue->setText(QString::fromStdString(*text));
        break;
    }
}

// Writes the editor's content into the entry of selectedAttribute_, which may differ from the
// list's current row by now. The branch is chosen by isHidden, which tells whether a widget was
// itself hidden and not whether its page is showing, so it also works while another page is up.
// Without an entry for the row nothing happens.
void ManualUpdateManager::StoreAttributeValue()
{
    CAttributeEntry* entry = AttributeAt(selectedAttribute_);
    if (entry == nullptr || form_ == nullptr || !dictionary_) return;
    const ce::AttributeInfo* a = dictionary_->attribute(entry->code);
    QComboBox* combo = controls_.ComboMUAttrValue;
    QLineEdit* edit = controls_.EditMUAttrValue;
    if (combo != nullptr && !combo->isHidden()) {
        // No line chosen says nothing about the value, so the entry is left as it was; this
        // differs from choosing "not defined", which empties it.
        if (combo->currentIndex() < 0) return;
        const int32_t number = combo->currentData().toInt();
        // "not defined" (-1, or 0 where the values begin at 0) leaves the attribute empty.
        entry->value = number <= 0 || a == nullptr || TypeOf(*a) != ValueType::Enumerated ? win::Variant() : win::Variant(number);
    } else if (edit != nullptr && !edit->isHidden() && form_->NumericValue) {
        // Blank input empties the value. Otherwise the leading number counts: "12abc" is stored as
        // 12 for an integer attribute, and "4.5 m" as 4.5 for a real one.
        const std::string text = edit->text().trimmed().toStdString();
        if (text.empty() || a == nullptr) entry->value = win::Variant();
        else if (TypeOf(*a) == ValueType::Integer) entry->value = win::Variant(static_cast<int32_t>(LeadingInteger(text)));
        else if (TypeOf(*a) == ValueType::Real) entry->value = win::Variant(std::strtod(text.c_str(), nullptr));
        else entry->value = win::Variant();
    } else if (edit != nullptr && !edit->isHidden() && form_->BtnMUAttrValueEdit->isHidden()) {
        // Text is kept with its spaces, unlike a number. The condition on the edit button keeps
        // the joined names of a list value, shown in this same box, from being stored as text.
        const std::string text = edit->text().toStdString();
        entry->value = text.empty() ? win::Variant() : win::Variant(text);
    } else if (!form_->DateMUAttrValue->isHidden()) {
        const std::optional<double> day = OleDay(form_->DateMUAttrValue->date());
        if (!form_->DateMUAttrValueCheck->isChecked() || !day || a == nullptr) {
            entry->value = win::Variant();
            return;
        }
        // An attribute that is not periodic ignores both boxes, because everyYear is then false
        // and no flag for a missing part is set.
        const bool periodic = IsPeriodicDateAttribute(a->acronym);
        const bool monthIgnored = form_->CheckMUAttrMonthWild->isChecked(), dayIgnored = form_->CheckMUAttrDayWild->isChecked();
        // A period given with its year keeps it unless a part of the date is left out: the
        // editor has no year box to take it away.
        const std::optional<double> before = AttributeDateOf(entry->value, periodic);
        // For PERSTA "20240401" the earlier date is not marked, so the date keeps its year.
        // Ticking the day box makes it periodic, to be written as "--04". An attribute that was
        // empty before starts as periodic.
        const bool everyYear = periodic && (monthIgnored || dayIgnored || !before || MarksEveryYear(*before));
        const double date = everyYear ? chartsupport::MakeAttributeDate(*day, 1, monthIgnored, dayIgnored, 1, 1)
                                      : chartsupport::MakeAttributeDate(*day, 0, 0, 0, 1, 1);
        // A stored text that says the same date stays as it is.
        if (entry->value.Get<std::string>() != nullptr && AttributeDateOf(entry->value, periodic) == date) return;
        // The entry now holds a date and not a text; StoreAttributeArrays turns it into text when
        // the feature is handed over for storing.
        entry->value = win::Variant(win::OleDate{date});
    }
    // A list is stored by the MultiAttribute page's "Ok".
}

// Joins the names of the numbers in a list value for display, in their stored order. The catalogue
// row is located only to check that class and part are known; nothing is read from it.
std::string ManualUpdateManager::ListValueText(const std::string& acronym, const CAttributeEntry& entry) const
{
    cRow row;
    if (!dictionary_ || !catalogue_->LocateAttributes(row, listedClassName_, listedPartName_)) return {};
    const ce::AttributeInfo* a = dictionary_->attributeByAcronym(acronym);
    const std::vector<int32_t>* values = entry.value.Get<std::vector<int32_t>>();
    if (a == nullptr || values == nullptr) return {};
    std::string text;
    for (const int32_t v : *values) {
        const std::string name = dictionary_->enumText(a->code, v);
        // A number without a name is left out of the display but remains in the value. The test
        // comes before the comma, so no gap appears.
        if (name.empty()) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// Fills the left list with all the values the catalogue offers and then moves those the entry
// already holds to the right one. The lists are working copies: the entry changes only in
// StoreListValue.
void ManualUpdateManager::OpenListEditor()
{
    QListWidget* available = controls_.ListMultiAttrAvailable;
    QListWidget* selected = controls_.ListMultiAttrSelected;
    if (available == nullptr || selected == nullptr) return;
    available->clear();
    selected->clear();
    if (!dictionary_) return;
    ListChoices choices(*available);
    catalogue_->FillValueList(listedClassName_, listedPartName_, listAttributeAcronym_, choices, -1, *dictionary_);
    const std::vector<int32_t>* values = listAttributeEntry_ != nullptr ? listAttributeEntry_->value.Get<std::vector<int32_t>>() : nullptr;
    if (values == nullptr || available->count() == 0) return;
    // Going through the stored values on the outside keeps their order in the selected list.
    // Values are matched by their low 16 bits. The search stops after a move because
    // MoveToSelected takes the line out, which shifts the rows behind it; a value not on offer is
    // passed over.
    for (const int32_t v : *values)
        for (int i = 0; i < available->count(); ++i)
            if (static_cast<int16_t>(available->item(i)->data(Qt::UserRole).toInt()) == static_cast<int16_t>(v)) {
                MoveToSelected(i);
                break;
            }
}

void ManualUpdateManager::MoveToSelected(int index)
{
    QListWidget* available = controls_.ListMultiAttrAvailable;
    QListWidget* selected = controls_.ListMultiAttrSelected;
    if (available == nullptr || selected == nullptr || index < 0 || index >= available->count()) return;
    const int value = available->item(index)->data(Qt::UserRole).toInt();
    // A number that is already selected is not added twice; its line then stays in the available
    // list.
    for (int i = 0; i < selected->count(); ++i)
        if (selected->item(i)->data(Qt::UserRole).toInt() == value) return;
    const int current = available->currentRow();
    // takeItem gives up the list's ownership of the line and addItem hands it to the other list,
    // so the line is moved with its number and not copied.
    selected->addItem(available->takeItem(index));
    // The rows after the taken one move up. With row 3 current and row 1 taken, setting row 2
    // keeps the same line current; when the current line itself is taken, the line above it
    // becomes current.
    if (current >= index && current > 0) available->setCurrentRow(current - 1);
}

void ManualUpdateManager::StoreListValue()
{
    if (listAttributeEntry_ == nullptr) return;
    // The value is emptied first, so the early return below, or a selection without usable
    // numbers, leaves the attribute undefined and not at its old value.
    listAttributeEntry_->value = win::Variant();
    const ce::AttributeInfo* a = dictionary_ ? dictionary_->attribute(listAttributeEntry_->code) : nullptr;
    QListWidget* selected = controls_.ListMultiAttrSelected;
    if (a == nullptr || TypeOf(*a) != ValueType::List || selected == nullptr || selected->count() == 0) return;
    std::vector<int32_t> values;
    for (int i = 0; i < selected->count(); ++i) {
        const int v = selected->item(i)->data(Qt::UserRole).toInt();
        // "not defined" (-1 or 0) is no value of the list: S-57 numbers them from 1.
        if (v > 0 && v < 256) values.push_back(v);
    }
    // Selected numbers -1, 3 and 7 are stored as 3 and 7; -1 alone leaves the value empty, not an
    // empty list.
    if (!values.empty()) listAttributeEntry_->value = win::Variant(std::move(values));
}

// The lists are filled before the page is shown. They work on the list attribute that
// ShowAttributeValue remembered last.
void ManualUpdateManager::OnAttributeValueEdit()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    OpenListEditor();
    if (QListWidgetItem* line = controls_.ListMUAttributes != nullptr ? controls_.ListMUAttributes->currentItem() : nullptr)
        form_->LblMultiAttrCaption->setText("Edit Attribute: " + line->text());
    form_->ShowPage(static_cast<int>(MUPage::MultiAttribute));
}

void ManualUpdateManager::OnMultiOk()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    // Storing comes first because ShowAttributeValue rebuilds the line of names from the entry.
    StoreListValue();
    form_->ShowPage(static_cast<int>(MUPage::Attributes));
    ShowAttributeValue();
}

// Nothing needs undoing: the entry was not touched, and OpenListEditor refills both lists from it
// the next time.
void ManualUpdateManager::OnMultiCancel()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    form_->ShowPage(static_cast<int>(MUPage::Attributes));
}

void ManualUpdateManager::OnMultiAvailableSelect(bool doubleClick)
{
    if (doubleClick) OnMultiAdd();
}

void ManualUpdateManager::OnMultiSelectedSelect(bool doubleClick)
{
    if (doubleClick) OnMultiRemove();
}

void ManualUpdateManager::OnMultiAdd()
{
    if (!charts_.Ready() || form_ == nullptr || controls_.ListMultiAttrAvailable == nullptr) return;
    const int row = controls_.ListMultiAttrAvailable->currentRow();
    // A row can be current without being selected, so the selection is tested too and Add does
    // nothing when no line is highlighted.
    if (row >= 0 && controls_.ListMultiAttrAvailable->currentItem()->isSelected()) MoveToSelected(row);
}

void ManualUpdateManager::OnMultiRemove()
{
    if (!charts_.Ready() || form_ == nullptr || controls_.ListMultiAttrAvailable == nullptr || controls_.ListMultiAttrSelected == nullptr)
        return;
    QListWidget* selected = controls_.ListMultiAttrSelected;
    // selectedItems returns its own list of pointers, so taking lines out does not disturb the
    // loop. The row is asked anew for each item, since earlier removals shift it. The lines return
    // at the end of the available list, not at their old place.
    for (QListWidgetItem* item : selected->selectedItems()) controls_.ListMultiAttrAvailable->addItem(selected->takeItem(selected->row(item)));
}

}  // namespace korvan::manualupdates

namespace korvan::manualupdates {

// Hands out the feature's codes and values as parallel arrays with dates turned into text. Only
// the arrays in out are changed; the feature keeps its attribute dates for further editing.
void ManualUpdateManager::StoreAttributeArrays(const CFeatureEntry& feature, ce::AttributeArrays* out) const
{
    feature.GetAttributeArrays(out);
    // The chart database keeps dates as their texts.
    for (size_t i = 0; i < out->values.size(); ++i) {
        const win::OleDate* date = out->values[i].Get<win::OleDate>();
        // Values that are not held as a date get a null here and are skipped, so a date already
        // kept as text passes through unchanged.
        const ce::AttributeInfo* a = date != nullptr && dictionary_ ? dictionary_->attribute(out->codes[i]) : nullptr;
        if (a == nullptr || !IsDateAttribute(a->acronym)) continue;
        const std::optional<std::string> text = TextOfAttributeDate(date->days, IsPeriodicDateAttribute(a->acronym));
        // A date that is no calendar day becomes an empty value, while its code stays in place so
        // that the arrays remain parallel.
        out->values[i] = text ? win::Variant(*text) : win::Variant();
    }
}

}  // namespace korvan::manualupdates
