// The target window's pages: radar tracking data, AIS voyage data, the aid-to-navigation
// panel and the AIS text messages page.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>
#include <cstdio>

#include "platform/vcl/FormFont.h"
#include "platform/vcl/Panel.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/AisMessageManager.h"
#include "targets/FormControls.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "targets/TargetTexts.h"

namespace korvan::targets {

using sentences::Arpa_typ;
using sentences::TargetTable;

namespace {

// A caption label and a read-only value panel on a page, one line of `lineHeight` pixels.
QLabel* PageRow(QWidget* page, const char* caption, const char* valueName, int line, int valueWidth = 150,
                int lineHeight = 26) {
    auto* label = new QLabel(caption, page);
    label->setGeometry(6, 6 + line * lineHeight, 100, 24);
    auto* value = new QLabel(page);
    value->setObjectName(valueName);
    value->setGeometry(108, 6 + line * lineHeight, valueWidth, 24);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    return value;
}

// All pages share one rectangle below the data panel and start hidden, so what the user sees
// depends on which page is brought to the front.
vcl::Panel* Page(QWidget* parent, const char* name) {
    auto* page = new vcl::Panel(parent);
    page->setObjectName(name);
    page->setGeometry(0, TArpaDlg::kPageTop, TArpaDlg::kClientWidth, TArpaDlg::kPageHeight);
    page->SetBevelOuter(vcl::Bevel::Raised);
    page->hide();
    return page;
}

// "ddddd hh:nn:ss" of a day number: the system's short date and the time.
QString MessageTime(double days) {
    // Adding 0.5 rounds to the nearest millisecond; plain truncation could turn a full second into
    // the one before. For example, 1.25 days are 108000000 ms, 30 hours after the start of the
    // count, so the time shown is 06:00:00. The rounding holds for values from zero up.
    const qint64 ms = static_cast<qint64>(days * 86400000.0 + 0.5);
    // Counted in UTC, so no local time shift or summer time enters the result.
    const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(ms);
    return QLocale().toString(at.date(), QLocale::ShortFormat) + at.toString(" hh:mm:ss");
}

}  // namespace

// Creates the pages and the aid-to-navigation panel, with the texts left for the Fill methods.
// pnMeto and pnOwn are made before BuildOwnDataPage, which places its controls on them.
void TArpaDlg::BuildPages() {
    pnRadar = Page(this, "pnRadar");
    pnStatusRadar = PageRow(pnRadar, "Status:", "pnStatusRadar", 0);
    pnTypeRadar = PageRow(pnRadar, "Target Type:", "pnTypeRadar", 1);
    pnAlertRadar = PageRow(pnRadar, "Alert state:", "pnAlertRadar", 2);
    pnAcqRadar = PageRow(pnRadar, "Acq. type:", "pnAcqRadar", 3);
    pnMmsiRadar = PageRow(pnRadar, "MMSI:", "pnMmsiRadar", 4);

    pnAis = Page(this, "pnAis");
    pnCall = PageRow(pnAis, "CALLSIGN:", "pnCall", 0);
    // Narrower than the other values: it ends at 108 + 90 = 198, which leaves room on the same
    // line for the DTE caption at 202. The 32 used there is this row's top, 6 + 26.
    pnImo = PageRow(pnAis, "IMO:", "pnImo", 1, 90);
    lbDte = Place(new QLabel("DTE", pnAis), "lbDte", 202, 32, 30, 24);
    pnDte = Place(new QLabel(pnAis), "pnDte", 232, 32, 40, 24);
    pnDte->setFrameShape(QFrame::Panel);
    pnDte->setFrameShadow(QFrame::Sunken);
    pnMmsi = PageRow(pnAis, "MMSI:", "pnMmsi", 2);
    pnType = PageRow(pnAis, "Type:", "pnType", 3, 166);
    pnDest = PageRow(pnAis, "Destination:", "pnDest", 4, 166);
    pnEta = PageRow(pnAis, "ETA:", "pnEta", 5);
    pnCargo = PageRow(pnAis, "Hzd.cargo:", "pnCargo", 6, 166);
    pnSize = PageRow(pnAis, "Ship size:", "pnSize", 7, 166);

    // The aid-to-navigation panel covers the data panel from the course row down.
    pnAtoN = new vcl::Panel(this);
    pnAtoN->setObjectName("pnAtoN");
    // Ends at 94 + 109 = 203, above the page area that starts at 254, so this panel and a page can
    // be seen together.
    pnAtoN->setGeometry(7, 94, 270, 109);
    pnAtoN->SetBevelOuter(vcl::Bevel::Raised);
    pnAtoN->hide();
    // Returns the value label and hands the caption back through the reference, because
    // FillAtoNPanel hides most captions and rewords some of them.
    const auto atonRow = [this](const char* caption, const char* name, int x, int y, int width, QLabel*& label) {
        label = new QLabel(caption, pnAtoN);
        label->setGeometry(x, y, 60, 20);
        auto* value = new QLabel(pnAtoN);
        value->setObjectName(name);
        value->setGeometry(x + 60, y, width, 20);
        return value;
    };
    // Not kept in a member: the MMSI caption stays visible for base stations too and its text does
    // not change.
    QLabel* lbMmsi = nullptr;
    txMmsiAtoN = atonRow("Mmsi:", "txMmsiAtoN", 4, 2, 100, lbMmsi);
    txSizeAtoN = atonRow("Size:", "txSizeAtoN", 4, 22, 200, lbSizeAtoN);
    txHealthAtoN = atonRow("Health:", "txHealthAtoN", 4, 42, 80, lbHealthAtoN);
    txPosSrcAtoN = atonRow("SRC:", "txPosSrcAtoN", 146, 42, 60, lbPosSrcAtoN);
    txStatusAtoN = atonRow("Racon:", "txStatusAtoN", 4, 62, 80, lbStatusAtoN);
    txStatusAtoN2 = atonRow("Light:", "txStatusAtoN2", 146, 62, 60, lbStatusAtoN2);
    txTypeAtoN = atonRow("Type:", "txTypeAtoN", 4, 84, 200, lbTypeAtoN);

    pnMess = Page(this, "pnMess");
    cmbMess = Place(new QComboBox(pnMess), "cmbMess", 4, 4, 273, 26);
    lbMess = Place(new QLabel(pnMess), "lbMess", 6, 32, 270, 22);
    memoTxt = Place(new QPlainTextEdit(pnMess), "memoTxt", 4, 56, 273, 112);
    memoTxt->setReadOnly(true);
    ckMessRead = Place(new QCheckBox("Read", pnMess), "ckMessRead", 6, 172, 60, 24);
    ckMessKeep = Place(new QCheckBox("Keep", pnMess), "ckMessKeep", 70, 172, 60, 24);
    btnMessSelMMSI = Place(new QPushButton("Select", pnMess), "btnMessSelMMSI", 200, 172, 76, 24);
    btnMessDel = Place(new QPushButton("Delete", pnMess), "btnMessDel", 4, 200, 100, 26);
    btnMessDelAll = Place(new QPushButton("Delete All", pnMess), "btnMessDelAll", 176, 200, 100, 26);

    pnMeto = Page(this, "pnMeto");
    pnOwn = Page(this, "pnOwn");
    BuildOwnDataPage();
}

void TArpaDlg::FillRadarPage(const Arpa_typ& t) {
    const RadarPage page = RadarPageTexts(t);
    SetText(pnStatusRadar, page.status);
    SetText(pnTypeRadar, page.type);
    SetText(pnAlertRadar, page.alert);
    SetText(pnAcqRadar, page.acquisition);
    SetText(pnMmsiRadar, page.mmsi);
}

void TArpaDlg::FillAisPage(Arpa_typ& p, const Arpa_typ& selected, bool pIsSelected) {
    // Both indexes come from p, the record whose voyage data fills the page, which need not be the
    // selected one. btnOwnClick works them out again from the selected record before it uses them.
    FTypeIndex = ShipTypeIndex(p.Static.ShipType);
    FCargoIndex = CargoIndex(p.Static.ShipType);
    const VoyagePage page = VoyagePageTexts(p, selected, pIsSelected);
    SetText(pnCall, page.callSign);
    SetText(pnImo, page.imo);
    SetText(pnMmsi, page.mmsi);
    SetShown(lbDte, page.dteShown);
    SetShown(pnDte, page.dteShown);
    SetText(pnDte, page.dte);
    SetText(pnType, page.type);
    SetText(pnCargo, page.cargo);
    SetText(pnDest, page.destination);
    SetText(pnEta, page.eta);
    SetText(pnSize, page.size);
}

// Shows the panel for AIS stations and hides it for other targets. A base station has only its
// MMSI shown, an aid to navigation the full set of rows.
void TArpaDlg::FillAtoNPanel(const Arpa_typ& t) {
    if (t.Kind != sentences::kKindAisStation) {
        SetShown(pnAtoN, false);
        return;
    }
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // whole window is hidden, and the panel would be shown and raised again at each call. Raising
    // is needed for it to lie over the data panel.
    if (pnAtoN->isHidden()) {
        pnAtoN->show();
        pnAtoN->raise();
    }
    const AtoNPanel panel = AtoNPanelTexts(t);
    SetText(txMmsiAtoN, panel.mmsi);
    // The light's caption and value are left out of this list because they need a second
    // condition, panel.lightShown.
    QWidget* const others[] = {lbSizeAtoN, txSizeAtoN, lbHealthAtoN, txHealthAtoN, lbPosSrcAtoN, txPosSrcAtoN,
                               lbStatusAtoN, txStatusAtoN, lbTypeAtoN, txTypeAtoN};
    for (QWidget* w : others) SetShown(w, !panel.baseStation);
    SetShown(lbStatusAtoN2, !panel.baseStation && panel.lightShown);
    SetShown(txStatusAtoN2, !panel.baseStation && panel.lightShown);
    // The remaining labels are hidden now, so their old texts do no harm and are written again for
    // the next aid to navigation.
    if (panel.baseStation) return;
    // The placeholder "---" stands without a unit.
    SetText(txSizeAtoN, panel.size + (panel.size == "---" ? "" : " m"));
    SetText(lbHealthAtoN, panel.healthLabel);
    SetText(txHealthAtoN, panel.health);
    SetText(txPosSrcAtoN, panel.source);
    SetText(lbStatusAtoN, panel.statusLabel);
    SetText(txStatusAtoN, panel.status);
    // Set in both directions each time, so the width of one target's long status does not stay for
    // the next target.
    txStatusAtoN->resize(panel.wideStatus ? 217 : 80, txStatusAtoN->height());
    SetText(txStatusAtoN2, panel.light);
    SetText(txTypeAtoN, panel.type);
}

// The AIS text messages page.

int32_t TArpaDlg::SelectedMessageId() const {
    // 0 stands for "no message": the callers treat ids of 0 or less as nothing selected.
    return cmbMess->currentIndex() >= 0 ? cmbMess->currentData().toInt() : 0;
}

// Opens or closes the message page according to the button's state and refills the list for the
// selected target. When the list is filled again, the message shown before stays selected if it is
// still there.
void TArpaDlg::btnMessClick(QObject* /*Sender*/) {
    cmbMess->hidePopup();
    if (SelectedTarget < 0 || SelectedTarget >= sentences::kTableSlots) return;
    // Must be read before the list is cleared below, since the id is held by the current entry.
    const int32_t remembered = SelectedMessageId();
    if (!btnMess->isChecked()) SetClientHeight(FCollapsedHeight);
    FEditingOwnData = false;
    // isVisibleTo asks whether the button would show if the window did, so a hidden window does
    // not count against it. A button that is hidden itself counts as up, even when it is still
    // checked.
    const bool down = btnMess->isVisibleTo(this) && btnMess->isChecked();
    if (down) {
        SetClientHeight(FPageHeight);
        BringPageToFront(pnMess);
    } else {
        SetClientHeight(FCollapsedHeight);
    }
    cmbMess->clear();
    if (!down) return;
    AISMessageManager* store = TheAisMessageManager();
    if (store == nullptr) return;
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SelectedTarget)];
    std::vector<AISTextData> list;
    // For the own ship the list is asked for with 0 in place of an MMSI.
    store->GetMessageList(t.Kind == sentences::kKindOwnShip ? 0 : t.Dynamic.Mmsi, list);
    for (const AISTextData& m : list) {
        // Unread comes first: a message that is kept but not yet read is listed as unread.
        const char* state = !m.Read ? "  (Unread)" : m.Keep ? "  (Kept)" : "  (Read)";
        cmbMess->addItem(QString("UTC %1%2").arg(MessageTime(m.Received), state), m.Id);
    }
    if (cmbMess->count() > 0) {
        // Finds nothing (-1) when the former message is gone or none was selected; the first entry
        // is then taken.
        const int at = cmbMess->findData(remembered);
        cmbMess->setCurrentIndex(at >= 0 ? at : 0);
        // Called directly because setCurrentIndex gives no signal when the index stays the same.
        // The first entry added has already become current, so selecting index 0 would otherwise
        // leave the page unfilled.
        cmbMessChange(cmbMess);
    } else {
        btnMess->setChecked(false);
        CloseMessagePage();
    }
}

