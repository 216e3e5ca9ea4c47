/*
 * Shows the target whose table slot is in SelectedTarget and writes the operator's changes
 * straight into its record in TargetTable. A new selection goes through ShowTarget, which prepares
 * the window and then calls Update; Update refreshes caption, rows, buttons and pages, and can be
 * run again for the same target. The pages lie over one another below the buttons, so a page is
 * opened by raising it and enlarging the window. FFillingTarget, FSettingActive and FInInfoSwitch
 * keep handlers from answering changes the code makes itself, and FEditingOwnData holds back
 * ShowTarget and Update.
 */
#include "targets/TArpaDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Units.h"
#include "core/settings/SettingsBlock.h"
#include "objects/windows/CaptionStretch.h"
#include "platform/win/Trace.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/Panel.h"
#include "platform/win/TextCodec.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetConnector.h"
#include "targets/AisMessageManager.h"
#include "targets/FormControls.h"
#include "targets/RdvTargets.h"
#include "targets/TSimDlg.h"
#include "targets/TargetSelection.h"
#include "targets/TargetTexts.h"
#include "targets/TargetWindowNeeds.h"

namespace korvan::targets {

using sentences::Arpa_typ;
using sentences::TargetTable;

namespace {

TArpaDlg* g_window = nullptr;

constexpr const char* kFontFamily = "Haettenschweiler";
constexpr int kRadarSource1Slot = 7;  // sensor source of radar targets 1
constexpr int kRadarSource2Slot = 8;

// The data panel's row table: caption, value name, unit, column (0 left, 1 right), line.
struct RowSpec {
    const char* caption;
    const char* name;
    const char* unit;
    int column;
    int line;
};
// The order must match the kRow indexes: BuildDataPanel fills rows[i] from entry i, and
// FillDataRows reaches the same row as rows[kRowLat] and the like. A line moved here without its
// index would show values under the wrong caption.
constexpr std::array<RowSpec, kRowCount> kRowSpecs = {{
    {"BRG:", "txArpaBrg", "", 0, 0},
    {"DIST:", "txArpaDst", "NM", 1, 0},
    {"POSN:", "txArpaLat", "", 0, 1},
    {"", "txArpaLon", "", 1, 1},
    {"ACC:", "txArpaPosQual", "10 m", 0, 2},
    {"RAIM:", "txRaim", "", 1, 2},
    {"COG:", "txArpaCrs", "", 0, 3},
    {"SOG:", "txArpaSog", "kn", 1, 3},
    {"CPA:", "txArpaCpa", "NM", 0, 4},
    {"TCPA:", "txArpaTcpa", "min", 1, 4},
    {"HDG:", "txArpaHDG", "", 0, 5},
    {"ROT:", "txArpaROT", "°/min", 1, 5},
    {"BCR:", "txArpaBcr", "NM", 0, 6},
    {"BCT:", "txArpaBct", "min", 1, 6},
}};
// Lines 3 and 4 (course, speed, CPA, TCPA) are the enlarged lines of Panel1X.
constexpr std::array<int, 7> kLineTop = {2, 22, 42, 66, 88, 110, 130};
// The two enlarged lines take 36 pixels each and the others 18, so the last one ends at 152 + 18 =
// 170, inside the panel's height of 172.
constexpr std::array<int, 7> kLineTopX = {2, 20, 38, 58, 96, 134, 152};
constexpr std::array<int, 7> kLineHeightX = {18, 18, 18, 36, 36, 18, 18};

// The colour panels and the colour scheme's sample each shows (Colour 1 to 6).
struct ColourSpec {
    const char* name;
    core::ColorRef core::SampleColours::*sample;
};
// Entry i stands for colour i + 1, and BindEvents joins the panels to their click handlers by the
// same index, so both lists need the same order.
const std::array<ColourSpec, 6> kColourPanels = {{{"pnRed", &core::SampleColours::red},
                                                  {"pnBlue", &core::SampleColours::blue},
                                                  {"pnGreen", &core::SampleColours::green},
                                                  {"pnYellow", &core::SampleColours::yellow},
                                                  {"pnMagenta", &core::SampleColours::magenta},
                                                  {"pnBlack", &core::SampleColours::black}}};

void SetRowShown(const DataRow& row, bool shown) {
    SetShown(row.label, shown);
    SetShown(row.value, shown);
    SetShown(row.unit, shown);
}

// The length is bounded because a name that fills the whole field has no terminating zero.
QString NameOf(const Arpa_typ& t) { return QString::fromLatin1(t.Name, static_cast<int>(strnlen(t.Name, sizeof t.Name))); }

std::string SensorDescription(int slot) {
    const auto& text = core::SettingsBlock.sensor_txt[slot];
    return win::LoadFixedText(text, sizeof text);
}

// Null when nothing is selected or the slot lies outside the table; the handlers return on null.
// The pointer leads into TargetTable itself, so a write through it changes the live record, not a
// copy.
Arpa_typ* SelectedRecord() {
    if (SelectedTarget < 0 || SelectedTarget >= sentences::kTableSlots) return nullptr;
    return &TargetTable[static_cast<size_t>(SelectedTarget)];
}

}  // namespace

TArpaDlg* ArpaDlg() { return g_window; }

// The selection is kept even when the window does not exist yet; then nothing is shown.
void SelectAndShowTarget(int32_t slot) {
    SelectedTarget = slot;
    if (g_window != nullptr) g_window->ShowTarget();
}

TArpaDlg::TArpaDlg(QWidget* parent) : QWidget(parent) {
    setObjectName("ArpaDlg");
    setWindowTitle("Target");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont(kFontFamily, 20));
    // The order counts: BindEvents connects controls that BuildForm makes, and the height is set
    // after the frame is installed because SetClientHeight adds the frame's margins.
    BuildForm();
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Single,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    SetClientHeight(FCollapsedHeight);
    FitButtonRows();
    MarkingColours(core::CurrentColours());
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours& c) { MarkingColours(c); });
    g_window = this;
}

