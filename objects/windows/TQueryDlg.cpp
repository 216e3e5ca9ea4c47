/*
 * Shows what is stored about a picked chart object, route, waypoint or past-track point, and
 * writes the edits back. ShowObject and ShowOwnTrackPoint set the pick; showing the window runs
 * FormShow, which places it, then FormActivate, which fills it, while hiding it runs FormHide and
 * so StoreObjectData. A new pick on the visible window stores the old object first. The filling
 * flag keeps the fill itself from counting as an edit; changed and the controls' own modified
 * marks tell the store step what was edited. A route whose password has not been entered stays
 * locked and is not written.
 */
#include "objects/windows/TQueryDlg.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMargins>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "core/frame/FrameDecorator.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/KeyboardLayoutSwitch.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "routefiles/dialogs/Dlgrecenttag.h"
#include "routefiles/tags/TextTagManager.h"
#include "routefiles/tags/TextTags.h"

namespace korvan::objects {

namespace {

constexpr int kDesignWidth = 1100, kDesignHeight = 207;
constexpr int kLeastHeight = 180;
constexpr int kFirstCriticalSlot = 500;
constexpr int kRouteTextNumber = 1;
constexpr int kEditHeight = 26;
// The keyboards take a quarter of a wide chart overlay, else this width.
constexpr int kKeyboardWidth = 320, kWideOverlay = 1120;
constexpr char kNorwegian[] = "norsk";
// The pointer goes onto the bottom buttons: this far right of the window's left edge, and
// below the top of the button panel counted from the window's top edge.
constexpr int kCursorRight = 90, kCursorDown = 38;
constexpr int kKeypadTextEntry = 2;  // keypad keys type letters by repeated presses
constexpr int16_t kDangerArea = 10;         // line types above it are areas
constexpr int16_t kSymbolTimeOfDay = 51;    // a position mark with its time
constexpr int kCriticalTime = 1, kCriticalDistance = 2;
constexpr char kMaskedPassword[] = "********";
constexpr char kPictureCaption[] = "Removing invalid Picture link";
constexpr char kPictureFilter[] =
    "Image (*.png; *.jpg; *.jpeg; *.bmp; *.ico; *.emf; *.wmf)|*.png; *.jpg; *.jpeg; *.bmp; *.ico; *.emf; *.wmf";

// The store's texts are in Windows code page 1252, the controls' in Unicode. pictureFile,
// routingName and routePassword keep the stored form, so they go to StoreObjectInfo unconverted,
// and pictureFile is turned into UTF-8 where it serves as a path.
QString Shown(const std::string& cp1252) { return QString::fromStdString(win::Cp1252ToUtf8(cp1252)); }
std::string Stored(const QString& text) { return win::Utf8ToCp1252(text.toStdString()); }

bool HasBrace(const QString& text) { return text.contains('{') || text.contains('}'); }

QLineEdit* RouteEdit(QWidget* parent, QGridLayout* grid, const char* label, const char* name, int row, int column)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedHeight(kEditHeight);
    grid->addWidget(new QLabel(label, parent), row, column * 2);
    grid->addWidget(edit, row, column * 2 + 1);
    return edit;
}

}  // namespace

// The recent-tag window opened by "Recent" gives its tags to this window.
class TQueryDlg::RecentTagTargets final : public routefiles::TagTargetsForRecentTags {
public:
    explicit RecentTagTargets(TQueryDlg& dlg) : dlg_(dlg) {}
    bool ObjectListVisible() const override { return false; }
    void AddSearchTag(const std::string&) override {}
    void RemoveSearchTag(const std::string&) override {}
    bool ObjectInfoVisible() const override { return dlg_.isVisible(); }
    bool ObjectInfoRoutePanelShown() const override { return dlg_.RoutePanelShown(); }
    void AddRouteTag(const std::string& tag) override { dlg_.AddTag(tag); }
    void RemoveRouteTag(const std::string& tag) override { dlg_.RemoveTag(tag); }
    void ReleaseRecentButton() override { dlg_.sbtRecentTags->setChecked(false); }

private:
    TQueryDlg& dlg_;
};

