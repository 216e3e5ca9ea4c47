#include "chartloading/pages/PageFillers.h"

#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/win/Com.h"

namespace korvan::chartloading {

namespace {

std::optional<QDateTime> DateOf(double oleDate)
{
    if (oleDate == chartimport::kDateNotSet) return std::nullopt;
    const auto parts = win::DecodeOleDate(oleDate);
    if (!parts) return std::nullopt;
    return QDateTime(QDate(parts->year, parts->month, parts->day), QTime(parts->hour, parts->minute, parts->second));
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

bool Exists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string Format(const char* format, int a, int b)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void Fill(QListWidget& list, const std::vector<std::pair<QString, bool>>& items, const std::vector<bool>& enabled)
{
    list.setUpdatesEnabled(false);
    list.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        auto* item = new QListWidgetItem(items[i].first, &list);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (enabled[i]) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(items[i].second ? Qt::Checked : Qt::Unchecked);
    }
    list.setUpdatesEnabled(true);
}

}  // namespace

std::string ShortDateText(double oleDate)
{
    const auto date = DateOf(oleDate);
    return date ? QLocale().toString(date->date(), QLocale::ShortFormat).toStdString() : std::string();
}

std::string ShortDateTimeText(double oleDate)
{
    const auto date = DateOf(oleDate);
    return date ? QLocale().toString(*date, QLocale::ShortFormat).toStdString() : std::string();
}

bool HasNoValidData(const chartimport::S63_CD& set) { return set.signatureChecksumsInvalid && set.trustScore <= 0; }

int CellFileCount(const chartimport::S63_CD& set) { return static_cast<int>(set.cells.size()); }

int UpdateCount(const chartimport::S63_CD& set) { return CellFileCount(set) - set.baseCellCount; }

void ApplyVerifierRule(QCheckBox& box, const chartimport::S63Manager& manager)
{
    box.setChecked(!manager.IsSimpleVerifierActive());
    box.setEnabled(true);  // the choice is a setting: it can always be switched
}

void ShowEncryptedNotice(QLabel& notice, const chartimport::S63_CD& set)
{
    // Encrypted and damaged cell files are no S-57 data the importer can read: the operator
    // hears of them before the load, and a set of nothing but such cells has nothing to load.
    std::string text;
    if (set.encryptedCellCount > 0)
        text = Format("%d encrypted cell file(s) in this location cannot be loaded: they are not readable "
                      "S-57 data and are left out of the load.",
                      set.encryptedCellCount, 0);
    if (!set.damagedCells.empty()) {
        std::string names;
        for (const std::string& name : set.damagedCells) names += (names.empty() ? "" : ", ") + name;
        if (!text.empty()) text += "\n";
        text += Format("%d damaged cell file(s) in this location cannot be loaded: their headers cannot be read, and "
                       "they are left out of the load: ",
                       static_cast<int>(set.damagedCells.size()), 0) +
                names + ".";
    }
    notice.setVisible(!text.empty());
    if (!text.empty()) notice.setText(Text(text));
}

std::string FillS63Page(TabChartS63& page, const chartimport::S63_CD& set, const chartimport::S63Manager& manager,
                        bool syncLocked, bool ofListingEntry, bool monitorDisabled)
{
    if (syncLocked) page.ButtonLoadChartsS63->setEnabled(false);
    else if (CellFileCount(set) > 0) page.ButtonLoadChartsS63->setEnabled(true);
    const bool readme = Exists(set.readmePath);
    page.ButtonReadme->setEnabled(readme);
    ShowEncryptedNotice(*page.LabelEncrypted, set);
    page.LabelConfidence->setText("Confidence of authenticity is " + Text(set.GetConfidenceText()));
    page.MemoConfDetails->clear();
    std::vector<std::string> details;
    set.GetTrustDetails(&details);
    for (const std::string& line : details) page.MemoConfDetails->appendPlainText(Text(line));
    page.LabelS63Name->setText(Text(set.GetDataServerName() + " " + set.exchangeSetType + " CD, Issue: " + set.exchangeSetName));
    page.LabelNumCells->setText(Text(Format("%d base cells,   %d updates", set.baseCellCount, UpdateCount(set))));
    page.LabelPubDate->setText(Text(ShortDateText(set.issueDate)));
    page.cbUpdateMonitorDisable->setVisible(!ofListingEntry);
    if (!ofListingEntry) page.cbUpdateMonitorDisable->setChecked(monitorDisabled);
    ApplyVerifierRule(*page.CheckBoxFullVerify, manager);
    page.ButtonReturn->setVisible(ofListingEntry);
    page.ButtonLoadChartsS63->setVisible(!ofListingEntry);
    page.CheckBoxIgnoreErrors->setVisible(!ofListingEntry);
    if (ofListingEntry) page.CheckBoxFullVerify->hide();
    page.ButtonResetDb->hide();
    return readme ? set.readmePath : std::string();
}

std::string FillS57Page(TabChartS57& page, chartimport::S63Manager& manager, bool syncLocked)
{
    const chartimport::S63_CD& set = manager.currentSet;
    const bool catalogue = !set.catalogPath.empty();
    if (catalogue && set.serialRead)
        page.LabelS57Line1->setText(Text("Valid S-57 exchange set found (" + set.GetDataServerName() + " " + set.exchangeSetType +
                                         " CD, Issue: " + set.exchangeSetName + ")"));
    else
        page.LabelS57Line1->setText(catalogue ? "Valid S-57 exchange set found," : "Potential S-57 data sets found,");
    page.LabelS57Line2->setText(Text(std::string(catalogue ? "containing" : "including") +
                                     Format("  %d  cells and  %d  updates.", set.baseCellCount, UpdateCount(set))));
    ShowEncryptedNotice(*page.LabelEncrypted, set);
    page.ButtonLoadChartsS57->setEnabled(!syncLocked && CellFileCount(set) > 0);
    const bool readme = Exists(set.readmePath);
    page.ButtonReadme2->setEnabled(readme);
    page.CheckBoxS57SelDB->setChecked(false);
    page.ComboBoxS57SelDB->clear();
    std::vector<std::string> databases;
    if (manager.ListS57Databases(databases) >= 0)
        for (const std::string& name : databases) page.ComboBoxS57SelDB->addItem(Text(name));
    page.ComboBoxS57SelDB->setEditText("");
    manager.targetDatabase = "(S57)";
    page.CheckBoxS57LoadAll->setChecked(true);
    std::vector<std::pair<QString, bool>> items;
    for (auto& [name, cell] : manager.currentSet.cells) {
        cell.deselected = false;
        items.emplace_back(Text(name), true);
    }
    Fill(*page.CheckListBoxS57Cells, items, std::vector<bool>(items.size(), true));
    ApplyVerifierRule(*page.CheckBoxFullVerify2, manager);
    return readme ? set.readmePath : std::string();
}

void FillMediaPage(TabChartS63Media& page, const chartimport::S63Manager& manager, bool syncLocked)
{
    const chartimport::S63_MediaListing& listing = manager.mediaListing;
    page.LabelS63MediaName->setText(Text(listing.mediaName));
    page.LabelS63MediaDate->setText(Text(ShortDateText(listing.issueDate)));
    page.LabelS63MediaRegional->setText(Text(listing.mediumComment));
    std::vector<std::pair<QString, bool>> items;
    std::vector<bool> enabled;
    for (const chartimport::S63_MediaListingEntry& entry : listing.entries) {
        const bool available = entry.exchangeSet.analysed;
        items.emplace_back(Text(entry.title + " (" + entry.description + ")"), available && entry.selected);
        enabled.push_back(available);
    }
    Fill(*page.CheckListBoxMedia, items, enabled);
    UpdateMediaSelectButton(page);
    page.ButtonMediaSelect->setEnabled(true);
    int checked = 0;
    for (const auto& item : items) checked += item.second ? 1 : 0;
    page.ButtonLoadChartsS63Media->setEnabled(!syncLocked && checked > 0);
    page.ButtonMediaDetails->setEnabled(false);
    ApplyVerifierRule(*page.CheckBoxFullVerify3, manager);
    page.ButtonMediaResetDb->hide();
}

void UpdateMediaSelectButton(TabChartS63Media& page)
{
    const int items = page.CheckListBoxMedia->count();
    int checked = 0;
    for (int i = 0; i < items; ++i) checked += page.CheckListBoxMedia->item(i)->checkState() == Qt::Checked ? 1 : 0;
    page.ButtonMediaSelect->setText(items / 2 < checked ? "SELECT NONE" : "SELECT ALL");
}

}  // namespace korvan::chartloading
