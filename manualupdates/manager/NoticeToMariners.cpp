// New objects from a notice to mariners: the FromMariner page with its databases, the agency
// table built from the data sets' information records, the agency and chart lists, the chart
// shown in the main view, and the new object started in the chart the notice amends.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <memory>
#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/manager/HistoryDetails.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"

namespace korvan::manualupdates {

namespace {

// Columns are read by position, so their order here must match AgencyColumn: Agency is 0, Abbr 1,
// Name 2 and the nested table ds 3. The chart schema pairs with ChartColumn in the same way.
constexpr const char* kAgencySchema = "U,Agency;T,Abbr;T,Name;Tb,ds";
constexpr const char* kChartSchema = "G,guids;T,name";
// Columns of the agency table and of a chart table.
enum AgencyColumn : int { kAgencyCode = 0, kAgencyAbbr = 1, kAgencyName = 2, kAgencyCharts = 3 };
enum ChartColumn : int { kChartKey = 0, kChartName = 1 };

constexpr const char* kNoChart = "Couldn't find the Chart";

// The combo box keeps its items in ascending order, as a sorted list does.
void AddSorted(QComboBox* box, const QString& text, const QVariant& data = {})
{
    // The scan passes items that compare equal, so equal texts keep the order they were added in:
    // "de" added to "DE", "FR" goes in at 1. The result is sorted only if the box was empty or
    // filled through this function.
    int at = 0;
    while (at < box->count() && box->itemText(at).compare(text, Qt::CaseInsensitive) <= 0) ++at;
    box->insertItem(at, text, data);
}

// The agency code of the selected agency item; -1 when none.
int64_t SelectedAgency(const QComboBox* box)
{
    // The item data is a 64-bit number holding an unsigned 32-bit code, so -1 can't collide with a
    // code.
    return box->currentIndex() < 0 ? -1 : box->currentData().toLongLong();
}

// Moves the row to the agency's row; false when the table has none.
bool SeekAgency(cRow& row, uint32_t agency)
{
    // On success the row stays on the match, and callers read its columns straight away.
    for (bool more = row.First(); more; more = row.Next())
        if (row.GetUint(kAgencyCode) == agency) return true;
    return false;
}

}  // namespace

// This handler and the next three share one guard. The methods behind them use form_ without
// testing it, so the test has to come before the call.
void ManualUpdateManager::OnMarinerContinue()
{
    if (charts_.Ready() && form_ != nullptr) ContinueFromNotice();
}

void ManualUpdateManager::OnMarinerDatabaseSelect()
{
    if (charts_.Ready() && form_ != nullptr) ReloadNoticeDatabase();
}

void ManualUpdateManager::OnMarinerAgencySelect()
{
    if (charts_.Ready() && form_ != nullptr) SelectAgency();
}

void ManualUpdateManager::OnMarinerShow()
{
    if (charts_.Ready() && form_ != nullptr) ShowNoticeChart();
}

void ManualUpdateManager::FillNoticeDatabases()
{
    QComboBox* box = form_->ComboMUMarinerDatabase;
    box->clear();
    // The installed databases by index, up to the first that is not open.
    const std::vector<std::string> open = charts_.OpenDatabaseNames();
    const int installed = charts_.InstalledDatabaseCount();
    // The loop ends at the smaller of the two counts: with 5 installed databases and 3 names it
    // adds items 0 to 2.
    for (int index = 0; index < installed && index < static_cast<int>(open.size()); ++index)
        box->addItem(QString::fromStdString(open[static_cast<size_t>(index)]));
    if (box->count() > 0) box->setCurrentIndex(0);
    // This builds the table for the first database. A caller that then picks another item must
    // build it again.
    BuildAgencyTable();
}

// Makes one pass over the data sets of the chosen database. Each readable information record
// yields an agency code and a chart name; the agency gets a row on its first chart, and the chart
// goes into the table nested in that row. The agency and chart boxes are not touched, so they must
// be refilled afterwards.
bool ManualUpdateManager::BuildAgencyTable()
{
    // The schema is parsed before the database is looked up, so the columns are there for the list
    // methods even when this returns false.
    agencies_.RemoveColumn(-1);
    agencies_.Parse(kAgencySchema);
    const std::shared_ptr<ce::Database> database = charts_.Database(form_->ComboMUMarinerDatabase->currentText().toStdString());
    if (!database) return false;
    std::shared_ptr<ce::DataSetIterator> dataSets;
    if (database->dataSets(dataSets) != win::S_OK || !dataSets) return false;
    const std::shared_ptr<const ce::Dictionary> dictionary = database->dictionary();
    cRow agency(&agencies_);
    ce::GeoId key{};
    uint32_t got = 0;
    // Keys are fetched one at a time; the loop ends when a fetch fails or yields no key.
    while (dataSets->nextIds(1, &key, &got) == win::S_OK && got == 1) {
        std::vector<uint8_t> record;
        // A data set whose record can't be read is passed over, and the rest are still listed.
        if (database->datasetInfo(key, record) != win::S_OK || record.empty()) continue;
        const std::optional<DataSetSource> source = ReadDataSetSource(record);
        if (!source) continue;
        const uint32_t code = static_cast<uint32_t>(source->agency);
        if (!SeekAgency(agency, code)) {
            std::string name, abbreviation;
            // An agency the dictionary can't name gets no row, so its charts are not offered on
            // the page.
            if (dictionary == nullptr || !HOCode2Name(*dictionary, source->agency, &name, &abbreviation)) continue;
            const int at = agency.AddValue(kAgencyCode, code);
            if (at < 0) continue;
            agency.SetValue(kAgencyAbbr, at, abbreviation.c_str());
            agency.SetValue(kAgencyName, at, name.c_str());
            auto charts = std::make_unique<cTable>(kChartSchema);
            // The pointer is released only after the column has taken the table; if SetValue
            // fails, the unique_ptr frees it.
            if (agency.SetValue(kAgencyCharts, at, charts.get())) charts.release();  // the column owns it
            agency.Go(at);
        }
        // The agency row is on the right agency by either path: the seek stopped there, or Go
        // moved it to the new row. Without Go the chart would not be tied to the row just added.
        cRow chart(agency.GetTable(kAgencyCharts));
        // The key is stored as a GUID, and FindChartKey turns it back with fromGuid.
        const int at = chart.AddValue(kChartKey, ce::toGuid(key));
        if (at >= 0) chart.SetValue(kChartName, at, source->identification.c_str());
    }
    return true;
}

// Shows the abbreviation and keeps the code as item data, so a selection leads back to its table
// row by code and not by text.
void ManualUpdateManager::FillAgencyList()
{
    QComboBox* box = form_->ComboMUMarinerAgency;
    box->clear();
    cRow agency(&agencies_);
    for (bool more = agency.First(); more; more = agency.Next())
        AddSorted(box, QString::fromStdString(agency.GetText(kAgencyAbbr).Str()), QVariant::fromValue<qlonglong>(agency.GetUint(kAgencyCode)));
    if (box->count() > 0) box->setCurrentIndex(0);
}

void ManualUpdateManager::SelectAgency()
{
    const int64_t code = SelectedAgency(form_->ComboMUMarinerAgency);
    cRow agency(&agencies_);
    if (code >= 0 && SeekAgency(agency, static_cast<uint32_t>(code)))
        SelectAgencyByAbbreviation(agency.GetText(kAgencyAbbr).Str());
    else
        SelectAgencyByAbbreviation({});  // no agency: no charts of an earlier database stay listed
}

// Brings the agency box, the chart box and the agency name field in line with one abbreviation. An
// empty abbreviation empties the charts and the name.
void ManualUpdateManager::SelectAgencyByAbbreviation(const std::string& abbreviation)
{
    QComboBox* agencies = form_->ComboMUMarinerAgency;
    QComboBox* charts = form_->ComboMUMarinerSource;
    if (abbreviation.empty()) {
        form_->EditMUMarinerAgency->clear();
        charts->clear();
        return;
    }
    const int item = agencies->findText(QString::fromStdString(abbreviation), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) agencies->setCurrentIndex(item);
    // The code is read after the item has been set, so the charts listed are those of the agency
    // just chosen.
    const int64_t code = SelectedAgency(agencies);
    if (code < 0) return;
    FillChartList(static_cast<uint32_t>(code));
    if (charts->count() > 0) charts->setCurrentIndex(0);
    cRow agency(&agencies_);
    for (bool more = agency.First(); more; more = agency.Next())
        if (agency.GetText(kAgencyAbbr).Str() == abbreviation) {
            form_->EditMUMarinerAgency->setText(QString::fromStdString(agency.GetText(kAgencyName).Str()));
            break;
        }
}

// The box is cleared before the agency is sought, so false leaves it empty. Items carry the name
// alone; FindChartKey later finds the key by that name.
bool ManualUpdateManager::FillChartList(uint32_t code)
{
    QComboBox* box = form_->ComboMUMarinerSource;
    box->clear();
    cRow agency(&agencies_);
    if (!SeekAgency(agency, code)) return false;
    cRow chart(agency.GetTable(kAgencyCharts));
    for (bool more = chart.First(); more; more = chart.Next()) AddSorted(box, QString::fromStdString(chart.GetText(kChartName).Str()));
    return true;
}

// The order matters: the agency list is read from the table, and the chart list depends on the
// agency selected in it.
void ManualUpdateManager::ReloadNoticeDatabase()
{
    BuildAgencyTable();
    FillAgencyList();
    SelectAgency();
}

// The name must match exactly, case included, and the first match wins. The key is written only on
// success, so a caller's zeroed key stays zero otherwise.
bool ManualUpdateManager::FindChartKey(uint32_t code, const std::string& name, ce::GeoId* key)
{
    cRow agency(&agencies_);
    if (!SeekAgency(agency, code)) return false;
    cRow chart(agency.GetTable(kAgencyCharts));
    for (bool more = chart.First(); more; more = chart.Next())
        if (chart.GetText(kChartName).Str() == name) {
            *key = ce::fromGuid(chart.GetGuid(kChartKey));
            return true;
        }
    return false;
}

bool ManualUpdateManager::ShowChart(const ce::GeoId& key)
{
    // A null key is treated as a chart not found. A return of 0 from ShowDatasetInViews counts as
    // success.
    if (!IsNullKey(&key) &&
        charts_.ShowDatasetInViews(ViewKind::Main, form_->ComboMUMarinerDatabase->currentText().toStdString(), key) == 0)
        return true;
    ShowMessage(kNoChart);
    return false;
}

void ManualUpdateManager::ShowNoticeChart()
{
    const int64_t code = SelectedAgency(form_->ComboMUMarinerAgency);
    ce::GeoId key{};
    if (code >= 0 && FindChartKey(static_cast<uint32_t>(code), form_->ComboMUMarinerSource->currentText().toStdString(), &key)) {
        // ShowChart reports its own failure, so returning here keeps the message from appearing
        // twice.
        ShowChart(key);
        return;
    }
    ShowMessage(kNoChart);
}

// Resets what an earlier notice left behind and preselects database, agency and chart from the
// cell at the view's centre. Each choice decides what the next box holds, so they are made in that
// order; a value not found leaves the default, the first item.
bool ManualUpdateManager::PrepareNoticePage()
{
    agencies_.ClearRows();
    noticeText_.clear();
    agencyText_.clear();
    chartText_.clear();
    chartKey_ = {};
    // The cell at the main view's centre gives the defaults.
    std::optional<LegendCell> centre;
    for (const LegendCell& cell : charts_.LegendCells())
        if (cell.atCentre) {
            centre = cell;
            break;
        }
    FillNoticeDatabases();
    if (centre) {
        QComboBox* databases = form_->ComboMUMarinerDatabase;
        const int at = databases->findText(QString::fromStdString(centre->databaseName), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) {
            databases->setCurrentIndex(at);
            // FillNoticeDatabases built the table for item 0, so it is rebuilt for the database
            // now selected.
            BuildAgencyTable();
        }
    }
    FillAgencyList();
    if (centre) {
        QComboBox* agencies = form_->ComboMUMarinerAgency;
        // The code goes through the same unsigned 32-bit conversion as when the table was built;
        // otherwise a negative value would not match its item.
        const int at = agencies->findData(QVariant::fromValue<qlonglong>(static_cast<uint32_t>(centre->agency)));
        if (at >= 0) agencies->setCurrentIndex(at);
    }
    SelectAgency();
    if (centre) {
        // This has to follow SelectAgency, which refills the box and selects its first chart.
        QComboBox* charts = form_->ComboMUMarinerSource;
        const int at = charts->findText(QString::fromStdString(centre->dataSetName), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) charts->setCurrentIndex(at);
    }
    return true;
}

// Checks the page's entries, finds the chart's key, asks the user, brings the chart into view and
// then starts the new object. Each step that fails or is declined ends the method with the page
// unchanged.
void ManualUpdateManager::ContinueFromNotice()
{
    // Cleared first, so an early return leaves no key of an earlier notice.
    chartKey_ = {};
    noticeText_ = form_->EditMUMarinerNotice->text().toStdString();
    agencyText_ = form_->ComboMUMarinerAgency->currentText().toStdString();
    chartText_ = form_->ComboMUMarinerSource->currentText().toStdString();
    if (noticeText_.empty() || agencyText_.empty() || chartText_.empty()) {
        // The names of the empty fields are strung together: with notice and chart empty the text
        // ends in "Descriptor Chart ".
        std::string missing;
        if (noticeText_.empty()) missing += "Descriptor ";
        if (agencyText_.empty()) missing += "Agency ";
        if (chartText_.empty()) missing += "Chart ";
        ShowMessage("Please provide valid values for " + missing);
        return;
    }
    const int64_t code = SelectedAgency(form_->ComboMUMarinerAgency);
    const std::string databaseName = form_->ComboMUMarinerDatabase->currentText().toStdString();
    if (databaseName.empty()) return;
    // The history shows the database the object goes to.
    if (controls_.ComboMUDatabase != nullptr) {
        const int at = controls_.ComboMUDatabase->findText(QString::fromStdString(databaseName), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) controls_.ComboMUDatabase->setCurrentIndex(at);
        OnDatabaseSelect();
    }
    if (code < 0 || !FindChartKey(static_cast<uint32_t>(code), chartText_, &chartKey_)) {
        ShowMessage(kNoChart);
        return;
    }
    if (!AskYesNo("Do you want to add an object to the Chart '" + chartText_ + "'?")) return;
    // The chart is shown first unless it is the cell at the main view's centre already.
    bool atCentre = false;
    for (const LegendCell& cell : charts_.LegendCells())
        atCentre = atCentre || (cell.atCentre && cell.databaseName == databaseName && static_cast<uint32_t>(cell.agency) == code &&
                                cell.dataSetName == chartText_);
    if (!atCentre && !ShowChart(chartKey_)) return;
    // Set only after the user has agreed and the chart was at the centre or could be shown.
    targetDataSetKey_ = chartKey_;
    if (BeginNewObject(form_->Vertices)) {
        form_->BtnMUMetricsSave->setText("Continue");
        form_->RefreshMetrics();
        form_->ShowPage(static_cast<int>(MUPage::Metrics));
    }
}

}  // namespace korvan::manualupdates
