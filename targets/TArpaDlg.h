#pragma once
// The target window "Target": a small always-on-top tool window over the top left corner of
// the chart that shows the target in SelectedTarget: its kinematic data panel (normal, or
// enlarged after a click on it), its options (activation, CPA and bow-crossing graphics,
// rendezvous, colour marking, track save and clear) and one page below them: radar tracking
// data, AIS voyage data, AIS text messages, meteorological data or the own voyage data editor.
// Aids to navigation and base stations show their panel over the lower data rows.
//
// Created once at program start, hidden and shown many times. Other windows select a target by
// setting SelectedTarget and calling ShowTarget; the main window's timers call Update.

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "targets/MetHydroRows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QPainter;

namespace korvan::vcl {
class IKeyBoard;
class Panel;
class StringGrid;
struct GridDrawState;
}

namespace korvan::sentences {
struct Arpa_typ;
}

namespace korvan::core {
struct DerivedColours;
}

namespace korvan::targets {

// One row of the data panel: caption label, value and unit.
struct DataRow {
    QLabel* label = nullptr;
    QLabel* value = nullptr;
    QLabel* unit = nullptr;
};

// The data panel's rows, in the order of the row table.
enum DataRowId : int { kRowBrg, kRowDst, kRowLat, kRowLon, kRowAcc, kRowRaim, kRowCrs, kRowSog, kRowCpa, kRowTcpa,
                       kRowHdg, kRowRot, kRowBcr, kRowBct, kRowCount };

class TArpaDlg : public QWidget {
    Q_OBJECT
public:
    // The client width as built; a language whose captions need more widens the window.
    static constexpr int kClientWidth = 281;
    static constexpr int kDesignHeight = 623;
    static constexpr int kPageTop = 254;
    static constexpr int kPageHeight = 230;

    explicit TArpaDlg(QWidget* parent = nullptr);
    ~TArpaDlg() override;

    // Shows SelectedTarget: the options that depend on the selection, the window, then Update.
    void ShowTarget();
    void ShowName(const sentences::Arpa_typ& t);  // edArpaId and its hint
    // The full refresh from the target table.
    void Update();
    // Copies the texts and visibilities of Panel1 to Panel1X.
    void SyncEnlargedPanel();

