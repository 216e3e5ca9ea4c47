/*
 * Builds the panel's widgets from the chart manager's control table and carries values between
 * them and the configuration. The constructor runs build() once, and addControl() files each
 * widget by key, so the getters and setters reach it later through byKey_, depthEdits_ and
 * labels_. A change of a box, selector or picker is stored in the active configuration and then
 * reported through OnChanged, while a contour change goes only to OnContourChanging. The program
 * sets the same widgets; signals that only the operator causes, and settingUp_ for the pickers,
 * keep those settings from coming back as operator changes.
 */
#include "mainwindow/chartsettings/ChartSettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <cmath>

#include "chartmanager/Mapconfig.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::ChartSettingsControl;
using chartmanager::ControlKind;
using chartmanager::PanelLabel;

// Dates of the configuration are days since this day.
const QDate kDayZero(1899, 12, 30);

constexpr int kSelectorHeight = 26;
constexpr int kRowHeight = 20;
constexpr int kLeft = 8;
constexpr int kColumnWidth = 250;
constexpr int kTextPixels = 12;
constexpr int kDepthMax = chartmanager::kContourMaxMetres;

// Texts handed in at run time are read as UTF-8, while the captions of the control table go
// through fromLatin1.
QString q(const std::string& text) { return QString::fromStdString(text); }

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression. The object name matters: SetControlTag finds a control by it.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The next row of a page.
struct PageCursor {
    // Counts the rows already closed; a control's top is 4 + row * 20, so row 3 starts at 64.
    int row = 0;
};

}  // namespace

ChartSettingsPage::ChartSettingsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("pnCSMain");
    build();
}

// Every widget gets a parent here, so Qt deletes it with the panel and the maps keep plain
// pointers. The page radios and panels must exist before the loops, because PageRadio() and
// PagePanel() read those members.
void ChartSettingsPage::build()
{
    settingUp_ = true;
    QFont small = font();
    small.setFamily("DejaVu Sans");
    small.setPixelSize(kTextPixels);
    setFont(small);
    auto* selector = named(new QWidget(this), "pnCSPageCtrl");
    selector->setGeometry(0, 0, 300, kSelectorHeight);
    addLabel(PanelLabel::Page, selector, "Page", "lblCSPage", {kLeft, 4, 40, 18});
    // The four radios share one parent, so Qt unchecks the others when one is checked.
    rbCSPage1 = named(new QRadioButton("1", selector), "rbCSPage1");
    rbCSPage2 = named(new QRadioButton("2", selector), "rbCSPage2");
    rbCSPage3 = named(new QRadioButton("3", selector), "rbCSPage3");
    rbCSPage4 = named(new QRadioButton("4", selector), "rbCSPage4");
    pnCSPage1 = named(new QWidget(this), "pnCSPage1");
    pnCSPage2 = named(new QWidget(this), "pnCSPage2");
    pnCSPage3 = named(new QWidget(this), "pnCSPage3");
    pnCSPage4 = named(new QWidget(this), "pnCSPage4");
    for (int p = 1; p <= kPages; ++p) {
        PageRadio(p)->setGeometry(50 + (p - 1) * 44, 3, 40, 20);
        constexpr int kRowsOfPage = 12;
        // Twelve rows and 8 spare pixels give a height of 248: the last row starts at 4 + 11 * 20
        // = 224 and ends at 244. A page with more rows needs a larger kRowsOfPage, or its last
        // controls are cut off.
        PagePanel(p)->setGeometry(0, kSelectorHeight, kColumnWidth + kLeft, kRowsOfPage * kRowHeight + 8);
        PagePanel(p)->setVisible(p == 1);
        connect(PageRadio(p), &QRadioButton::clicked, this, &ChartSettingsPage::rbCSPageClick);
    }
    // setChecked does not emit clicked, so this does not run rbCSPageClick.
    rbCSPage1->setChecked(true);
    rbCSPage4->hide();  // the panel has three pages
    new QLabel("Page 4", pnCSPage4);

    // One cursor per page lets the table mix pages freely; within a page, table order is row
    // order.
    std::array<PageCursor, kPages> cursors{};
    for (const ChartSettingsControl& c : chartmanager::ChartSettingsControlTable) {
        PageCursor& at = cursors[size_t(c.page - 1)];
        addControl(c, QPoint(kLeft, 4 + at.row * kRowHeight));
        // The two pickers of a period share the row below their selector; the two depth edits
        // share one row.
        const bool firstOfPair = c.kind == ControlKind::DatePicker ? std::string(c.name).ends_with("Start")
                                                                   : c.key == chartmanager::kKeyShallowContour;
        // The first of a pair leaves its row open, so its partner must be the page's next entry.
        // With a start picker in row 5, the stop picker also gets y = 104, and the control after
        // it y = 124.
        if (!firstOfPair) ++at.row;
    }
    settingUp_ = false;
}