TArpaDlg::~TArpaDlg() {
    // The listener captured this window; left registered, it would be called on a destroyed object
    // at the next change of scheme.
    core::RemoveColourSchemeListener(colourListener_);
    if (g_window == this) g_window = nullptr;
}

void TArpaDlg::MarkingColours(const core::DerivedColours& colours) {
    for (size_t i = 0; i < colourPanels.size(); ++i)
        colourPanels[i]->SetColor(core::ToQColor(colours.samples.*kColourPanels[i].sample));
}

// The height is kept without the frame, because FrontPage and btnAisClick compare it with the
// collapsed and page heights to tell whether a page is open.
void TArpaDlg::SetClientHeight(int height) {
    clientHeight_ = height;
    const QMargins frame = contentsMargins();
    setFixedSize(clientWidth_ + frame.left() + frame.right(), height + frame.top() + frame.bottom());
}

void TArpaDlg::SetClientWidth(int width) {
    // FitButtonRows comes here on every layout request, mostly with the same width; the panels and
    // the window are then left alone.
    if (width == clientWidth_) return;
    clientWidth_ = width;
    for (QWidget* panel :
         std::initializer_list<QWidget*>{Panel1, Panel1X, pnCtrls, gbTrack, pnRadar, pnAis, pnMeto, pnMess, pnOwn})
        panel->resize(width, panel->height());
    // The label stands 6 pixels in from both edges of the panel, hence 12 less.
    txStatus->resize(width - 12, txStatus->height());
    SetClientHeight(clientHeight_);
}

// Fits both button rows to their captions and widens the window when a row needs it. The built
// widths are the lower limit, so a short caption does not narrow a button, and a return to short
// captions brings the window back to its built width.
void TArpaDlg::FitButtonRows() {
    constexpr int kLeft = 4, kBuiltRight = 276;  // the rows as built: x 4 to 276
    struct Slot {
        std::vector<QWidget*> controls;  // sharing one place
        int builtWidth;
        int gapAfter;
    };
    // Lays a row out from the left; the right edge of its last control.
    const auto lay = [](const std::vector<Slot>& row) {
        int x = kLeft;
        int right = x;
        for (const Slot& slot : row) {
            int width = slot.builtWidth;
            // Controls that share a place get the width of the most demanding one, so the row does
            // not shift when btnNextPage replaces btnMess.
            for (QWidget* control : slot.controls) width = std::max(width, objects::CaptionWidth(*control));
            for (QWidget* control : slot.controls)
                if (control->geometry() != QRect(x, control->y(), width, control->height()))
                    control->setGeometry(x, control->y(), width, control->height());
            right = x + width;
            x = right + slot.gapAfter;
        }
        return right;
    };
    const int first = lay({{{ckCPA}, 50, 0}, {{ckBCR}, 50, 0}, {{ckRDV}, 50, 10}, {{btnSave}, 54, 4}, {{btnClear}, 54, 0}});
    const int second =
        lay({{{ckActive}, 70, 2}, {{btnMess, btnNextPage}, 64, 2}, {{btnAis}, 66, 2}, {{btnOK}, 66, 0}});
    // "Associated" and "Change" overlay the first row from its left.
    for (QWidget* control : {static_cast<QWidget*>(btnNextAssociated), static_cast<QWidget*>(btnOwn)})
        control->resize(std::max(100, objects::CaptionWidth(*control)), control->height());
    // As built, both rows end at 276 and nothing is added. If the first row ends at 300 and the
    // second at 290, the window grows by 24.
    SetClientWidth(kClientWidth + std::max(0, std::max(first, second) - kBuiltRight));
}

void TArpaDlg::BuildForm() {
    // The name edit takes the rest of the line: a name of 20 characters fits whole.
    txId = Place(new QLabel(" Id:", this), "txId", 4, 4, 64, 24);
    txArpaId = Place(new QLabel(this), "txArpaId", 70, 4, 44, 24);
    edArpaId = Place(new QLineEdit(this), "edArpaId", 116, 3, 161, 26);
    edArpaId->setMaxLength(31);
    edArpaId->setToolTip("Target info text");

    Panel1 = Place(new vcl::Panel(this), "Panel1", 0, 32, kClientWidth, 172);
    Panel1->SetBevelOuter(vcl::Bevel::Raised);
    BuildDataPanel(Panel1, rows, false);
    txStatus = Place(new QLabel(Panel1), "txStatus", 6, 150, kClientWidth - 12, 20);
    // Lies exactly over Panel1 with a second set of rows. Panel1Click and Panel1XClick swap the
    // two, so one of them is shown at a time.
    Panel1X = Place(new vcl::Panel(this), "Panel1X", 0, 32, kClientWidth, 172);
    Panel1X->SetBevelOuter(vcl::Bevel::Raised);
    BuildDataPanel(Panel1X, rowsX, true);
    Panel1X->hide();

    BuildButtons();
    // These two pass their layout requests to eventFilter, which fits the rows again. BuildButtons
    // must have made them before.
    pnCtrls->installEventFilter(this);
    gbTrack->installEventFilter(this);
    BuildPages();
    // Every label of a data panel passes its clicks to the panel.
    for (QWidget* panel : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel1X)}) {
        panel->installEventFilter(this);
        for (QLabel* label : panel->findChildren<QLabel*>()) label->installEventFilter(this);
    }
}

