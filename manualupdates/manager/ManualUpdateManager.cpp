/*
 * Runs the frame of the update form: attaching controls, showing the form, listing databases,
 * rebuilding the history and returning to the initial page after a change. Control mostly funnels
 * through OnDatabaseSelect, which rebuilds the history tree for the name in the database box. The
 * object acted on is held in two keys, one from the inspector or a highlight and one from the
 * history; the first wins while it is not null. Handlers return early while the charts or the
 * controls they need are absent, so AttachControls has to come before OnShow for anything to
 * appear.
 */
#include "manualupdates/manager/ManualUpdateManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/forms/Unitmumessage.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"
#include "core/table/cRegistry.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Com.h"
#include "platform/win/Paths.h"
#include "platform/win/RegistryStore.h"

namespace korvan::manualupdates {

namespace {

constexpr const char* kCaption = "Manual Update";

// The text "KeyPath" of the chart engine's key below "SOFTWARE\C-Map"; empty when absent or not
// a text.
std::string EngineKeyPath()
{
    core::cRegistry engine(win::HKEY_LOCAL_MACHINE);
    return engine.ReadString("CM93v3\\Enum", "KeyPath", "").c_str();
}

}  // namespace

bool IsNullKey(const ce::GeoId* key)
{
    // A missing pointer counts as a null key, so optional keys can be passed without a check of
    // their own.
    if (key == nullptr) return true;
    const ce::GeoId none{};
    return std::memcmp(key, &none, sizeof none) == 0;
}

std::string KeyText(const ce::GeoId& key) { return win::GuidToString(ce::toGuid(key)); }

ManualUpdateManager::ManualUpdateManager(ChartsForManualUpdates& charts, TFormMU* form)
    : charts_(charts), form_(form), catalogue_(std::make_unique<cHtmlParser>())
{
}

ManualUpdateManager::~ManualUpdateManager()
{
    edited_.Clear();
    history_.clear();
    // Gives up this object's share only; the dictionary lives on while another holder keeps it.
    dictionary_.reset();
}

bool ManualUpdateManager::LoadCatalogue()
{
    if (!catalogue_) return false;
    const std::filesystem::path ownFile = win::ProgramFolder() / kCatalogueFile;
    // The program folder's file wins; the engine's is tried only when this one does not load.
    if (catalogue_->LoadFile(ownFile)) return true;
    // The chart engine's installation folder (KeyPath ends in its separator).
    const std::filesystem::path engineFile = win::ResolveNoCase(EngineKeyPath(), kEngineCatalogueFile);
    if (catalogue_->LoadFile(engineFile)) return true;
    // The file named is the one that was there to read, when only the program's was.
    std::error_code ec;
    // Own file present but unreadable and engine file absent: the message names the own file. With
    // both present or both absent it names the engine's path. The error_code overloads return
    // false on a file system error instead of throwing.
    const bool onlyOwn = std::filesystem::exists(ownFile, ec) && !std::filesystem::exists(engineFile, ec);
    ShowMessage("Error: Couldn't read " + (onlyOwn ? ownFile : engineFile).string());
    return false;
}

void ManualUpdateManager::RenewDictionary()
{
    // Dropped before the lookup, so a database without a layer leaves no dictionary, not the one
    // of the database chosen earlier. PrepareAddPage relies on this to refuse the page.
    dictionary_.reset();
    const std::shared_ptr<ce::IManualUpdate> layer = GetManualUpdate(DatabaseName());
    if (layer) dictionary_ = layer->dictionary();
}

void ManualUpdateManager::AttachControls(const ManualUpdateControls& c)
{
    // A control given as none keeps the one held before.
    auto keep = [](auto*& held, auto* given) {
        if (given != nullptr) held = given;
    };
    keep(controls_.ComboMUDatabase, c.ComboMUDatabase);
    keep(controls_.TreeUpdateHistory, c.TreeUpdateHistory);
    keep(controls_.MemoMUHistory, c.MemoMUHistory);
    keep(controls_.BtnMUHighlight, c.BtnMUHighlight);
    keep(controls_.BtnMUReject, c.BtnMUReject);
    keep(controls_.ListMUAttributes, c.ListMUAttributes);
    keep(controls_.EditMUAttrValue, c.EditMUAttrValue);
    keep(controls_.ComboMUAttrValue, c.ComboMUAttrValue);
    keep(controls_.TreeComplexAttributes, c.TreeComplexAttributes);
    keep(controls_.ComboMUAttrComplex, c.ComboMUAttrComplex);
    keep(controls_.BtnMUAttrComplexDel, c.BtnMUAttrComplexDel);
    keep(controls_.ListMultiAttrAvailable, c.ListMultiAttrAvailable);
    keep(controls_.ListMultiAttrSelected, c.ListMultiAttrSelected);
    keep(controls_.TreeObjectTypes, c.TreeObjectTypes);
    keep(controls_.RadioMUAddPoint, c.RadioMUAddPoint);
    keep(controls_.RadioMUAddLine, c.RadioMUAddLine);
    keep(controls_.RadioMUAddArea, c.RadioMUAddArea);
    keep(controls_.BtnMUAddOk, c.BtnMUAddOk);
    keep(controls_.EditMUAddFind, c.EditMUAddFind);
    // The result is ignored: the controls stay attached even when no catalogue could be read.
    LoadCatalogue();
}

void ManualUpdateManager::SetObjectButtons(bool enabled)
{
    if (form_ == nullptr) return;
    for (QPushButton* button : {form_->BtnMUAttributesEdit, form_->BtnMUMetricsEdit, form_->BtnMUDeleteObject, form_->BtnMUShowHideObject})
        button->setEnabled(enabled);
}

void ManualUpdateManager::SetHideMode(bool hide)
{
    // Kept even without a form; the caption follows the flag, true giving "Hide".
    hideMode_ = hide;
    if (form_ != nullptr) form_->BtnMUShowHideObject->setText(hide ? "Hide" : "Show");
}

void ManualUpdateManager::OnShow()
{
    if (controls_.ComboMUDatabase == nullptr || !charts_.Ready()) return;
    // Buttons, mode and title are reset before the history is rebuilt, so that any state set
    // during the rebuild is not overwritten.
    if (controls_.BtnMUHighlight != nullptr) controls_.BtnMUHighlight->setEnabled(false);
    if (controls_.BtnMUReject != nullptr) controls_.BtnMUReject->setEnabled(false);
    if (form_ != nullptr) {
        SetObjectButtons(false);
        SetHideMode(true);
        form_->setWindowTitle(QString::fromStdString(form_->BaseCaption));
    }
    FillDatabaseList(controls_.ComboMUDatabase);
    // Called directly, so the history is built whether or not filling the box raises a selection
    // event.
    OnDatabaseSelect();
}

int ManualUpdateManager::FillDatabaseList(QComboBox* box)
{
    if (box == nullptr || !charts_.Ready()) return 1;
    box->clear();
    std::vector<std::string> names;
    // Unnamed databases are left out because an empty name means "nothing chosen" to DatabaseName
    // and OnDatabaseSelect.
    for (const std::string& name : charts_.OpenDatabaseNames())
        if (!name.empty()) names.push_back(name);
    // The order is by character code, so "Zone" comes before "alpha".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) box->addItem(QString::fromStdString(name));
    if (box->count() > 0) box->setCurrentIndex(0);
    return 0;
}

std::string ManualUpdateManager::DatabaseName() const
{
    return controls_.ComboMUDatabase != nullptr ? controls_.ComboMUDatabase->currentText().toStdString() : std::string();
}

std::shared_ptr<ce::IManualUpdate> ManualUpdateManager::GetManualUpdate(const std::string& databaseName) const
{
    // Null has three causes: charts not ready, no database of that name, or a database without a
    // manual-update layer.
    if (!charts_.Ready()) return nullptr;
    const std::shared_ptr<ce::Database> database = charts_.Database(databaseName);
    return database ? database->manualUpdate() : nullptr;
}

void ManualUpdateManager::OnDatabaseSelect()
{
    if (!charts_.Ready() || controls_.ComboMUDatabase == nullptr || controls_.TreeUpdateHistory == nullptr) return;
    const std::string name = DatabaseName();
    if (name.empty()) return;
    // Painting is held back while the nodes are replaced, so the tree is redrawn once at the end.
    controls_.TreeUpdateHistory->setUpdatesEnabled(false);
    BuildHistory(controls_.TreeUpdateHistory, name);
    controls_.TreeUpdateHistory->setUpdatesEnabled(true);
}

void ManualUpdateManager::OnHistoryChange()
{
    if (!charts_.Ready() || controls_.ComboMUDatabase == nullptr || controls_.TreeUpdateHistory == nullptr ||
        controls_.MemoMUHistory == nullptr)
        return;
    controls_.MemoMUHistory->setUpdatesEnabled(false);
    ShowSelectionDetails();
    controls_.MemoMUHistory->setUpdatesEnabled(true);
    charts_.HighlightObjectInViews(ViewKind::Main, {}, false);
    // From here CurrentObjectKey falls back to the history key, so a new history selection
    // overrides an earlier pick in the chart.
    inspectorKey_ = {};
}

void ManualUpdateManager::OnHighlight()
{
    if (!charts_.Ready()) return;
    const ce::GeoId key = historyUpdateFlag_ ? historyUpdateKey_ : selectedHistoryKey_;
    // The highlighted object also becomes the one CurrentObjectKey returns, until the next history
    // selection clears it.
    inspectorKey_ = key;
    charts_.HighlightObjectInViews(ViewKind::Main, KeyText(key), true);
}

void ManualUpdateManager::ClearHighlights() { charts_.HighlightObjectInViews(ViewKind::All, {}, false); }

void ManualUpdateManager::ReturnToInitialPage()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    OnDatabaseSelect();
    form_->ShowPage(static_cast<int>(MUPage::Initial));
}