// Pages count from 1 and are not checked here: callers pass 1 to 4.
QRadioButton* ChartSettingsPage::PageRadio(int32_t page) const
{
    return std::array{rbCSPage1, rbCSPage2, rbCSPage3, rbCSPage4}[size_t(page - 1)];
}

QWidget* ChartSettingsPage::PagePanel(int32_t page) const
{
    return std::array{pnCSPage1, pnCSPage2, pnCSPage3, pnCSPage4}[size_t(page - 1)];
}

// The page radio shows its page; any other shows page 1.
void ChartSettingsPage::rbCSPageClick()
{
    if (PageRadioChecked(2)) chartmanager::ShowChartSettingsPage(2, *this);
    else if (PageRadioChecked(3)) chartmanager::ShowChartSettingsPage(3, *this);
    else chartmanager::ShowChartSettingsPage(1, *this);
}

// The value is stored before report(), so that an OnChanged handler reads the new state from the
// configuration.
void ChartSettingsPage::ckCSClick(int32_t key, bool checked)
{
    chartmanager::ActiveMapConfig().SetToggle(key, checked);
    report(key);
}

// The entry holds the item's index, not its text, so the order of the items gives the stored
// number its meaning.
void ChartSettingsPage::cbCSChange(int32_t key, int index)
{
    chartmanager::ActiveMapConfig().SetInt(key, index);
    report(key);
}

// dateChanged also fires when the program sets a date, hence the settingUp_ test. The date is
// stored as whole days: 1 January 1900 becomes 2.0.
void ChartSettingsPage::dtpCSChange(int32_t key, QDate date)
{
    if (settingUp_) return;
    chartmanager::ActiveMapConfig().SetDouble(key, double(kDayZero.daysTo(date)));
    report(key);
}

// The position is only about to change, so the new depth is passed on as an argument; nothing is
// stored and report() is not called.
void ChartSettingsPage::udCSShallowContChangingEx(int metres)
{
    if (OnContourChanging) OnContourChanging(chartmanager::kKeyShallowContour, metres);
}

void ChartSettingsPage::udCSDeepContChangingEx(int metres)
{
    if (OnContourChanging) OnContourChanging(chartmanager::kKeyDeepContour, metres);
}