void TArpaDlg::cmbMessChange(QObject* /*Sender*/) {
    // While this is set, ckMessReadClick and ckMessKeepClick ignore the check marks written below,
    // which would otherwise go back to the store as the user's choice. Each way out of this method
    // has to clear it.
    FFillingMessage = true;
    const int32_t id = SelectedMessageId();
    AISMessageManager* store = TheAisMessageManager();
    if (cmbMess->count() == 0 || id <= 0 || store == nullptr) {
        FFillingMessage = false;
        btnMess->setChecked(false);
        CloseMessagePage();
        return;
    }
    const AISTextData data = store->GetMessageData(id);
    memoTxt->setPlainText(QString::fromLatin1(store->GetMessageText(id).c_str()));
    char sender[64];
    // The MMSI is padded to nine digits: 2345678 shows as 002345678.
    std::snprintf(sender, sizeof sender, "MMSI: %09u %s", data.Mmsi, data.Addressed ? "(Addressed)" : "(Broadcast)");
    lbMess->setText(sender);
    // A search for the sender is of use only for the own ship's list; with another target
    // selected, "Select" stays disabled.
    bool senderInTable = false;
    if (SelectedTarget >= 0 && TargetTable[static_cast<size_t>(SelectedTarget)].Kind == sentences::kKindOwnShip) {
        for (int slot = 0; slot < sentences::kTargetSlots && !senderInTable; ++slot) {
            const Arpa_typ& candidate = TargetTable[static_cast<size_t>(slot)];
            // The same conditions as in btnMessSelMMSIClick, so that the button is enabled just
            // when its click would find a slot. Change both together.
            senderInTable = candidate.Number != -1 && (candidate.Kind == 4 || candidate.Kind == 7) &&
                            candidate.Dynamic.Mmsi == data.Mmsi;
        }
    }
    btnMessSelMMSI->setEnabled(senderInTable);
    // A kept message can always be released. Another one can be marked only while the store has
    // room for more kept messages and its station type is below 30.
    ckMessKeep->setEnabled(data.Keep || (store->CanKeepMore() && data.StationType < 30));
    ckMessKeep->setChecked(data.Keep);
    ckMessRead->setEnabled(true);
    ckMessRead->setChecked(data.Read);
    btnMessDel->setEnabled(true);
    btnMessDelAll->setEnabled(true);
    FFillingMessage = false;
}