    // Identification line.
    QLabel* txId = nullptr;
    QLabel* txArpaId = nullptr;
    QLineEdit* edArpaId = nullptr;
    // Data panels and the status line (Panel1 only).
    vcl::Panel* Panel1 = nullptr;
    vcl::Panel* Panel1X = nullptr;
    std::array<DataRow, kRowCount> rows{};
    std::array<DataRow, kRowCount> rowsX{};
    QLabel* txStatus = nullptr;
    // Buttons.
    QWidget* pnCtrls = nullptr;
    QWidget* gbTrack = nullptr;
    QCheckBox* ckCPA = nullptr;
    QCheckBox* ckBCR = nullptr;
    QCheckBox* ckRDV = nullptr;
    std::array<vcl::Panel*, 6> colourPanels{};  // pnRed, pnBlue, pnGreen, pnYellow, pnMagenta, pnBlack
    QPushButton* btnSave = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnNextAssociated = nullptr;
    QPushButton* btnOwn = nullptr;
    QCheckBox* ckActive = nullptr;
    QPushButton* btnMess = nullptr;
    QPushButton* btnNextPage = nullptr;
    QPushButton* btnAis = nullptr;
    QPushButton* btnOK = nullptr;
    // Pages.
    vcl::Panel* pnRadar = nullptr;
    QLabel* pnStatusRadar = nullptr;
    QLabel* pnTypeRadar = nullptr;
    QLabel* pnAlertRadar = nullptr;
    QLabel* pnAcqRadar = nullptr;
    QLabel* pnMmsiRadar = nullptr;
    vcl::Panel* pnAis = nullptr;
    QLabel* pnCall = nullptr;
    QLabel* pnImo = nullptr;
    QLabel* lbDte = nullptr;
    QLabel* pnDte = nullptr;
    QLabel* pnMmsi = nullptr;
    QLabel* pnType = nullptr;
    QLabel* pnDest = nullptr;
    QLabel* pnEta = nullptr;
    QLabel* pnCargo = nullptr;
    QLabel* pnSize = nullptr;
    vcl::Panel* pnAtoN = nullptr;
    QLabel* txMmsiAtoN = nullptr;
    QLabel* lbSizeAtoN = nullptr;
    QLabel* txSizeAtoN = nullptr;
    QLabel* lbHealthAtoN = nullptr;
    QLabel* txHealthAtoN = nullptr;
    QLabel* lbPosSrcAtoN = nullptr;
    QLabel* txPosSrcAtoN = nullptr;
    QLabel* lbStatusAtoN = nullptr;
    QLabel* txStatusAtoN = nullptr;
    QLabel* lbStatusAtoN2 = nullptr;
    QLabel* txStatusAtoN2 = nullptr;
    QLabel* lbTypeAtoN = nullptr;
    QLabel* txTypeAtoN = nullptr;
    vcl::Panel* pnMess = nullptr;
    QComboBox* cmbMess = nullptr;
    QLabel* lbMess = nullptr;
    QPlainTextEdit* memoTxt = nullptr;
    QCheckBox* ckMessRead = nullptr;
    QCheckBox* ckMessKeep = nullptr;
    QPushButton* btnMessDel = nullptr;
    QPushButton* btnMessDelAll = nullptr;
    QPushButton* btnMessSelMMSI = nullptr;
    vcl::Panel* pnMeto = nullptr;
    vcl::StringGrid* gdAtoN = nullptr;
    vcl::Panel* pnOwn = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbStatus = nullptr;
    QComboBox* cmbDest = nullptr;
    QLineEdit* edEta = nullptr;
    QComboBox* cmbCargo = nullptr;
    QLineEdit* edDraught = nullptr;
    QLineEdit* edPersons = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSet = nullptr;
    // The on-screen keyboard below the editor's page, reached only at the full height.
    vcl::IKeyBoard* iKeyBoard1 = nullptr;

    // Event handlers.
    void FormShow(QObject* Sender);
    void FormHide(QObject* Sender);
    void edArpaIdChange(QObject* Sender);
    void ckActiveClick(QObject* Sender);
    void ckRDVClick(QObject* Sender);
    void SaveClick(QObject* Sender);
    void DeleteClick(QObject* Sender);
    // Colour panels: the selected target's marking colour, 1 red, 2 blue, 3 green, 4 yellow,
    // 5 magenta, 6 black.
    void pnRedClick(QObject* Sender);
    void pnBlueClick(QObject* Sender);
    void pnGreenClick(QObject* Sender);
    void pnYellowClick(QObject* Sender);
    void pnMagentaClick(QObject* Sender);
    void pnBlackClick(QObject* Sender);
    void btnNextAssociatedClick(QObject* Sender);
    void btnNextPageClick(QObject* Sender);
    void btnAisClick(QObject* Sender);
    void btnOKClick(QObject* Sender);
    void Panel1Click(QObject* Sender);
    void Panel1XClick(QObject* Sender);
    // The AIS text messages page.
    void btnMessClick(QObject* Sender);
    void cmbMessChange(QObject* Sender);
    void CloseMessagePage();
    void ckMessReadClick(QObject* Sender);
    void ckMessKeepClick(QObject* Sender);
    void btnMessDelClick(QObject* Sender);
    void btnMessDelAllClick(QObject* Sender);
    void btnMessSelMMSIClick(QObject* Sender);
    // The own voyage data editor: "Change" opens it, "Set" sends the voyage data to the
    // transponder, "Cancel" closes it. Field changes are marked in the attention colour.
    void btnOwnClick(QObject* Sender);
    void btnSetClick(QObject* Sender);
    void btnCancelClick(QObject* Sender);
    void cmbTypeChange(QObject* Sender);
    void cmbStatusChange(QObject* Sender);
    void cmbDestChange(QObject* Sender);
    void edEtaChange(QObject* Sender);
    void cmbCargoChange(QObject* Sender);
    // Entering a field of the editor makes it the on-screen keyboard's typing target.
    void cmbDestEnter(QObject* Sender);
    void edEtaEnter(QObject* Sender);
    void edDraughtEnter(QObject* Sender);
    void edPersonsEnter(QObject* Sender);
    // After a key of the on-screen keyboard: a destination caret at its start moves to the end.
    void iKeyBoard1MouseUp(QObject* Sender);
    // Draught above 25.5 m and persons above 8191 are corrected while typing.
    void edDraughtChange(QObject* Sender);
    void edPersonsChange(QObject* Sender);
    // The meteorological and hydrographic page of SelectedTarget.
    void ShowMetPage();
    // The date cell of a report older than 6 hours is drawn in the attention colour.
    void gdAtoNDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    // The shown met report is more than 6 hours old by the UTC day and hour the sentence input
    // keeps (the PC clock's while no sentence has given a date).
    bool MetReportOld() const;
    // The destinations sent last, most recent first (the settings block's ten remembered texts).
    static std::vector<std::string> RecentDestinations();