// The lambdas run long after this call, so they capture the key by value.
void ChartSettingsPage::addControl(const ChartSettingsControl& c, QPoint at)
{
    using chartmanager::TMapConfig;
    QWidget* page = PagePanel(c.page);
    const int32_t key = c.key;
    switch (c.kind) {
    case ControlKind::CheckBox: {
        auto* box = named(new QCheckBox(QString::fromLatin1(c.formCaption), page), c.name);
        box->setGeometry(at.x(), at.y(), kColumnWidth - 4, 18);
        connect(box, &QCheckBox::clicked, this, [this, key](bool on) { ckCSClick(key, on); });
        byKey_[key] = box;
        if (key == chartmanager::kKeyFourShades) {
            addLabel(PanelLabel::FourShadesLine2, page, "shades", "lblCSFourShadesLine2", {at.x() + 70, at.y() + 2, 60, 18});
        }
        return;
    }
    case ControlKind::DepthEdit: {
        const bool shallow = key == chartmanager::kKeyShallowContour;
        // Both depths fit in one row: the shallow edit and its buttons take x 8 to 68, the deep
        // ones 78 to 138, and their common caption starts at 148.
        const int x = at.x() + (shallow ? 0 : 70);
        // The edit's name is the up-down's with its first two letters replaced, so "udCS..." gives
        // "edCS...".
        const std::string editName = std::string("ed") + (c.name + 2);
        auto* edit = named(new QLineEdit(QString::fromLatin1(c.formCaption), page), editName.c_str());
        edit->setGeometry(x, at.y(), 44, 20);
        edit->setToolTip("Safety contour setting (grounding alarm limit)");
        auto* upDown = named(new vcl::UpDown(page), c.name);
        upDown->setGeometry(x + 44, at.y(), 16, 20);
        upDown->SetMax(kDepthMax);
        upDown->SetAssociate(edit);
        // The bool& is left as it came, so neither handler refuses a position.
        upDown->OnChangingEx = [this, shallow](bool&, int value, vcl::UpDownDirection) {
            shallow ? udCSShallowContChangingEx(value) : udCSDeepContChangingEx(value);
        };
        byKey_[key] = upDown;
        depthEdits_[key] = edit;
        if (!shallow)
            addLabel(PanelLabel::ContourShallowDeep, page, "shallow (m) deep", "lblCSContourShallowDeep",
                     {at.x() + 140, at.y() + 2, 110, 18});
        return;
    }
    case ControlKind::Combo: {
        const bool dates = key == chartmanager::kKeyDateDepIndex;
        addLabel(dates ? PanelLabel::DateDependent : PanelLabel::UpdateReview, page,
                 dates ? "date dependent" : "update review", dates ? "lblCSDateDep" : "lblCSUpdate",
                 {at.x(), at.y() + 2, 100, 18});
        auto* combo = named(new QComboBox(page), c.name);
        // A single placeholder item; SetComboItems puts in the real list.
        combo->addItem(QString::fromLatin1(c.formCaption));
        combo->setGeometry(at.x() + 104, at.y(), 140, 20);
        // activated comes only from the operator's choice, also when the same item is chosen
        // again; setCurrentIndex does not emit it.
        connect(combo, &QComboBox::activated, this, [this, key](int index) { cbCSChange(key, index); });
        byKey_[key] = combo;
        return;
    }
    case ControlKind::DatePicker: {
        const bool start = std::string(c.name).ends_with("Start");
        // The start picker covers x 32 to 104, the dash 106 to 112, and the stop picker begins at
        // 116.
        const int x = at.x() + 24 + (start ? 0 : 84);
        auto* picker = named(new QDateEdit(page), c.name);
        picker->setDisplayFormat(QString::fromLatin1(c.formCaption));
        picker->setGeometry(x, at.y(), 72, 18);
        connect(picker, &QDateEdit::dateChanged, this, [this, key](QDate date) { dtpCSChange(key, date); });
        byKey_[key] = picker;
        if (start) {
            const bool dates = key == chartmanager::kKeyDateDepStart;
            auto* dash = named(new QLabel("-", page), dates ? "lblCSDateDash" : "lblCSUpdateDash");
            dash->setGeometry(x + 74, at.y(), 6, 18);
            // Kept because this dash is hidden and shown together with its two pickers.
            if (!dates) updateDash_ = dash;
        }
        return;
    }
    }
}

void ChartSettingsPage::addLabel(PanelLabel which, QWidget* parent, const char* caption, const char* name, QRect at)
{
    auto* label = named(new QLabel(QString::fromLatin1(caption), parent), name);
    label->setGeometry(at);
    labels_[which] = label;
}

void ChartSettingsPage::report(int32_t key)
{
    if (OnChanged) OnChanged(key);
}

// Gives null for an unknown key and for a key whose control is of another kind, as do the three
// lookups below. The getters and setters further down use the result untested, so they need a key
// of the right kind.
QCheckBox* ChartSettingsPage::CheckBox(int32_t key) const
{
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : qobject_cast<QCheckBox*>(it->second);
}

QComboBox* ChartSettingsPage::Combo(int32_t key) const
{
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : qobject_cast<QComboBox*>(it->second);
}

QDateEdit* ChartSettingsPage::Picker(int32_t key) const
{
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : qobject_cast<QDateEdit*>(it->second);
}

vcl::UpDown* ChartSettingsPage::UpDownOf(int32_t key) const
{
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : qobject_cast<vcl::UpDown*>(it->second);
}

QLabel* ChartSettingsPage::label(PanelLabel which) const { return labels_.at(which); }

int32_t ChartSettingsPage::ComboIndex(int32_t key) const { return Combo(key)->currentIndex(); }
int32_t ChartSettingsPage::ComboCount(int32_t key) const { return Combo(key)->count(); }

double ChartSettingsPage::PickerDate(int32_t key) const { return double(kDayZero.daysTo(Picker(key)->date())); }

// The time of day is dropped: 2.75 shows 1 January 1900, and PickerDate then returns 2.0.
// settingUp_ keeps dtpCSChange from writing this date into the configuration.
void ChartSettingsPage::SetPickerDate(int32_t key, double date)
{
    settingUp_ = true;
    Picker(key)->setDate(kDayZero.addDays(qint64(std::floor(date))));
    settingUp_ = false;
}

bool ChartSettingsPage::PickerEnabled(int32_t key) const { return Picker(key)->isEnabled(); }
void ChartSettingsPage::SetPickerEnabled(int32_t key, bool enabled) { Picker(key)->setEnabled(enabled); }