// savedLayout is read here, at construction, and given back after each hide, while the pointer and
// the keypad mode are read anew at each showing. The signals are bound after the controls have
// their first values, so setting those runs no handler.
TQueryDlg::TQueryDlg(TDbObj& store, MainWindowForQueryWindow& mainWindow, vcl::KeyboardLayoutSwitch& layouts,
                     QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), store_(store), main_(mainWindow), layouts_(layouts),
      savedLayout(layouts.ActiveLayoutName())
{
    setObjectName("QueryDlg");
    setWindowTitle("Object information");
    resize(kDesignWidth, kDesignHeight);
    setMinimumHeight(kLeastHeight);

    Panel5 = new QWidget(this);
    Panel5->setObjectName("Panel5");
    lbName = new QLabel("Name/id", Panel5);
    lbName->setObjectName("lbName");
    Text = new QLineEdit(Panel5);
    Text->setObjectName("Text");
    Text->setToolTip("Displayed text");
    Text->setMaxLength(29);
    ObjData = new QPlainTextEdit(Panel5);
    ObjData->setObjectName("ObjData");
    ObjData->setReadOnly(true);
    ObjData->viewport()->setBackgroundRole(QPalette::Button);
    ckWarning = new QCheckBox("Warning before wp.", Panel5);
    ckWarning->setObjectName("ckWarning");
    rbMinutes = new QRadioButton("Minutes", Panel5);
    rbMinutes->setObjectName("rbMinutes");
    rbNm = new QRadioButton("NM", Panel5);
    rbNm->setObjectName("rbNm");
    seMinutes = new QSpinBox(Panel5);
    seMinutes->setObjectName("seMinutes");
    seMinutes->setRange(0, 1440);
    seMinutes->setValue(1);
    dtTime = new QTimeEdit(Panel5);
    dtTime->setObjectName("dtTime");
    dtTime->setDisplayFormat("HH:mm");
    ckFill = new QCheckBox("Fill", Panel5);
    ckFill->setObjectName("ckFill");
    for (QWidget* w : {static_cast<QWidget*>(ckWarning), static_cast<QWidget*>(rbMinutes),
                       static_cast<QWidget*>(rbNm), static_cast<QWidget*>(seMinutes),
                       static_cast<QWidget*>(dtTime), static_cast<QWidget*>(ckFill)})
        w->hide();
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lbName);
    nameRow->addWidget(Text, 1);
    auto* dataRow = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ckWarning), static_cast<QWidget*>(seMinutes),
                       static_cast<QWidget*>(rbMinutes), static_cast<QWidget*>(rbNm),
                       static_cast<QWidget*>(dtTime), static_cast<QWidget*>(ckFill)})
        dataRow->addWidget(w);
    dataRow->addStretch(1);
    auto* left = new QVBoxLayout(Panel5);
    left->setContentsMargins(2, 2, 2, 2);
    left->addLayout(nameRow);
    left->addWidget(ObjData, 1);
    left->addLayout(dataRow);

    Panel6 = new QWidget(this);
    Panel6->setObjectName("Panel6");
    pnRouteInfo = new QWidget(Panel6);
    pnRouteInfo->setObjectName("pnRouteInfo");
    auto* grid = new QGridLayout(pnRouteInfo);
    grid->setContentsMargins(0, 0, 0, 0);
    edFR = RouteEdit(pnRouteInfo, grid, "From:", "edFR", 0, 0);
    edTO = RouteEdit(pnRouteInfo, grid, "To:", "edTO", 0, 1);
    edOW = RouteEdit(pnRouteInfo, grid, "Owner:", "edOW", 1, 0);
    edTG = RouteEdit(pnRouteInfo, grid, "Tag:", "edTG", 1, 1);
    edPW = RouteEdit(pnRouteInfo, grid, "Password:", "edPW", 2, 0);
    edPW->setEchoMode(QLineEdit::Password);
    auto* tagButtons = new QHBoxLayout;
    sbtRecentTags = new QToolButton(pnRouteInfo);
    sbtRecentTags->setObjectName("sbtRecentTags");
    sbtRecentTags->setText("Recent");
    sbtRecentTags->setCheckable(true);
    btnPWSet = new QPushButton("Set", pnRouteInfo);
    btnPWSet->setObjectName("btnPWSet");
    tagButtons->addWidget(btnPWSet);
    tagButtons->addWidget(sbtRecentTags);
    tagButtons->addStretch(1);
    grid->addLayout(tagButtons, 2, 2, 1, 2);
    pnRouteInfo->hide();
    ObjInfo = new QPlainTextEdit(Panel6);
    ObjInfo->setObjectName("ObjInfo");
    ObjInfo->setToolTip("Additonal text");
    ObjInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* right = new QVBoxLayout(Panel6);
    right->setContentsMargins(2, 2, 2, 2);
    right->addWidget(pnRouteInfo);
    right->addWidget(ObjInfo, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName("Panel3");
    OKBtn = new QPushButton("OK", Panel3);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    QueryBtn = new QPushButton("Query chart", Panel3);
    QueryBtn->setObjectName("QueryBtn");
    FileBtn = new QPushButton(QString::fromStdString(addPictureCaption), Panel3);
    FileBtn->setObjectName("FileBtn");
    WpBtn = new QPushButton("Route info", Panel3);
    WpBtn->setObjectName("WpBtn");
    auto* buttons = new QHBoxLayout(Panel3);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(1);
    for (QPushButton* b : {OKBtn, QueryBtn, FileBtn, WpBtn}) buttons->addWidget(b, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    iKeyBoard1 = new vcl::IKeyBoard(Panel1);
    iKeyBoard1->setObjectName("iKeyBoard1");
    iKeyBoard1->SetLayout(vcl::kLayoutEnglishUk);
    iKeyBoard2 = new vcl::IKeyBoard(Panel1);
    iKeyBoard2->setObjectName("iKeyBoard2");
    iKeyBoard2->SetLayout(vcl::kLayoutNorwegian);
    iKeyBoard2->hide();
    auto* keyboards = new QVBoxLayout(Panel1);
    keyboards->setContentsMargins(0, 0, 0, 0);
    keyboards->addWidget(iKeyBoard1);
    keyboards->addWidget(iKeyBoard2);

    auto* halves = new QHBoxLayout;
    halves->addWidget(Panel5, 1);
    halves->addWidget(Panel6, 1);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addLayout(halves, 1);
    column->addWidget(Panel3);
    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(2, 2, 2, 2);
    all->setSpacing(2);
    all->addLayout(column, 1);
    all->addWidget(Panel1);
    BindEvents();
    // With the program's own frame its border and caption go around the client area, which the
    // layout fills.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The sizes set at the start covered the client area alone. With the frame installed they are
    // set again with its margins added, so the frame takes nothing from the layout's room.
    const QMargins frame = contentsMargins();
    resize(kDesignWidth + frame.left() + frame.right(), kDesignHeight + frame.top() + frame.bottom());
    setMinimumHeight(kLeastHeight + frame.top() + frame.bottom());
}

TQueryDlg::~TQueryDlg() = default;

// Check boxes and buttons use clicked, which setChecked does not send. The value, time and text
// signals also come when code sets the control, which is why FormActivate sets filling around its
// own changes.
void TQueryDlg::BindEvents()
{
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(QueryBtn, &QPushButton::clicked, this, [this] { QueryBtnClick(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(WpBtn, &QPushButton::clicked, this, [this] { WpBtnClick(true); });
    connect(ckWarning, &QCheckBox::clicked, this, [this] { ckWarningClick(); });
    connect(rbMinutes, &QRadioButton::clicked, this, [this] { rbMinutesClick(); });
    connect(rbNm, &QRadioButton::clicked, this, [this] { rbNmClick(); });
    connect(seMinutes, &QSpinBox::valueChanged, this, [this] { seMinutesChange(); });
    connect(ckFill, &QCheckBox::clicked, this, [this] { ckFillClick(); });
    connect(dtTime, &QTimeEdit::timeChanged, this, [this] { dtTimeChange(); });
    connect(edFR, &QLineEdit::textChanged, this, [this] { edFRChange(); });
    connect(edTO, &QLineEdit::textChanged, this, [this] { edTOChange(); });
    connect(edOW, &QLineEdit::textChanged, this, [this] { edOWChange(); });
    connect(edTG, &QLineEdit::textChanged, this, [this] { edTGChange(); });
    connect(edPW, &QLineEdit::textChanged, this, [this] { edPWChange(); });
    connect(btnPWSet, &QPushButton::clicked, this, [this] { btnPWSetClick(); });
    connect(sbtRecentTags, &QToolButton::clicked, this, [this] { sbtRecentTagsClick(); });
    for (QWidget* w : {static_cast<QWidget*>(Text), static_cast<QWidget*>(ObjInfo), static_cast<QWidget*>(dtTime),
                       static_cast<QWidget*>(seMinutes), static_cast<QWidget*>(edFR), static_cast<QWidget*>(edTO),
                       static_cast<QWidget*>(edOW), static_cast<QWidget*>(edTG), static_cast<QWidget*>(edPW)})
        w->installEventFilter(this);
}

bool TQueryDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const struct {
            QObject* control;
            void (TQueryDlg::*enter)();
        } entered[] = {{Text, &TQueryDlg::TextEnter},           {ObjInfo, &TQueryDlg::ObjInfoEnter},
                       {dtTime, &TQueryDlg::dtTimeEnter},       {seMinutes, &TQueryDlg::seMinutesEnter},
                       {edFR, &TQueryDlg::edFREnter},           {edTO, &TQueryDlg::edTOEnter},
                       {edOW, &TQueryDlg::edOWEnter},           {edTG, &TQueryDlg::edTGEnter},
                       {edPW, &TQueryDlg::edPWEnter}};
        for (const auto& e : entered)
            if (watched == e.control) (this->*e.enter)();
    }
    return QWidget::eventFilter(watched, event);
}

void TQueryDlg::TextEnter() { SetTypingTarget(Text); }
void TQueryDlg::ObjInfoEnter() { SetTypingTarget(ObjInfo); }
void TQueryDlg::dtTimeEnter() { SetTypingTarget(dtTime); }
void TQueryDlg::seMinutesEnter() { SetTypingTarget(seMinutes); }
void TQueryDlg::edFREnter() { SetTypingTarget(edFR); }
void TQueryDlg::edTOEnter() { SetTypingTarget(edTO); }
void TQueryDlg::edOWEnter() { SetTypingTarget(edOW); }
void TQueryDlg::edTGEnter() { SetTypingTarget(edTG); }
void TQueryDlg::edPWEnter() { SetTypingTarget(edPW); }

// Both keyboards get the target, the hidden one too, so a language change while the window shows
// finds the right field.
void TQueryDlg::SetTypingTarget(QWidget* control)
{
    iKeyBoard1->SetTypingTarget(control);
    iKeyBoard2->SetTypingTarget(control);
}

// The old object is stored while pick_ still names it. That store hides the window if a past-track
// point was showing, hence isVisible() is asked again afterwards: a hidden window goes through
// show() and its events, a visible one is only refilled. An infoNumber below 2 opens a route with
// its route panel.
void TQueryDlg::ShowObject(const ObjectPick& pick)
{
    if (isVisible()) StoreObjectData();
    pick_ = pick;
    ownTrackIndex = -1;
    if (IsRoute()) pick_.waypoint = ShownRouteSlot(pick_, main_.RouteStoredForward());
    if (isVisible()) {
        filledKey = -1;
        showWpInfo = !(IsRoute() && pick_.infoNumber < 2);
        FormActivate(false);
    } else {
        show();
    }
    raise();
}

// An empty pick with an index of 0 or more stands for a past-track point; an index of -1 means a
// stored object. Storing comes first, as pick_ is overwritten next.
void TQueryDlg::ShowOwnTrackPoint(int index)
{
    if (isVisible()) StoreObjectData();
    pick_ = {};
    ownTrackIndex = index;
    if (isVisible()) FormActivate(false);
    else show();
    raise();
}

void TQueryDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns.
    // Refilling on them would replace edits that are not stored yet.
    if (event->spontaneous()) return;
    FormShow();
    FormActivate(true);
}

void TQueryDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void TQueryDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// A route is locked when it has a password and the one last entered differs from it. A route
// without a password, or one PickedRoute does not find, is not locked.
bool TQueryDlg::PasswordRule() const
{
    if (!IsRoute()) return false;
    const core::R_typ* route = main_.PickedRoute(pick_.header.id);
    return route && !route->routePassword.empty() && route->routePassword != main_.EnteredRoutePassword();
}

bool TQueryDlg::RouteLockText() const
{
    if (!IsRoute()) return false;
    const core::R_typ* route = main_.PickedRoute(pick_.header.id);
    return route && !route->alternatives.empty();
}

// Points into the route that the main window hands out, so what the warning handlers write there
// changes that route before anything is stored. Null when there is no such route or the slot lies
// outside 0 to kRouteSlots - 1; callers have to test it.
core::WP_typ* TQueryDlg::Slot()
{
    core::R_typ* route = main_.PickedRoute(pick_.header.id);
    if (!route || pick_.waypoint < 0 || pick_.waypoint >= core::kRouteSlots) return nullptr;
    return &route->waypoints[size_t(pick_.waypoint)];
}

void TQueryDlg::FormShow()
{
    filledKey = -1;
    locked = PasswordRule();
    showWpInfo = !(IsRoute() && pick_.infoNumber < 2);
    main_.HideChartInspectors();
    // The window sits with its lower edge on the route editor's upper edge; without an editor it
    // goes to the main window's lower left corner. An editor top of 700 and a frame height of 240
    // give y = 460.
    const QRect editor = main_.RouteEditorFrame();
    const QRect frame = main_.MainWindowFrame();
    if (!editor.isEmpty()) move(editor.left(), editor.top() - frameGeometry().height());
    else move(frame.left(), frame.top() + frame.height() - frameGeometry().height());
    if (!locked) (editor.isEmpty() ? static_cast<QWidget*>(Text) : ObjInfo)->setFocus();
    TakeOverDesktop();
    main_.LayoutPanels();
    if (pick_.header.kind == kKindTrack || ownTrackIndex >= 0) main_.SetOverlayDirty();
    ObjInfo->document()->setModified(false);
}

// The pointer onto the buttons, the layout and keyboard of the main window's language, the
// keypad in text entry. The main window's language change runs FormShow on the shown window
// again: the pointer and the keypad mode found by the first run are the ones given back.
void TQueryDlg::TakeOverDesktop()
{
    if (!desktopTaken_) {
        savedCursor = QCursor::pos();
        savedKeypadMode = main_.KeypadEntryMode();
        desktopTaken_ = true;
    }
    const QRect frame = frameGeometry();
    QCursor::setPos(frame.left() + kCursorRight, frame.top() + Panel3->y() + kCursorDown);
    const bool norwegian = main_.LanguageShown() == kNorwegian;
    layouts_.ActivateLayout(norwegian ? vcl::kLayoutNorwegian : vcl::kLayoutEnglishUk);
    iKeyBoard1->setVisible(!norwegian);
    iKeyBoard2->setVisible(norwegian);
    main_.SetKeypadEntryMode(kKeypadTextEntry);
}

// Acts once per taken desktop: without TakeOverDesktop there are no saved values to put back, and
// clearing desktopTaken_ lets the next showing save new ones.
void TQueryDlg::GiveBackDesktop()
{
    if (!desktopTaken_) return;
    QCursor::setPos(savedCursor);
    layouts_.ActivateLayout(savedLayout);
    main_.SetKeypadEntryMode(savedKeypadMode);
    desktopTaken_ = false;
}

// sender tells whether the keyboard focus may move, as on showing the window or pressing the
// button; a plain refill leaves it where it is.
void TQueryDlg::ShowRoutePanel(bool sender)
{
    const bool panel = IsRoute() && !showWpInfo;
    pnRouteInfo->setVisible(panel);
    ObjInfo->setReadOnly(locked);
    if (panel) {
        WpBtn->setText("WP info");
        btnPWSet->setEnabled(false);
        for (QLineEdit* e : {edFR, edTO, edOW, edTG}) e->setEnabled(!locked);
        edPW->setEnabled(!RouteLockText());  // a route the library links keeps its password
        if (sender && !locked) edFR->setFocus();
        sbtRecentTags->setEnabled(!routefiles::TheTextTagManager().RecentTags.empty() && !locked);
        sbtRecentTags->setChecked(recentTags_ && recentTags_->isVisible());
    } else {
        if (sender && !locked) ObjInfo->setFocus();
        WpBtn->setText("Route info");
    }
}

void TQueryDlg::FormActivate(bool sender)
{
    const int64_t key = int64_t(pick_.header.id) + pick_.waypoint + ownTrackIndex;
    locked = PasswordRule();
    ShowRoutePanel(sender);
    FormResize();
    pickPosition = main_.LastPickPosition();
    if (ownTrackIndex >= 0) {
        FillOwnTrackPoint();
        filledKey = key;
        return;
    }
    // Typed text survives a repeated fill of the same object. FormShow and StoreObjectData set
    // filledKey to -1, so after either of them the texts are read from the store again.
    const bool keepText = key == filledKey && ObjInfo->document()->isModified();
    filling = true;
    // FillStoredObject comes before FillTexts because FillTexts may call StoreObjectData, which
    // reads the name, time and fill controls: they must already belong to this object. The
    // button's caption waits for FillTexts, which settles pictureFile.
    FillStoredObject(sender);
    if (!keepText) FillTexts();
    FileBtn->setText(QString::fromStdString(pictureFile.empty() ? addPictureCaption : showPictureCaption));
    changed = false;
    filling = false;
    filledKey = key;
}

void TQueryDlg::SetTextsEnabled(bool enabled)
{
    // ObjInfo is a scrolling text field whose ground is painted by its viewport, so its colour
    // role goes there.
    for (QWidget* w : {static_cast<QWidget*>(Text), static_cast<QWidget*>(ObjInfo)}) {
        w->setEnabled(enabled);
        (w == ObjInfo ? ObjInfo->viewport() : w)->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
    }
}

// A past-track point has nothing to edit: the texts are emptied and disabled until StoreObjectData
// or the next stored object enables them. A point that is not found leaves the description empty.
void TQueryDlg::FillOwnTrackPoint()
{
    Text->clear();
    ObjInfo->clear();
    SetTextsEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(ckWarning), static_cast<QWidget*>(rbMinutes),
                       static_cast<QWidget*>(rbNm), static_cast<QWidget*>(seMinutes),
                       static_cast<QWidget*>(dtTime), static_cast<QWidget*>(ckFill)})
        w->hide();
    setWindowTitle(main_.SecondPastTrackShown() ? "Secondary Past Track" : "Past Track");
    const std::optional<OwnTrackPointInfo> point = main_.OwnTrackPoint(ownTrackIndex);
    ObjData->setPlainText(point ? QString::fromStdString(OwnTrackPointDescription(*point)) : QString());
}

