#pragma once
// The object list window "Select by name/id": the stored routes, past tracks or lines of one
// kind, sorted or searched (routes also by their text tags), and with the route library
// enabled a second tab with the library's routes. Select loads the chosen route into the active
// route (Retour reversed), OK confirms it and closes the window; Import brings an RTZ route
// into the store. The store and its drawing are TDbObj's; this is its window.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "objects/list/RouteList.h"
#include "objects/windows/ObjectListWindowNeeds.h"

namespace korvan::routefiles {
class TRecentTagDlg;
}

namespace korvan::objects {

class TDbObj;

class TDbObjWindow : public QDialog, public ObjectListOpener {
public:
    TDbObjWindow(TDbObj& store, MainWindowForObjectList& mainWindow, QWidget* parent = nullptr);
    ~TDbObjWindow() override;

    // ObjectListKind, set by the main window's tools before the window shows.
    int ObjectListKind = kListNothing;
    void ShowObjectList(int listKind) override;

    // ---- operations
    void FillObjectList();
    // After a scale step: the list, shown sorted with at least one object, is collected again
    // (the routes' distances from the new chart centre) and sorted.
    void ResortList();
    // The Export button's own caption (the language file's), shown while the store tab is.
    void SetExportCaption(const std::string& caption);
    // The captions beside the sort choice: the age's ("modified") and the distances' ("map center").
    void SetSortCaptions(std::string modified, std::string mapCenter);
    const std::string& ExportCaption() const { return exportCaption_; }
    void UpdateSearchControls();
    void UpdateListSize();
    void UpdateTagControls();
    void AddSearchTag(const std::string& tag);
    void RemoveSearchTag(const std::string& tag);
    void RememberSearchTags();
    // True when the key is one of the window's short cuts (Up, Down, Right; with the keypad
    // 1, 3 and Home); `fromApplication` only reports it.
    bool IsShortCut(int key, bool fromApplication = false);

    // ---- event handlers
    void FormShow();
    void FormHide();
    void TabControlMainChange();
    void rbSortClick();
    void rbSearchClick();
    void cmbSortSelect();
    void cmbSearchSelect();
    void edTxtChange();
    void sbBigListClick();
    void cbTagClick(QCheckBox* sender);
    // "Recent" and "Tags": with more recent tags than the nine boxes, the recent-tag window
    // opens beside the list with the search text's tags checked.
    void lbTagsClick();
    void lbListObjSelectItem();
    // Every key is operator activity; one that switched the monitor back, or Enter (OK), is
    // used up: true.
    bool lbListObjKeyDown(int key);
    void btnSelectClick(bool retour = false);
    void btnRetourClick();
    void btnImportClick();
    // Reads an RTZ file or package into the route in the editor and stores it, as the Import
    // button does for one (the operator's answers and the reports through the message boxes);
    // true when the stored route is the route in the editor now.
    bool ImportRtzFile(const std::filesystem::path& file);
    // After a route was imported: the route tool buttons released, the route taken as a chosen
    // route is, and the window hidden.
    void AfterImport();
    void PointerToTheButtons();
    void btnExportClick();
    void btnOKClick();

    // ---- state
    bool listIsLibrary = false;
    bool refillPending = false;
    int sortMode = kSortName;
    int lastSelIndex = -1;
    int lastSelCount = 0;
    std::vector<Rselect_typ> routeList;
    bool keypadEnabled = false;  // "enable_keypad" is 1

    // ---- components
    QTabBar* TabControlMain;
    QWidget* PanelMain;
    QToolButton* sbBigList;
    QRadioButton* rbSort;
    QRadioButton* rbSearch;
    QComboBox* cmbSort;
    QComboBox* cmbSearch;
    QLineEdit* edTxt;
    QLabel* txTxt;
    QWidget* pnTags;
    QLabel* lbTags;
    QLabel* lbTags2;
    std::array<QCheckBox*, 9> cbTag{};
    QTreeWidget* lbListObj;
    // The recent-tag window the tag labels open (made on first use).
    routefiles::TRecentTagDlg* RecentTagDlg() const { return recentTags_.get(); }
    QPushButton* btnSelect;
    QPushButton* btnRetour;
    QPushButton* btnImport;
    QPushButton* btnExport;
    QPushButton* btnOK;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Sort" and "Search" as wide as their captions need (at least as built), the lists of
    // sort keys and search kinds and the search text beside them.
    void FitSortChoices();
    void BindEvents();
    void CollectEntries();
    void ListObjectsOfKind(int16_t kind);
    RouteSearch CurrentSearch() const;
    bool TagSearch() const;
    int SelectedRow() const;
    void SelectRow(int row);

    class RecentTagTargets;

    TDbObj& store_;
    MainWindowForObjectList& main_;
    std::unique_ptr<RecentTagTargets> recentTargets_;
    std::unique_ptr<routefiles::TRecentTagDlg> recentTags_;
    std::string exportCaption_ = "Export";
    std::string modifiedText_ = "modified";
    std::string mapCenterText_ = "map center";
    int columns_ = 0;
};

}  // namespace korvan::objects