void ManualUpdateManager::FinishChange(const ce::GeoId& key)
{
    ClearHighlights();
    // Read before the inspector key is cleared and the history rebuilt. With inspector key A,
    // history key B and a null `key`, A is selected again; read later, A would be lost.
    const ce::GeoId current = CurrentObjectKey();
    inspectorKey_ = {};
    charts_.RedrawAllViews();
    OnDatabaseSelect();
    SelectHistoryNode(IsNullKey(&key) ? &current : &key);
}

void ManualUpdateManager::FinishCommit(const ce::GeoId& key)
{
    // The history is rebuilt before the node is selected, since the committed update's node can
    // only be found in the new tree.
    OnDatabaseSelect();
    if (form_ != nullptr) form_->ShowPage(static_cast<int>(MUPage::Initial));
    ClearHighlights();
    SelectHistoryNode(&key);
    charts_.RedrawAllViews();
}

void ManualUpdateManager::CancelAndReturn()
{
    if (!charts_.Ready() || form_ == nullptr) return;
    // The Add page's cancel goes through ReturnToInitialPage instead, because an edit is begun
    // only once that page is continued.
    CancelEdit();
    OnDatabaseSelect();
    form_->ShowPage(static_cast<int>(MUPage::Initial));
}

ce::GeoId ManualUpdateManager::CurrentObjectKey() const { return IsNullKey(&inspectorKey_) ? historyUpdateKey_ : inspectorKey_; }