ObjectDescriptionInput TQueryDlg::DescriptionInput()
{
    ObjectDescriptionInput in;
    in.pick = pick_;
    in.route = main_.PickedRoute(pick_.header.id);
    in.storedForward = main_.RouteStoredForward();
    in.locked = locked;
    const IdRecord& h = pick_.header;
    if (h.kind == kKindTrack) {
        in.currentTrack = main_.CurrentTrack(h.id, in.currentTrackNm, in.currentTrackPoints);
        rec::RecordEngine& engine = store_.Engine();
        // Stored points are numbered from 1 and waypoint from 0, so waypoint 0 reads point 1. When
        // the read fails, trackPoint stays unset.
        PointRecord point;
        if (engine.ReadEqual(PointIndex, StoreKey::Point(engine, h.id, uint16_t(pick_.waypoint + 1)),
                             rec::Bytes(point)) == rec::kNoError)
            in.trackPoint = point;
    }
    return in;
}

void TQueryDlg::FillStoredObject(bool)
{
    SetTextsEnabled(true);
    const IdRecord& h = pick_.header;
    // The length is bounded by the array's size, so a name that fills the array without a closing
    // zero is not read past its end.
    Text->setText(Shown(std::string(h.text, strnlen(h.text, sizeof h.text))));
    Text->setModified(false);
    dtTime->setVisible(h.kind == kKindReceived8);
    LocalStamp t;
    const bool local = LocalStampOf(h.time, t);
    // Takes the local hours and minutes off the time: 14:35 takes off 52500 seconds and leaves
    // local midnight plus the odd seconds. StoreObjectData hands dayStart on with the edited hour
    // and minute. A time with no local form stays whole.
    dayStart = local ? h.time - uint32_t(t.hour * 3600 + t.minute * 60) : h.time;
    // A time-of-day mark gets its time here too, though the field stays hidden for it, because
    // StoreObjectData passes on the field's hour and minute whether it shows or not.
    if (local && (h.kind == kKindReceived8 || (h.kind == kKindSymbol && h.count == kSymbolTimeOfDay)))
        dtTime->setTime(QTime(t.hour, t.minute));

    setWindowTitle(QString::fromStdString(ObjectInfoCaption(DescriptionInput())));

    core::WP_typ* slot = IsRoute() ? Slot() : nullptr;
    if (slot) {
        ckWarning->setChecked(pick_.storedPoint && slot->alarmType > 0);
        rbNm->setChecked(slot->alarmType == kCriticalDistance);
        rbMinutes->setChecked(slot->alarmType != kCriticalDistance);
        // Sends valueChanged when the number differs; without filling set, seMinutesChange would
        // take it for an edit and reset approachAck.
        seMinutes->setValue(slot->alarmValue);
        ckWarning->show();
        const bool details = ckWarning->isChecked() && pick_.storedPoint;
        for (QWidget* w : {static_cast<QWidget*>(seMinutes), static_cast<QWidget*>(rbMinutes),
                           static_cast<QWidget*>(rbNm)})
            w->setVisible(details);
        // The critical point of a route joined on load belongs to no stored route.
        const core::R_typ* route = main_.PickedRoute(pick_.header.id);
        const bool joined = route != nullptr && route->joinOnLoad != 0;
        for (QWidget* w : {static_cast<QWidget*>(ckWarning), static_cast<QWidget*>(seMinutes),
                           static_cast<QWidget*>(rbMinutes), static_cast<QWidget*>(rbNm)})
            w->setEnabled(!locked && !joined);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(ckWarning), static_cast<QWidget*>(seMinutes),
                           static_cast<QWidget*>(rbMinutes), static_cast<QWidget*>(rbNm)})
            w->hide();
    }
    ckFill->setVisible((h.kind == kKindLine && h.type > kDangerArea) || h.kind == kKindCircle ||
                       h.kind == kKindRectangle);
    // Types below 20 show as filled: an area line of type 12 has the box ticked, one of type 22
    // has it shown but empty.
    ckFill->setChecked(h.type < 20);
    if (IsRoute()) Text->setEnabled(!locked);
    ObjData->setPlainText(QString::fromStdString(ObjectInfoDescription(DescriptionInput())));
}