void TArpaDlg::BuildDataPanel(vcl::Panel* panel, std::array<DataRow, kRowCount>& rowSet, bool enlarged) {
    const QString suffix = enlarged ? "X" : "";
    for (size_t i = 0; i < kRowSpecs.size(); ++i) {
        const RowSpec& spec = kRowSpecs[i];
        const int left = spec.column == 0 ? 6 : 142;
        const int top = enlarged ? kLineTopX[static_cast<size_t>(spec.line)] : kLineTop[static_cast<size_t>(spec.line)];
        const int height = enlarged ? kLineHeightX[static_cast<size_t>(spec.line)] : 20;
        const bool big = enlarged && (spec.line == 3 || spec.line == 4);
        DataRow& row = rowSet[i];
        row.label = new QLabel(spec.caption, panel);
        // The first two letters of the name, "tx", are skipped: txArpaBrg gives lbArpaBrg, and
        // lbArpaBrgX on the enlarged panel.
        row.label->setObjectName(QString("lb%1%2").arg(spec.name + 2, suffix));
        row.label->setGeometry(left, top, 44, height);
        if (big) row.label->setFont(vcl::FormFont(kFontFamily, 24));
        const bool position = i == kRowLat || i == kRowLon;
        row.value = new QLabel(panel);
        row.value->setObjectName(QString(spec.name) + suffix);
        // Latitude and longitude share one line, from 50 to 144 and from 146 to 274. Other values
        // start 44 after the caption; with a unit they are 54 wide and end at left + 98, just
        // before the unit at left + 100.
        if (position)
            row.value->setGeometry(i == kRowLon ? 146 : 50, top, i == kRowLon ? 128 : 94, height);
        else
            row.value->setGeometry(left + 44, top, spec.unit[0] == '\0' ? 84 : 54, height);
        // Values stand right-aligned in their row's own box. The heading row keeps that box for
        // "HDG:" and "ALT:" alike (right edge 134), not the designed edges 109 and 114: the
        // designed font is narrow, and "---.- °" in the fonts this machine substitutes would be
        // cut in a box ending at 109.
        row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = vcl::FormFont(kFontFamily, big ? 33 : 20);
        bold.setBold(!position);
        row.value->setFont(bold);
        row.unit = new QLabel(spec.unit, panel);
        row.unit->setObjectName(QString("unit%1%2").arg(spec.name + 2, suffix));
        row.unit->setGeometry(left + 100, top, 38, height);
    }
}

void TArpaDlg::BuildButtons() {
    pnCtrls = Place(new QWidget(this), "pnCtrls", 0, 204, kClientWidth, 49);
    gbTrack = Place(new QWidget(pnCtrls), "gbTrack", 0, 0, kClientWidth, 24);
    ckCPA = Place(new QCheckBox("CPA", gbTrack), "ckCPA", 4, 0, 50, 24);
    ckBCR = Place(new QCheckBox("BCR", gbTrack), "ckBCR", 54, 0, 50, 24);
    ckBCR->setToolTip("Show graphic bow crossing range situation");
    ckRDV = Place(new QCheckBox("RDV", gbTrack), "ckRDV", 104, 0, 50, 24);
    ckRDV->setToolTip("Show Rendevous (RDV) along route for target in chart");
    for (size_t i = 0; i < kColourPanels.size(); ++i) {
        // The six panels reach from x 56 to 162, over the place of ckBCR and ckRDV and short of
        // "Save" at 164. FillOptions shows either the panels or those two boxes, depending on the
        // marking mode.
        auto* panel = Place(new vcl::Panel(gbTrack), kColourPanels[i].name, 56 + static_cast<int>(i) * 18, 3, 16, 18);
        panel->hide();
        colourPanels[i] = panel;
    }
    // Named for their handlers, as the language file names them.
    btnSave = Place(new QPushButton("Save", gbTrack), "Save", 164, 0, 54, 24);
    btnClear = Place(new QPushButton("Clear", gbTrack), "Delete", 222, 0, 54, 24);
    // This button and btnOwn belong to pnCtrls and not to gbTrack, so they can appear in the first
    // row while gbTrack is hidden. Being made later, they also lie above it.
    btnNextAssociated = Place(new QPushButton("Associated", pnCtrls), "btnNextAssociated", 4, 0, 100, 24);
    btnNextAssociated->hide();
    btnOwn = Place(new QPushButton("Change", pnCtrls), "btnOwn", 4, 0, 100, 24);
    btnOwn->hide();

    ckActive = Place(new QCheckBox("Activate", pnCtrls), "ckActive", 4, 25, 70, 24);
    btnMess = Place(new QPushButton("Message", pnCtrls), "btnMess", 76, 25, 64, 24);
    btnMess->setCheckable(true);
    // Takes the same place as btnMess; Update hides btnMess when it shows this one.
    btnNextPage = Place(new QPushButton("Next page", pnCtrls), "btnNextPage", 76, 25, 64, 24);
    btnNextPage->hide();
    btnAis = Place(new QPushButton("I N F O", pnCtrls), "btnAis", 142, 25, 66, 24);
    btnAis->setCheckable(true);
    btnOK = Place(new QPushButton("Close", pnCtrls), "btnOK", 210, 25, 66, 24);
}