// Leaves btnMess alone: the callers in this file release the button before they call it.
void TArpaDlg::CloseMessagePage() {
    SetClientHeight(FCollapsedHeight);
    cmbMess->clear();
}

void TArpaDlg::ckMessReadClick(QObject* /*Sender*/) {
    const int32_t id = SelectedMessageId();
    // Stops both a click without a selected message and the changes cmbMessChange makes itself
    // while it fills the page.
    if (id <= 0 || FFillingMessage) return;
    if (AISMessageManager* store = TheAisMessageManager()) store->SetRead(id, ckMessRead->isChecked());
}

void TArpaDlg::ckMessKeepClick(QObject* /*Sender*/) {
    const int32_t id = SelectedMessageId();
    if (id <= 0 || FFillingMessage) return;
    if (AISMessageManager* store = TheAisMessageManager()) store->SetKeep(id, ckMessKeep->isChecked());
}

void TArpaDlg::btnMessDelClick(QObject* /*Sender*/) {
    const int32_t id = SelectedMessageId();
    AISMessageManager* store = TheAisMessageManager();
    if (id <= 0 || store == nullptr) return;
    store->DeleteMessage(id);
    const int at = cmbMess->currentIndex();
    // Moves on to the following entry, or to the one before when the last was deleted: of three
    // entries, deleting the second selects the third, deleting the third selects the second. With
    // a single entry there is no neighbour to show.
    if (at + 1 < cmbMess->count()) cmbMess->setCurrentIndex(at + 1);
    else if (at > 0) cmbMess->setCurrentIndex(at - 1);
    else return;
    cmbMessChange(cmbMess);
}