void TQueryDlg::FillTexts()
{
    const IdRecord& h = pick_.header;
    const bool route = IsRoute();
    // Number of the stored text: 0 for an object that is no route, infoNumber for slots up to 500,
    // and the slot itself above that. Waypoint 7 with infoNumber 8 reads text 8; waypoint 503
    // reads text 503.
    const uint16_t number =
        !route ? 0 : uint16_t(pick_.waypoint <= kFirstCriticalSlot ? pick_.infoNumber : pick_.waypoint);
    const bool routeText = route && pick_.infoNumber == kRouteTextNumber;
    std::string stored;
    store_.ReadText(h.id, number, stored);
    const ObjectInfoText text = SplitObjectInfoText(stored, routeText);
    pictureFile = text.tags.image;
    if (routeText) {
        edFR->setText(Shown(text.tags.from));
        edTO->setText(Shown(text.tags.to));
        edOW->setText(Shown(text.tags.owner));
        edTG->setText(Shown(text.tags.tags));
        routingName = text.tags.routingName;
        routePassword = text.tags.password;
        // The field is given eight stars or nothing, while the password itself stays in
        // routePassword. setText runs edPWChange, which can enable the button, so the button is
        // disabled after it and not before.
        edPW->setText(locked || routePassword.empty() ? QString() : QString(kMaskedPassword));
        btnPWSet->setEnabled(false);
        btnPWSet->setText(locked ? "Unlock" : "Set");
        btnPWSet->setToolTip(locked ? "Enter password and press 'Unlock' to edit the route"
                                     : "Enter password and press 'Set' to change the route password");
    }
    std::string freeText = text.freeText;
    bool storeNow = false;
    std::string oldLink;
    // The free text is searched for a link only when the tags name no picture. A link found there
    // is stored at once, and the modified mark set below makes StoreObjectData pass the text on as
    // changed.
    if (pictureFile.empty() && TakeOldPictureLink(freeText, oldLink)) {
        pictureFile = oldLink;
        storeNow = true;
    }
    ObjInfo->setPlainText(Shown(freeText));
    ObjInfo->document()->setModified(storeNow);
    if (storeNow) StoreObjectData();
    UnlinkMissingPicture();
}