void TArpaDlg::BindEvents() {
    // Unlike the clicked signals below, textChanged is also sent when the code sets the text,
    // which is why ShowName needs FFillingTarget around it.
    connect(edArpaId, &QLineEdit::textChanged, this, [this] { edArpaIdChange(edArpaId); });
    connect(ckActive, &QCheckBox::clicked, this, [this] { ckActiveClick(ckActive); });
    connect(ckRDV, &QCheckBox::clicked, this, [this] { ckRDVClick(ckRDV); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(btnSave); });
    connect(btnClear, &QPushButton::clicked, this, [this] { DeleteClick(btnClear); });
    using PanelClick = void (TArpaDlg::*)(QObject*);
    const std::array<PanelClick, 6> panelClicks{&TArpaDlg::pnRedClick,    &TArpaDlg::pnBlueClick,
                                                &TArpaDlg::pnGreenClick,  &TArpaDlg::pnYellowClick,
                                                &TArpaDlg::pnMagentaClick, &TArpaDlg::pnBlackClick};
    for (size_t i = 0; i < colourPanels.size(); ++i) {
        vcl::Panel* panel = colourPanels[i];
        const PanelClick click = panelClicks[i];
        // panel and click are captured by value, since both are locals of one turn of the loop and
        // gone when the click comes.
        connect(panel, &vcl::Panel::Click, this, [this, panel, click] { (this->*click)(panel); });
    }
    connect(btnNextAssociated, &QPushButton::clicked, this, [this] { btnNextAssociatedClick(btnNextAssociated); });
    connect(btnNextPage, &QPushButton::clicked, this, [this] { btnNextPageClick(btnNextPage); });
    // "Message" and "I N F O": pressing one releases the other; both may be up.
    connect(btnAis, &QPushButton::clicked, this, [this] {
        if (btnAis->isChecked()) btnMess->setChecked(false);
        btnAisClick(btnAis);
    });
    connect(btnMess, &QPushButton::clicked, this, [this] {
        // Released before the handler runs: btnAisClick looks at btnAis first, so if it stayed
        // down its page would win over the message page.
        if (btnMess->isChecked()) btnAis->setChecked(false);
        btnMessClick(btnMess);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(btnOK); });
    connect(cmbMess, &QComboBox::activated, this, [this] { cmbMessChange(cmbMess); });
    connect(ckMessRead, &QCheckBox::clicked, this, [this] { ckMessReadClick(ckMessRead); });
    connect(ckMessKeep, &QCheckBox::clicked, this, [this] { ckMessKeepClick(ckMessKeep); });
    connect(btnMessDel, &QPushButton::clicked, this, [this] { btnMessDelClick(btnMessDel); });
    connect(btnMessDelAll, &QPushButton::clicked, this, [this] { btnMessDelAllClick(btnMessDelAll); });
    connect(btnMessSelMMSI, &QPushButton::clicked, this, [this] { btnMessSelMMSIClick(btnMessSelMMSI); });
}

void TArpaDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitButtonRows();  // captions a language changed while hidden
    if (!event->spontaneous()) FormShow(this);
}

void TArpaDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden at exit, after the program undid its connections: nothing to tell the main window.
    if (!event->spontaneous() && ConnectedTargetWindowNeeds().window != nullptr) FormHide(this);
}

bool TArpaDlg::eventFilter(QObject* watched, QEvent* event) {
    // A caption or font of a button row changed while shown.
    if ((watched == pnCtrls || watched == gbTrack) && event->type() == QEvent::LayoutRequest) FitButtonRows();
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The labels cover much of the panel, so a click on one counts as a click on its parent.
        // The event is not consumed here.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == Panel1 || (widget != nullptr && widget->parentWidget() == Panel1)) Panel1Click(Panel1);
        else if (widget == Panel1X || (widget != nullptr && widget->parentWidget() == Panel1X)) Panel1XClick(Panel1X);
    }
    return QWidget::eventFilter(watched, event);
}

// raise() alone leaves a hidden page hidden, so it is shown as well.
void TArpaDlg::BringPageToFront(QWidget* page) {
    page->raise();
    SetShown(page, true);
}

// Qt keeps child widgets in stacking order with the topmost last, so the search runs from the end
// and the first page not hidden is the one seen. In a collapsed window pages may still be unhidden
// below the edge, hence the test of the height first.
QWidget* TArpaDlg::FrontPage() const {
    if (clientHeight_ <= FCollapsedHeight) return nullptr;
    const QWidget* pages[] = {pnRadar, pnAis, pnMeto, pnMess, pnOwn};
    const QObjectList& children = this->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        for (const QWidget* page : pages)
            if (*it == page && !page->isHidden()) return const_cast<QWidget*>(page);
    return nullptr;
}

// ShowTarget copies the slot into SelectedAssociated when the connector reports an associated
// target as shown. A different value there therefore means that the chart does not show this one,
// and its options are withheld.
bool TArpaDlg::AssociatedButNotDisplayed(const Arpa_typ& t) const {
    return t.Association > 0 && SelectedAssociated != SelectedTarget;
}

bool TArpaDlg::MetPageOffered(const Arpa_typ& t) const {
    return t.Kind == sentences::kKindAisStation && (t.Dynamic.NavStatus == 11 || t.Static.Epfd == 98);
}

// The name from its first letter on (a long name is cut at its end, never its start); a name
// of 21 characters or more is also the hint.
void TArpaDlg::ShowName(const Arpa_typ& t) {
    // This raises textChanged, so the caller sets FFillingTarget first; otherwise edArpaIdChange
    // would write the text back into the record.
    edArpaId->setText(NameOf(t));
    edArpaId->setCursorPosition(0);
    edArpaId->setToolTip(strnlen(t.Name, sizeof t.Name) >= 21 ? NameOf(t) : QString());
}

void TArpaDlg::ShowTarget() {
    if (FEditingOwnData) return;
    cmbMess->hidePopup();
    Arpa_typ* t = SelectedRecord();
    if (t == nullptr) return;
    // Stays set until just before Update. A return added in between would leave it set, and names
    // typed by the operator would no longer reach the record.
    FFillingTarget = true;
    // Kinds 4, 6 and 7 are those for which Update offers messages; for the others the button must
    // not stay pressed while hidden.
    if (t->Kind != 4 && t->Kind != 6 && t->Kind != 7) btnMess->setChecked(false);
    ShowName(*t);
    FSettingActive = true;
    ckActive->setChecked(t->Activated != 0);
    FSettingActive = false;
    if (t->Kind == sentences::kKindSimulated) ckCPA->setChecked(false);
    // show() runs FormShow at once, which releases btnMess and hides ckRDV and ckBCR, so it has to
    // come before the pages and options are set below.
    if (isHidden()) show();
    if (t->Kind == sentences::kKindSimulated)
        if (TSimDlg* sim = SimDlg()) {
            sim->hide();
            sim->show();  // filled anew for the shown target
        }
    const bool aisVessel = t->Kind >= 4 && t->Kind <= 6;
    if (aisVessel && (btnAis->isChecked() || btnMess->isChecked())) {
        SetClientHeight(FPageHeight);
        if (btnAis->isChecked()) BringPageToFront(pnAis);
    } else {
        // Collapsed for the moment: except for the own ship, Update ends in btnAisClick, which
        // enlarges the window again if a page button is down, as for a radar target with its page
        // open.
        SetClientHeight(FCollapsedHeight);
    }
    // An associated target that is not shown leaves the earlier value in place, and
    // AssociatedButNotDisplayed relies on that difference. This must therefore come before the
    // options below are worked out.
    if (t->Association == 0)
        SelectedAssociated = -1;
    else if (sentences::TargetConnector().IsTargetShown(SelectedTarget))
        SelectedAssociated = SelectedTarget;
    SetShown(pnMeto, MetPageOffered(*t));
    SetShown(pnRadar, t->Kind == sentences::kKindRadar);
    const bool marking = TargetWindowMain("TArpaDlg::ShowTarget").ColourMarkingMode();
    const bool options = t->Kind <= 5 && !AssociatedButNotDisplayed(*t) && !marking && t->Cog < sentences::kNotAvailable &&
                         t->Sog < sentences::kNotAvailable;
    SetShown(ckRDV, options);
    SetShown(ckBCR, options);
    ckRDV->setChecked(TheRdvManager().IsRdvTarget(SelectedTarget));
    FFillingTarget = false;
    Update();
    if (btnMess->isChecked()) btnMessClick(btnMess);
}