void TArpaDlg::btnMessDelAllClick(QObject* /*Sender*/) {
    AISMessageManager* store = TheAisMessageManager();
    if (store == nullptr || SelectedTarget < 0 || SelectedTarget >= sentences::kTableSlots) return;
    const Arpa_typ& t = TargetTable[static_cast<size_t>(SelectedTarget)];
    // The scope follows the selection: the own ship's page stands for the whole store, another
    // target's page for the messages under its MMSI.
    if (t.Kind == sentences::kKindOwnShip) store->DeleteAllMessages(false);
    else store->DeleteMessages(t.Dynamic.Mmsi, false);
}

void TArpaDlg::btnMessSelMMSIClick(QObject* /*Sender*/) {
    const int32_t id = SelectedMessageId();
    AISMessageManager* store = TheAisMessageManager();
    if (id <= 0 || store == nullptr) return;
    const uint32_t mmsi = store->GetMessageData(id).Mmsi;
    // The first slot that matches wins. If the sender has left the table since the button was
    // enabled, the loop ends without a hit and the selection stays.
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        const Arpa_typ& candidate = TargetTable[static_cast<size_t>(slot)];
        if (candidate.Number != -1 && (candidate.Kind == 4 || candidate.Kind == 7) && candidate.Dynamic.Mmsi == mmsi) {
            // Set before the call, because ShowTarget takes the target to show from
            // SelectedTarget.
            SelectedTarget = slot;
            ShowTarget();
            return;
        }
    }
}

}  // namespace korvan::targets