// exists() with an error code returns false on an error as well, so a path that cannot be examined
// counts as missing. On a locked route the store step returns early, and the link is dropped in
// the window only.
void TQueryDlg::UnlinkMissingPicture()
{
    std::error_code ec;
    if (pictureFile.empty() || std::filesystem::exists(win::Cp1252ToUtf8(pictureFile), ec)) return;
    vcl::ShowMessageBox("Link to missing picture file removed.", kPictureCaption, vcl::MB_OK);
    pictureFile.clear();
    ObjInfo->document()->setModified(true);
    StoreObjectData();
}

// Storing comes before UpdateRouteEditor and the overlay's redraw, so that they follow the new
// values. The picture and the recent-tag window close along with this one.
void TQueryDlg::FormHide()
{
    main_.HidePicture();
    StoreObjectData();
    GiveBackDesktop();
    main_.FocusPositionWindow();
    main_.UpdateRouteEditor();
    main_.LayoutPanels();
    if (pick_.header.kind == kKindTrack) main_.SetOverlayDirty();
    if (recentTags_ && recentTags_->isVisible()) {
        recentTags_->hide();
        sbtRecentTags->setChecked(false);
    }
    if (IsRoute() && pnRouteInfo->isVisible()) RememberTags();
}

void TQueryDlg::OKBtnClick() { hide(); }

