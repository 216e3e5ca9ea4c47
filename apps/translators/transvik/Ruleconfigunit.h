#pragma once
// Transvik's rule editor "Transvik Rules": on the left what arrives on the received groups
// (one row per group, source, talker and sentence, with the latest sentence and the outputs it
// went to), on the right the forwarding rules, which the operator adds from what is seen,
// edits, orders, deletes, imports and exports, and saves to Transvik.ini. The editor works on
// the live rule list: a change forwards from the next sentence on.

#include <QWidget>

#include <array>
#include <vector>

#include "apps/translators/transvik/Configmanager.h"
#include "apps/translators/transvik/Mainwinunit.h"
#include "apps/translators/transvik/Nmeamanager.h"
#include "platform/vcl/StringGrid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace korvan::transvik {

class TRuleConfigWin : public QWidget {
public:
    TRuleConfigWin(nmea_manager& manager, config_manager& config, TMainWin& mainWin, QWidget* parent = nullptr);

    QLabel* PanelBottom;
    vcl::StringGrid* sgScan;
    vcl::StringGrid* sgRules;
    QStackedWidget* PageControlRules;
    QWidget* TabSheetRulesMain;
    QWidget* TabSheetAddRule;
    QPushButton *ButtonAddRule, *ButtonDelRule, *ButtonEditRule, *ButtonRuleUp, *ButtonRuleDown;
    QPushButton *ButtonRuleImport, *ButtonRuleExport, *ButtonSaveRules;
    QCheckBox *chkRuleGrp, *chkRuleTlk, *chkRuleStc, *chkRuleSrc, *chkRuleDst;
    QComboBox *cbRuleGrp, *cbRuleTlk, *cbRuleStc, *cbRulePort;
    QLineEdit *EditRuleSrc, *EditRuleDst;
    QPushButton *ButtonRuleSave, *ButtonRuleCancel;

    std::vector<nmea_message_out> ScanList;
    int EditIndex = -1;
    bool RulesChanged = false;
    int ScanSortColumn = 0;
    bool ScanSortDescending = false;
    std::array<QColor, 10> ScanColours;

    void FormShow();
    void FormHide();
    // False when the window must stay open.
    bool FormCloseQuery(bool terminating);
    void RefreshScanGrid();
    void RefreshRulesGrid();
    void SizeScanColumns();
    void FillRuleChoices();
    void PrepareAddRule();
    void PrepareEditRule();
    void ValidateRuleFields();
    void SortByColumn(int column);  // a click on the scan grid's header

    void ButtonAddRuleClick();
    void ButtonEditRuleClick();
    void ButtonRuleSaveClick();
    void ButtonRuleCancelClick();
    void ButtonRuleUpClick();
    void ButtonRuleDownClick();
    void ButtonDelRuleClick();
    void ButtonSaveRulesClick();
    void ButtonRuleImportClick();
    void ButtonRuleExportClick();
    void MirrorStatus(const std::string& panelText);
    void TabSheetRulesMainShow();  // the page control at the main page's height
    void TabSheetAddRuleShow();    // the page control at the add/edit page's height
    void sgRulesMouseUp();         // "Edit.." follows the selection
    void sgScanMouseDown(int x, int y);  // a click on the header sorts
    void sgScanDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    void RuleValueChange();        // any change on the add/edit page

    // The rules grid's selection, rows t..b (1-based grid rows); SelectRows sets it.
    void SelectedRows(int& t, int& b) const;
    void SelectRows(int t, int b);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildForm();
    void BindEvents();
    void ShowMainPage();
    void UpdateEditCommand();

    nmea_manager& Manager;
    config_manager& Config;
    TMainWin& MainWin;
};

}  // namespace korvan::transvik