// Refreshes the window from the record without changing the selection. The AIS partner is settled
// first, because the page buttons, the status line and the AIS page depend on it; the page switch
// comes near the end, when the buttons it looks at are up to date.
void TArpaDlg::Update() {
    if (FEditingOwnData) return;
    Arpa_typ* selected = SelectedRecord();
    if (selected == nullptr) return;
    Arpa_typ& t = *selected;
    const QString captionBefore = windowTitle();
    // The own ship's general fields are derived from its AIS fields before the rows read them.
    // Positions are in 1/600000 degree and speed and course in tenths: 32400000 gives 54 degrees,
    // and 123 gives 12.3.
    if (SelectedTarget == sentences::kOwnShipSlot) {
        t.Pos = ce::geo::toGeoPoint(t.Dynamic.AisLon / 600000.0, t.Dynamic.AisLat / 600000.0);
        t.Sog = t.Dynamic.SogTenths * 0.1f;
        t.Cog = t.Dynamic.CogTenths * 0.1f;
        t.Number = static_cast<int32_t>(t.Dynamic.Mmsi);
    }
    // While the operator types, edArpaIdChange keeps the record equal to the edit, so a refresh
    // does not reset the text and throw the cursor back to the start.
    if (edArpaId->text() != NameOf(t)) {
        FFillingTarget = true;
        ShowName(t);
        FFillingTarget = false;
    }

    // The page record: the AIS partner of a radar target with a heading, else the target.
    SelectedAisPartner = -1;
    if (t.Kind == sentences::kKindRadar && t.Association > 0 && t.Dynamic.Heading < 4095) {
        const int32_t partner = sentences::TargetConnector().AisPartnerOf(SelectedTarget);
        if (partner >= 0 && partner != SelectedTarget && partner < sentences::kTableSlots) SelectedAisPartner = partner;
    }
    const bool hasPartner = SelectedAisPartner >= 0;
    // The record for the AIS page: the partner's when there is one, else the target's own. The
    // rows above the pages keep describing t.
    Arpa_typ& p = hasPartner ? TargetTable[static_cast<size_t>(SelectedAisPartner)] : t;

    // Page panels and buttons.
    SetShown(pnMeto, MetPageOffered(t));
    // With a partner, pnRadar is left as it is, because there its hidden state is the operator's
    // choice made with btnNextPage, and a refresh must not undo it.
    if (!hasPartner) SetShown(pnRadar, t.Kind == sentences::kKindRadar);
    const bool metShown = !pnMeto->isHidden();
    SetShown(btnAis, !pnRadar->isHidden() || hasPartner || (t.Kind >= 4 && t.Kind <= 6) || (t.Kind == 7 && metShown));
    const bool messageKind = t.Kind == 4 || t.Kind == 6 || t.Kind == 7;
    SetShown(btnMess, messageKind && !btnNextPage->isVisibleTo(this));
    if (messageKind) {
        AISMessageManager* store = TheAisMessageManager();
        // The own ship's message state comes from the message store under 0, and counts as 0 when
        // there is no store; other targets carry it in their record.
        const int state = t.Kind == sentences::kKindOwnShip ? (store ? store->GetTargetMessageState(0) : 0)
                                                            : t.Dynamic.MessageState;
        btnMess->setEnabled(state > 0);
        QFont font = btnMess->font();
        // State 0 disables the button and state 2 makes its caption bold. The font is set just on
        // a change, since a new font makes the rows be laid out again.
        if (font.bold() != (state == 2)) {
            font.setBold(state == 2);
            btnMess->setFont(font);
        }
    }
    SetShown(btnOwn, t.Kind == sentences::kKindOwnShip);
    SetShown(btnNextAssociated, t.Association > 0);
    const bool nextPage = btnAis->isChecked() && hasPartner;
    SetShown(btnNextPage, nextPage);
    if (nextPage) SetShown(btnMess, false);

    // Caption and identification line.
    const std::string caption = TargetCaption(t, SensorDescription(kRadarSource1Slot), SensorDescription(kRadarSource2Slot));
    // Kinds above 8 keep the caption that was there before.
    if (t.Kind <= 8 && windowTitle() != QString::fromStdString(caption)) setWindowTitle(QString::fromStdString(caption));
    const IdLine id = TargetIdLine(t);
    SetText(txId, id.id);
    SetText(txArpaId, id.number);

    FillOptions(t);
    FillDataRows(t);
    FillAtoNPanel(t);

    if (btnAis->isChecked()) {
        if (metShown) ShowMetPage();
        else if (!pnRadar->isHidden()) FillRadarPage(t);
        FillAisPage(p, t, !hasPartner);
    }
    // Brings page and height in line with the buttons. btnAisClick may call Update in turn, but
    // with FInInfoSwitch set, so the inner run stops here and the two do not call each other
    // without end.
    if (!FInInfoSwitch && t.Kind != sentences::kKindOwnShip) btnAisClick(btnAis);
    if (!Panel1X->isHidden()) SyncEnlargedPanel();
    // The frame with its caption is painted in the window's own paint: a repaint shows a new caption.
    if (windowTitle() != captionBefore) update();
}