// Hiding first stores the edits before the chart is asked for its objects. With the route editor
// open and a waypoint picked the query goes to that waypoint, infoNumber 4 reading waypoints[3];
// otherwise it goes to the position noted when the window was filled.
void TQueryDlg::QueryBtnClick()
{
    hide();
    ce::GeoPoint at = pickPosition;
    const core::R_typ* route = main_.PickedRoute(pick_.header.id);
    if (!main_.RouteEditorFrame().isEmpty() && route && pick_.infoNumber >= 1 && pick_.infoNumber <= core::kRouteSlots) {
        const core::WP_typ& wp = route->waypoints[size_t(pick_.infoNumber - 1)];
        at = {wp.lon, wp.lat};
    }
    main_.SetLastPickPosition(at);
    main_.ShowChartObjectsAt(at);
}

// With a link the button shows the picture, without one it asks for a file. A shown picture or a
// cancelled dialog changes nothing. A picture that cannot be shown loses its link, a chosen file
// becomes the link, and both end in a store and a refill, which also renews the button's caption.
void TQueryDlg::FileBtnClick()
{
    if (!pictureFile.empty()) {
        if (main_.ShowPicture(win::Cp1252ToUtf8(pictureFile))) return;
        vcl::ShowMessageBox("Missing or invalid picture file!", kPictureCaption, vcl::MB_OK);
        pictureFile.clear();
    } else {
        vcl::FileDialogRequest request;
        request.filter = kPictureFilter;
        request.initialDir = (win::ProgramFolder() / "info").string();
        request.fileMustExist = true;
        const std::optional<std::string> chosen = vcl::FileDialogService().Open(request);
        if (!chosen) return;
        pictureFile = win::Utf8ToCp1252(*chosen);
    }
    ObjInfo->document()->setModified(true);
    StoreObjectData();
    FormActivate(false);
}