void ManualUpdateManager::AddDetailLine(const std::string* text)
{
    if (controls_.MemoMUHistory == nullptr) return;
    // Null and empty differ: null clears the memo, an empty text appends a blank line.
    if (text == nullptr) controls_.MemoMUHistory->clear();
    else controls_.MemoMUHistory->appendPlainText(QString::fromStdString(*text));
}

void ManualUpdateManager::ShowMessage(const std::string& text)
{
    TFormMUMessage* panel = FormMUMessage();
    if (panel == nullptr || form_ == nullptr) {
        vcl::ShowMessageBox(text, kCaption, vcl::MB_OK);
        return;
    }
    // The former state is restored rather than simply enabling the panel, so a history that was
    // already off stays off after the message.
    const bool wasEnabled = form_->HistoryEnabled();
    form_->EnableHistory(false);
    panel->Ask(text, MessageButtonSet::Ok, form_->PageAreaRect(), form_);
    form_->EnableHistory(wasEnabled);
}

bool ManualUpdateManager::AskYesNo(const std::string& text)
{
    TFormMUMessage* panel = FormMUMessage();
    // Only an explicit Yes counts; every other result of the box is taken as No.
    if (panel == nullptr || form_ == nullptr) return vcl::ShowMessageBox(text, kCaption, vcl::MB_YESNO | vcl::MB_ICONQUESTION) == vcl::IDYES;
    const bool wasEnabled = form_->HistoryEnabled();
    form_->EnableHistory(false);
    const int answer = panel->Ask(text, MessageButtonSet::YesNo, form_->PageAreaRect(), form_);
    form_->EnableHistory(wasEnabled);
    return answer == kMessageYes;
}

}  // namespace korvan::manualupdates