void TArpaDlg::FillOptions(const Arpa_typ& t) {
    const bool hiddenOptions = t.Kind > 5 || AssociatedButNotDisplayed(t);
    const bool marking = TargetWindowMain("TArpaDlg::Update").ColourMarkingMode();
    const bool noMotion = t.Cog >= sentences::kNotAvailable || t.Sog >= sentences::kNotAvailable;
    if (hiddenOptions) {
        SetShown(gbTrack, false);
    } else {
        SetShown(gbTrack, true);
        for (vcl::Panel* panel : colourPanels) SetShown(panel, marking);
        // An unavailable option is also unchecked, so no hidden box stays checked. Marking mode
        // hides the box but keeps its check for when the mode ends.
        const auto option = [&](QCheckBox* box, bool unavailable, bool hiddenByMarking) {
            if (unavailable) box->setChecked(false);
            SetShown(box, !unavailable && !hiddenByMarking);
        };
        // ckCPA stays during marking because it ends at x 54, left of the colour panels.
        option(ckCPA, t.Tcpa >= sentences::kNotAvailable || t.Cpa >= sentences::kNotAvailable || noMotion, false);
        option(ckBCR, t.Bct >= sentences::kNotAvailable || t.Bcr >= sentences::kNotAvailable || noMotion, marking);
        option(ckRDV, noMotion, marking);
    }
    ckActive->setEnabled(t.Association == 0);
    SetShown(ckActive, !AssociatedButNotDisplayed(t) && t.Kind != sentences::kKindOwnShip);
}

// Fills the rows of Panel1 by kind and, for kind 4, by station type. The same labels serve all
// targets, so each group of rows is shown or hidden explicitly and changed captions are set back;
// a case left out would keep the row of the target shown before. Update must have set
// SelectedAisPartner for the status line.
void TArpaDlg::FillDataRows(Arpa_typ& t) {
    const int kind = t.Kind;
    const int type = t.Dynamic.StationType;
    const bool sar = IsSarAircraft(t);
    const double latDeg = ce::geo::nrm2deg(t.Pos.lat);
    const double lonDeg = ce::geo::nrm2deg(t.Pos.lon);
    // FormatLatLon is given whole units of 1/600000 degree: 54.5 degrees becomes 32700000, and a
    // fraction of a unit is cut off.
    SetText(rows[kRowLat].value, core::FormatLatLon(static_cast<int32_t>(latDeg * 600000.0), false));
    SetText(rows[kRowLon].value, core::FormatLatLon(static_cast<int32_t>(lonDeg * 600000.0), true));

    const bool ownShip = kind == sentences::kKindOwnShip;
    SetRowShown(rows[kRowBrg], !ownShip);
    SetRowShown(rows[kRowDst], !ownShip);
    if (!ownShip) {
        char text[32];
        // Zero-padded to three digits before the point: 7.3 is shown as 007.3.
        std::snprintf(text, sizeof text, "%05.1f °", core::ShownBearingDeg(t.Bearing));
        SetText(rows[kRowBrg].value, text);
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(t.Distance));
        SetText(rows[kRowDst].value, text);
    }

    const bool station = kind == sentences::kKindAisStation;
    SetRowShown(rows[kRowCrs], !station);
    SetRowShown(rows[kRowSog], !station);
    if (!station) {
        const bool radar = kind == sentences::kKindRadar;
        // The water flags are heeded for radar targets; other kinds keep the captions for course
        // and speed over ground.
        SetText(rows[kRowCrs].label, radar && (t.Flags & sentences::kFlagCourseWater) != 0 ? "CTW:" : "COG:");
        SetText(rows[kRowCrs].value, CourseText(t));
        SetText(rows[kRowSog].label, radar && (t.Flags & sentences::kFlagSpeedWater) != 0 ? "STW:" : "SOG:");
        SetText(rows[kRowSog].value, SpeedText(t));
    }

    // CPA and TCPA, or the age of a locating device.
    const bool noCpa = kind == 3 || kind == 6 || kind == 7 || (kind == 4 && type > 9);
    if (noCpa) {
        // Types 30 to 39 borrow the CPA row for the age in seconds, so the other branch has to put
        // the caption "CPA:" and the unit "NM" back.
        const bool locating = kind == 4 && type >= 30 && type <= 39;
        SetRowShown(rows[kRowCpa], locating);
        SetRowShown(rows[kRowTcpa], false);
        if (locating) {
            SetText(rows[kRowCpa].label, "AGE:");
            SetText(rows[kRowCpa].unit, "s");
            SetText(rows[kRowCpa].value, std::to_string(t.Age));
        }
    } else {
        SetText(rows[kRowCpa].label, "CPA:");
        SetText(rows[kRowCpa].unit, "NM");
        SetText(rows[kRowCpa].value, CpaText(t.Cpa));
        SetText(rows[kRowTcpa].value, TcpaText(t.Tcpa));
        SetRowShown(rows[kRowCpa], true);
        SetRowShown(rows[kRowTcpa], true);
    }
    // The same kinds as without CPA: for a whole number, type 10 or more equals type above 9.
    const bool bowCrossing = !(kind == 3 || kind == 6 || kind == 7 || (kind == 4 && type >= 10));
    SetRowShown(rows[kRowBcr], bowCrossing);
    SetRowShown(rows[kRowBct], bowCrossing);
    if (bowCrossing) {
        SetText(rows[kRowBcr].value, CpaText(t.Bcr));
        SetText(rows[kRowBct].value, TcpaText(t.Bct));
    }

    // Heading, or the altitude of a SAR aircraft.
    if (sar) {
        SetText(rows[kRowHdg].label, "ALT:");
        SetText(rows[kRowHdg].value, HeadingText(t));
        SetRowShown(rows[kRowHdg], true);
    } else {
        // 4094 is the highest heading taken as present. Kind 0 is included because Update looks
        // for an AIS partner under the same limit.
        const bool shown = t.Dynamic.Heading <= 4094 && (kind == 0 || (kind >= 4 && kind <= 6));
        SetRowShown(rows[kRowHdg], shown);
        if (shown) {
            SetText(rows[kRowHdg].label, "HDG:");
            SetText(rows[kRowHdg].value, HeadingText(t));
        }
    }

    // Rate of turn, or the altitude source of a SAR aircraft.
    if (kind >= 4 && kind <= 6 && !sar) {
        SetText(rows[kRowRot].label, "ROT:");
        SetText(rows[kRowRot].unit, "°/min");
        SetText(rows[kRowRot].value, RotText(t.Dynamic.Rot));
        SetRowShown(rows[kRowRot], true);
    } else if (sar) {
        // The unit label carries the source as a word and the value label stays hidden, so the
        // three labels are set one by one instead of through SetRowShown. For this kind of
        // aircraft Rot below 1 means GNSS.
        SetText(rows[kRowRot].label, "SRC:");
        SetText(rows[kRowRot].unit, t.Dynamic.Rot < 1 ? "GNSS" : "Barometric");
        SetShown(rows[kRowRot].label, true);
        SetShown(rows[kRowRot].unit, true);
        SetShown(rows[kRowRot].value, false);
    } else {
        SetRowShown(rows[kRowRot], false);
    }

    // Status line: the target itself, or the AIS partner of a radar target.
    const Arpa_typ* described = nullptr;
    if (kind >= 4 && kind <= 6 && !sar) described = &t;
    else if (kind == 0 && t.Dynamic.Heading <= 4094 && SelectedAisPartner >= 0)
        described = &TargetTable[static_cast<size_t>(SelectedAisPartner)];
    SetShown(txStatus, described != nullptr);
    if (described != nullptr) {
        const int status = described->Dynamic.NavStatus;
        // Status 14 and 15 leave the index as it was; others are limited to 10, so 5 stays 5 and
        // 12 becomes 10.
        if (status != 14 && status != 15) FStatusIndex = status > 10 ? 10 : status;
        SetText(txStatus, StatusLine(*described));
    }

    // Position accuracy and RAIM.
    const bool accuracy = kind >= 4 && kind != 6 && !IsBaseStation(t);
    SetRowShown(rows[kRowAcc], accuracy);
    SetRowShown(rows[kRowRaim], accuracy);
    if (accuracy) {
        // Together with the unit the row reads "< 10 m" when the lowest bit is set and "> 10 m"
        // when it is clear; the next bit tells whether RAIM is in use.
        SetText(rows[kRowAcc].value, (t.Dynamic.PosFlags & 0x01) != 0 ? "<" : ">");
        SetText(rows[kRowRaim].value, (t.Dynamic.PosFlags & 0x02) != 0 ? "In use" : "Not in use");
    }
}