void TQueryDlg::RemovePictureLink()
{
    pictureFile.clear();
    ObjInfo->document()->setModified(true);
    StoreObjectData();
    FormActivate(false);
}

void TQueryDlg::WpBtnClick(bool sender)
{
    if (sender) showWpInfo = !showWpInfo;
    // Going from a waypoint to the route panel changes what is edited: the waypoint's text is
    // stored under the old pick_ before that turns to text 1. Pressing the button again leaves the
    // pick there and only hides the panel.
    if (IsRoute() && !showWpInfo && pick_.infoNumber >= 2) {
        StoreObjectData();
        pick_.waypoint = 0;
        pick_.infoNumber = kRouteTextNumber;
        FormActivate(false);
        return;
    }
    // RememberTags looks at the panel's visibility, so it has to run before ShowRoutePanel hides
    // the panel.
    if (showWpInfo && pnRouteInfo->isVisible()) RememberTags();
    ShowRoutePanel(sender);
}

void TQueryDlg::FormResize()
{
    WpBtn->setVisible(IsRoute());
    const int overlay = main_.OverlayWidth();
    Panel1->setFixedWidth(overlay >= kWideOverlay ? overlay / 4 : kKeyboardWidth);
}

// Writes the warning into the route's slot at once, and changed tells the later store about it.
// Switching off sets alarmType to 0; switching on takes 2 or 1 by the radio button chosen.
void TQueryDlg::ckWarningClick()
{
    if (filling) return;
    changed = true;
    const bool on = ckWarning->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(seMinutes), static_cast<QWidget*>(rbMinutes), static_cast<QWidget*>(rbNm)})
        w->setVisible(on);
    if (core::WP_typ* slot = Slot())
        slot->alarmType = int16_t(!on ? 0 : rbNm->isChecked() ? kCriticalDistance : kCriticalTime);
}

void TQueryDlg::rbMinutesClick()
{
    if (filling) return;
    changed = true;
    if (core::WP_typ* slot = Slot()) slot->alarmType = kCriticalTime;
}

void TQueryDlg::rbNmClick()
{
    if (filling) return;
    changed = true;
    if (core::WP_typ* slot = Slot()) slot->alarmType = kCriticalDistance;
}

void TQueryDlg::seMinutesChange()
{
    if (filling) return;
    changed = true;
    if (core::WP_typ* slot = Slot()) {
        slot->alarmValue = uint16_t(seMinutes->value());
        slot->approachAck = 0;
    }
}

void TQueryDlg::ckFillClick()
{
    if (!filling) changed = true;
}

void TQueryDlg::dtTimeChange()
{
    if (!filling) changed = true;
}

void TQueryDlg::edFRChange() { MarkRouteTextsModified(); }
void TQueryDlg::edTOChange() { MarkRouteTextsModified(); }
void TQueryDlg::edOWChange() { MarkRouteTextsModified(); }
void TQueryDlg::edTGChange() { MarkRouteTextsModified(); }

// The route fields share ObjInfo's modified mark, since they are handed to the store together with
// the free text as one set.
void TQueryDlg::MarkRouteTextsModified()
{
    if (!filling) ObjInfo->document()->setModified(true);
}

// Not held back by filling, so code that sets this field disables the button afterwards. When
// locked, some text is needed to try; when unlocked, an empty field is accepted and removes the
// password, while a brace keeps the button off.
void TQueryDlg::edPWChange()
{
    const QString typed = edPW->text();
    btnPWSet->setEnabled(locked ? !typed.isEmpty() : !HasBrace(typed));
}