    bool EditingOwnData() const { return FEditingOwnData; }
    int CollapsedHeight() const { return FCollapsedHeight; }
    int PageHeight() const { return FPageHeight; }
    int FullHeight() const { return FFullHeight; }
    // The client width now: kClientWidth, or more while a caption of the button rows needs it.
    int ClientWidth() const { return clientWidth_; }
    // The page in front of the page area (null when none is shown).
    QWidget* FrontPage() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The colour panels take the six sample colours of the colour scheme (also at each change).
    void MarkingColours(const core::DerivedColours& colours);
    int colourListener_ = -1;
    void BuildForm();
    void BuildDataPanel(vcl::Panel* panel, std::array<DataRow, kRowCount>& rowSet, bool enlarged);
    void BuildButtons();
    void BuildPages();
    void BindEvents();
    void SetClientHeight(int height);
    // The two button rows laid out from their captions: each control as built, widened where its
    // caption in the control's own font would be cut, the controls after it moved along; the
    // window (and its full-width panels) widens only when a row no longer fits.
    void FitButtonRows();
    void SetClientWidth(int width);
    void BringPageToFront(QWidget* page);
    // Pages of the target shown (Part of Update).
    void FillDataRows(sentences::Arpa_typ& t);
    void FillOptions(const sentences::Arpa_typ& t);
    void FillAtoNPanel(const sentences::Arpa_typ& t);
    void FillRadarPage(const sentences::Arpa_typ& t);
    void FillAisPage(sentences::Arpa_typ& p, const sentences::Arpa_typ& selected, bool pIsSelected);
    bool AssociatedButNotDisplayed(const sentences::Arpa_typ& t) const;
    bool MetPageOffered(const sentences::Arpa_typ& t) const;
    int32_t SelectedMessageId() const;
    void BuildOwnDataPage();
    void OwnFieldChanged(QWidget* field);
    void SetMarkingColour(uint8_t colour);
    void SetOwnFieldColour(QWidget* field, bool attention);

    bool FEditingOwnData = false;
    bool FSettingActive = false;
    bool FInInfoSwitch = false;
    bool FFillingTarget = false;
    bool FFillingMessage = false;
    bool FFillingOwnData = false;  // the editor fills its fields: no change marks
    int32_t FTypeIndex = 22;
    int32_t FStatusIndex = 0;
    int32_t FCargoIndex = 0;
    int FCollapsedHeight = kDesignHeight - 371;
    int FPageHeight = kDesignHeight - 139;
    int FFullHeight = kDesignHeight;
    int clientHeight_ = kDesignHeight - 371;
    int clientWidth_ = kClientWidth;
    MetRecord metRecord_{};
};

// The window the program created, or null.
TArpaDlg* ArpaDlg();
// Selects a target: SelectedTarget becomes `slot` and the target window shows it.
void SelectAndShowTarget(int32_t slot);

}  // namespace korvan::targets