// Copies texts and visibility row by row, so both panels need the same row order. isHidden() gives
// a label's own state, which stays right while Panel1 itself is hidden; isVisible() would then be
// false for all of them.
void TArpaDlg::SyncEnlargedPanel() {
    for (size_t i = 0; i < rows.size(); ++i) {
        for (auto [from, to] : {std::pair{rows[i].label, rowsX[i].label}, std::pair{rows[i].value, rowsX[i].value},
                                std::pair{rows[i].unit, rowsX[i].unit}}) {
            if (to->text() != from->text()) to->setText(from->text());
            SetShown(to, !from->isHidden());
        }
    }
}

void TArpaDlg::FormShow(QObject* /*Sender*/) {
    // A new showing starts with the normal panel, unless pnAtoN is up.
    Panel1XClick(this);
    MainWindowForTargetWindow& main = TargetWindowMain("TArpaDlg::FormShow");
    const QRect chart = main.ChartAreaOnScreen();
    move(chart.topLeft());
    SetShown(gbTrack, false);
    SetShown(ckRDV, false);
    SetShown(ckBCR, false);
    const bool marking = main.ColourMarkingMode();
    for (vcl::Panel* panel : colourPanels) SetShown(panel, marking);
    btnMess->setChecked(false);
    // The panel layout gives the window its place (beside an edit tool bar that shows); the
    // pointer then goes to the same point of the window wherever it stands.
    main.LayoutPanels();
    QCursor::setPos(x() + 250, y() + 252);
    pnAtoN->raise();
    FEditingOwnData = false;
}

void TArpaDlg::FormHide(QObject* /*Sender*/) {
    MainWindowForTargetWindow& main = TargetWindowMain("TArpaDlg::FormHide");
    // The pointer goes back onto the target, when the chart shows it.
    if (SelectedTarget >= 0 && SelectedTarget < sentences::kTableSlots) {
        const ce::GeoPoint at = TargetTable[static_cast<size_t>(SelectedTarget)].Pos;  // a copy: the record is packed
        // There is no value when the chart does not show the position; the pointer then stays
        // where it is.
        if (const std::optional<QPoint> pointer = main.ChartPointOnScreen(at)) QCursor::setPos(*pointer);
    }
    main.LayoutPanels();
    FEditingOwnData = false;
    main.SetKeypadEntryMode(0);
}

void TArpaDlg::edArpaIdChange(QObject* /*Sender*/) {
    if (FFillingTarget) return;
    Arpa_typ* t = SelectedRecord();
    if (t == nullptr) return;
    // A change of the text goes into the record at once, with no step to confirm it. The name is
    // stored as Latin-1, as NameOf reads it, so other characters do not survive.
    sentences::CopyFixedText(t->Name, sizeof t->Name, edArpaId->text().left(31).toLatin1().constData());
}