// On a locked route the typed password is compared: a match hides the window with locked still
// set, so nothing is written on the way out, and a mismatch empties the field. On an unlocked
// route the new password reaches the store through hide(), which runs FormHide and
// StoreObjectData; the modified mark has to be set before that.
void TQueryDlg::btnPWSetClick()
{
    const std::string typed = Stored(edPW->text());
    if (locked) {
        main_.SetEnteredRoutePassword(typed);
        if (typed == routePassword) {
            hide();
            main_.ShowRouteEditorAgain();
        } else {
            edPW->clear();
        }
        return;
    }
    routePassword.clear();
    for (char c : typed)
        if (c != '{' && c != '}') routePassword += c;
    filling = true;
    edPW->setText(routePassword.empty() ? QString() : QString(kMaskedPassword));
    filling = false;
    ObjInfo->document()->setModified(true);
    btnPWSet->setEnabled(false);
    hide();
    main_.ShowRouteEditorAgain();
}

void TQueryDlg::sbtRecentTagsClick()
{
    routefiles::TextTagManager& recent = routefiles::TheTextTagManager();
    if (recent.RecentTags.empty()) {
        sbtRecentTags->setChecked(false);
        return;
    }
    if (!sbtRecentTags->isChecked()) {
        if (recentTags_) recentTags_->hide();
        return;
    }
    if (!recentTags_) {
        // The targets object is made first because the tag window is given a plain pointer to it;
        // it has to live as long as that window uses it.
        recentTargets_ = std::make_unique<RecentTagTargets>(*this);
        recentTags_ = std::make_unique<routefiles::TRecentTagDlg>(recent, recentTargets_.get(), this);
    }
    // Shown before it is moved: only then does frameGeometry() include the window's frame, whose
    // height sets it just above this window.
    recentTags_->show();
    recentTags_->move(mapToGlobal(QPoint(Panel6->x(), 0)).x(), y() - recentTags_->frameGeometry().height());
    recentTags_->CheckTags(edTG->text().toStdString());
}

// The recent tags are UTF-8, as the object list and the recent-tag window keep them: the tag
// field's text is taken as it is shown (the store's code page is the store write's business).
void TQueryDlg::AddTag(const std::string& tag)
{
    routefiles::TextTags tags(edTG->text().toStdString());
    tags.AddTag(tag);
    // setText sends textChanged, which marks the route texts modified, so a tag from the
    // recent-tag window is stored like a typed one.
    edTG->setText(QString::fromStdString(tags.Text));
}

void TQueryDlg::RemoveTag(const std::string& tag)
{
    routefiles::TextTags tags(edTG->text().toStdString());
    tags.RemoveTag(tag);
    edTG->setText(QString::fromStdString(tags.Text));
}

void TQueryDlg::RememberTags()
{
    // While the panel is hidden the field can still hold the tags of a route shown before, so only
    // tags on view are remembered.
    if (edTG->text().isEmpty() || !pnRouteInfo->isVisible()) return;
    routefiles::TheTextTagManager().AddRecentTags(edTG->text().toStdString());
}

void TQueryDlg::StoreObjectData()
{
    filledKey = -1;
    if (ownTrackIndex >= 0) {
        // Cleared before hide(), which runs FormHide and comes back here: with the index still
        // set, this branch would be taken a second time.
        ownTrackIndex = -1;
        SetTextsEnabled(true);
        hide();
        return;
    }
    // Nothing is written for a locked route or an empty pick. filledKey is already reset by then,
    // so the next fill reads the store.
    if (locked || pick_.header.id == 0) return;

    ObjectInfoEdits edits;
    edits.name = Text->text().toStdString();
    edits.nameModified = Text->isModified();
    edits.textModified = ObjInfo->document()->isModified();
    ObjectTexts& tags = edits.text.tags;
    tags.from = Stored(edFR->text());
    tags.to = Stored(edTO->text());
    tags.owner = Stored(edOW->text());
    tags.tags = Stored(edTG->text());
    tags.routingName = routingName;
    tags.image = pictureFile;
    tags.password = routePassword;
    edits.text.freeText = Stored(ObjInfo->toPlainText());
    edits.fill = ckFill->isChecked();
    // isHidden() answers for the box itself, that is whether FillStoredObject hid it for this
    // kind, and does not depend on the window being shown.
    edits.fillShown = !ckFill->isHidden();
    edits.hour = dtTime->time().hour();
    edits.minute = dtTime->time().minute();
    edits.changed = changed;

    // The replication countdown travels both ways: it goes in with the context, and the value
    // found there after the call is given back to the main window.
    ObjectInfoStoreContext context;
    context.now = main_.StationTimeUtc();
    context.dayStart = dayStart;
    context.replicationActive = main_.RouteReplicationActive();
    context.replicationCountdown = main_.ReplicationCountdown();
    context.route = IsRoute() ? main_.PickedRoute(pick_.header.id) : nullptr;
    context.storedForward = main_.RouteStoredForward();
    context.lastPickPosition = main_.LastPickPosition();

    const int32_t id = pick_.header.id;
    const ObjectInfoStoreResult result = StoreObjectInfo(store_, pick_, edits, context);
    // The marks are cleared so that a hide following this store passes the same texts as
    // unmodified.
    changed = false;
    Text->setModified(false);
    ObjInfo->document()->setModified(false);
    main_.SetReplicationCountdown(context.replicationCountdown);
    if (result.reloadRoute) main_.ReloadRoute(id);
    if (result.routeRemarksChanged) main_.RouteRemarksChanged();
    if (result.overlayDirty) main_.SetOverlayDirty();
}

}  // namespace korvan::objects