// A name that no child widget carries is ignored.
void ChartSettingsPage::SetControlTag(const char* controlName, int32_t key)
{
    if (auto* control = findChild<QWidget*>(QString::fromLatin1(controlName))) control->setProperty("tag", key);
}

bool ChartSettingsPage::IsChecked(int32_t key) const { return CheckBox(key)->isChecked(); }
// Emits no clicked signal, so the configuration is not written and OnChanged is not called.
void ChartSettingsPage::SetChecked(int32_t key, bool checked) { CheckBox(key)->setChecked(checked); }
void ChartSettingsPage::SetCheckEnabled(int32_t key, bool enabled) { CheckBox(key)->setEnabled(enabled); }

void ChartSettingsPage::SetDepthControlsEnabled(bool enabled)
{
    label(PanelLabel::ContourShallowDeep)->setEnabled(enabled);
    for (int32_t key : {chartmanager::kKeyShallowContour, chartmanager::kKeyDeepContour}) {
        UpDownOf(key)->setEnabled(enabled);
        depthEdits_.at(key)->setEnabled(enabled);
    }
}

int16_t ChartSettingsPage::UpDownPosition(int32_t key) const { return int16_t(UpDownOf(key)->Position()); }
void ChartSettingsPage::SetUpDownPosition(int32_t key, int16_t position) { UpDownOf(key)->SetPosition(position); }
void ChartSettingsPage::SetComboIndex(int32_t key, int32_t index) { Combo(key)->setCurrentIndex(index); }

std::vector<std::string> ChartSettingsPage::ComboItems(int32_t key) const
{
    std::vector<std::string> items;
    const QComboBox* combo = Combo(key);
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    return items;
}

// Items are rebuilt only when their number changes; otherwise the texts are replaced in place.
// `selected` is set last, because clearing and refilling the list moves the current index.
void ChartSettingsPage::SetComboItems(int32_t key, const std::vector<std::string>& items, int32_t selected)
{
    QComboBox* combo = Combo(key);
    const QSignalBlocker quiet(combo);
    if (combo->count() != int(items.size())) {
        combo->clear();
        for (size_t i = 0; i < items.size(); ++i) combo->addItem(QString());
    }
    for (size_t i = 0; i < items.size(); ++i) combo->setItemText(int(i), q(items[i]));
    combo->setCurrentIndex(selected);
}

bool ChartSettingsPage::UpdateReviewPickersShown() const
{
    // isHidden tells whether the picker itself was hidden; isVisible would also be false while its
    // page or the whole dialog is not showing.
    return !Picker(chartmanager::kKeyUpdRevStart)->isHidden();
}

void ChartSettingsPage::SetUpdateReviewPickersShown(bool shown)
{
    Picker(chartmanager::kKeyUpdRevStart)->setVisible(shown);
    Picker(chartmanager::kKeyUpdRevStop)->setVisible(shown);
    updateDash_->setVisible(shown);
}

// Only schedules a paint; Qt does it when control returns to the event loop.
void ChartSettingsPage::RepaintPanel() { update(); }

void ChartSettingsPage::SetCheckBoxTexts(int32_t key, const std::string& caption, const std::string& hint)
{
    CheckBox(key)->setText(q(caption));
    CheckBox(key)->setToolTip(q(hint));
}

// A depth has two widgets under one key, and both must show the same hint. An unknown key throws
// from at().
void ChartSettingsPage::SetControlHint(int32_t key, const std::string& hint)
{
    byKey_.at(key)->setToolTip(q(hint));
    if (const auto edit = depthEdits_.find(key); edit != depthEdits_.end()) edit->second->setToolTip(q(hint));
}

std::string ChartSettingsPage::LabelCaption(PanelLabel which) const { return label(which)->text().toStdString(); }
void ChartSettingsPage::SetLabelCaption(PanelLabel which, const std::string& caption) { label(which)->setText(q(caption)); }

bool ChartSettingsPage::PageShown(int32_t page) const { return !PagePanel(page)->isHidden(); }
// Shows or hides this one panel only; the caller has to hide the page shown before.
void ChartSettingsPage::SetPageShown(int32_t page, bool shown) { PagePanel(page)->setVisible(shown); }
bool ChartSettingsPage::PageRadioChecked(int32_t page) const { return PageRadio(page)->isChecked(); }
void ChartSettingsPage::CheckPageRadio(int32_t page) { PageRadio(page)->setChecked(true); }

}  // namespace korvan::mainwindow