void TArpaDlg::ckActiveClick(QObject* /*Sender*/) {
    if (FSettingActive) return;
    Arpa_typ* t = SelectedRecord();
    if (t == nullptr) return;
    t->Activated = ckActive->isChecked() ? 1 : 0;
    // Set for switching off as well as on: it records that the operator decided, not which way.
    t->ActivatedManually = 1;
    TargetWindowMain("TArpaDlg::ckActiveClick").RequestOverlayRedraw();
}

void TArpaDlg::ckRDVClick(QObject* /*Sender*/) {
    if (SelectedTarget < 0) return;
    // A ninth mark drops the oldest, so another target can lose its mark here. ShowTarget reads
    // ckRDV from the planner for that reason.
    TheRdvManager().SetRdvTarget(SelectedTarget, ckRDV->isChecked());
    TargetWindowMain("TArpaDlg::ckRDVClick").RepaintOverlay();
}

void TArpaDlg::SaveClick(QObject* /*Sender*/) {
    if (SelectedTarget < 0) return;
    TargetWindowMain("TArpaDlg::SaveClick").SaveTargetTrack(SelectedTarget);
    hide();
}

void TArpaDlg::DeleteClick(QObject* /*Sender*/) {
    Arpa_typ* t = SelectedRecord();
    if (t == nullptr) return;
    // Empties the stored track and nothing else; the target and its record stay.
    t->TrackCount = 0;
    TargetWindowMain("TArpaDlg::DeleteClick").RequestOverlayRedraw();
}

void TArpaDlg::pnRedClick(QObject* /*Sender*/) { SetMarkingColour(1); }
void TArpaDlg::pnBlueClick(QObject* /*Sender*/) { SetMarkingColour(2); }
void TArpaDlg::pnGreenClick(QObject* /*Sender*/) { SetMarkingColour(3); }
void TArpaDlg::pnYellowClick(QObject* /*Sender*/) { SetMarkingColour(4); }
void TArpaDlg::pnMagentaClick(QObject* /*Sender*/) { SetMarkingColour(5); }
void TArpaDlg::pnBlackClick(QObject* /*Sender*/) { SetMarkingColour(6); }

void TArpaDlg::SetMarkingColour(uint8_t colour) {
    Arpa_typ* t = SelectedRecord();
    if (t == nullptr) return;
    t->Colour = colour;
    TargetWindowMain("TArpaDlg::SetMarkingColour").RequestOverlayRedraw();
}

void TArpaDlg::btnNextAssociatedClick(QObject* /*Sender*/) {
    if (SelectedTarget < 0) return;
    const int32_t next = sentences::TargetConnector().NextAssociated(SelectedTarget);
    // Without a further associated target the present one stays shown.
    if (next < 0) return;
    SelectedTarget = next;
    ShowTarget();
}

void TArpaDlg::btnNextPageClick(QObject* /*Sender*/) {
    const Arpa_typ* t = SelectedRecord();
    // The same conditions under which Update looks for a partner: a radar target, associated, with
    // a heading.
    if (t == nullptr || t->Kind != sentences::kKindRadar || t->Association < 1 || t->Dynamic.Heading > 4094) return;
    // The hidden state of pnRadar is the switch itself: shown, it is hidden and pnAis raised;
    // hidden, it is shown and raised.
    SetShown(pnRadar, pnRadar->isHidden());
    BringPageToFront(!pnRadar->isHidden() ? pnRadar : pnAis);
}

// Chooses page and height from the two page buttons. Update calls it too, so it must not assume
// that a button was just clicked. isVisibleTo(this) tells whether a button would show along with
// the window, so the choice also works while the window is hidden.
void TArpaDlg::btnAisClick(QObject* /*Sender*/) {
    FEditingOwnData = false;
    if (btnAis->isVisibleTo(this) && btnAis->isChecked()) {
        SetClientHeight(FPageHeight);
        if (!pnMeto->isHidden()) {
            ShowMetPage();
            BringPageToFront(pnMeto);
        }
        else if (!pnRadar->isHidden()) BringPageToFront(pnRadar);
        else BringPageToFront(pnAis);
        if (!FInInfoSwitch) {
            // Both catch clauses below let control reach the reset. Were an exception to pass it,
            // the flag would stay set and Update would no longer switch pages.
            FInInfoSwitch = true;
            try {
                Update();
            } catch (const std::exception& e) {
                // The page switch stands even when the refresh failed; the failure is logged.
                win::LogError("TArpaDlg::btnAisClick", e.what());
            } catch (...) {
                win::LogError("TArpaDlg::btnAisClick", "unknown exception");
            }
            FInInfoSwitch = false;
        }
    } else if (btnMess->isVisibleTo(this) && btnMess->isChecked()) {
        if (clientHeight_ < FPageHeight) SetClientHeight(FPageHeight);
        BringPageToFront(pnMess);
    } else {
        // With neither button down the window shrinks back. The pages are not hidden for this;
        // they lie below the lower edge.
        SetClientHeight(FCollapsedHeight);
    }
}

void TArpaDlg::btnOKClick(QObject* /*Sender*/) {
    // ShowTarget opens the simulated target's window along with this one, so closing this one
    // takes it along.
    if (TSimDlg* sim = SimDlg(); sim != nullptr && sim->isVisible()) sim->hide();
    hide();
}

void TArpaDlg::Panel1Click(QObject* /*Sender*/) {
    // While the AtoN panel is up there is nothing to enlarge, so the click is ignored.
    if (pnAtoN->isVisibleTo(this)) return;
    SetShown(Panel1X, true);
    Panel1X->raise();
    SetShown(Panel1, false);
    // Update copies the rows just while Panel1X is shown, so after a time hidden they are out of
    // date until this call.
    SyncEnlargedPanel();
}

void TArpaDlg::Panel1XClick(QObject* /*Sender*/) {
    if (pnAtoN->isVisibleTo(this)) return;
    SetShown(Panel1, true);
    Panel1->raise();
    SetShown(Panel1X, false);
}

}  // namespace korvan::targets
