/*
 * Turns the operator's keys and clicks into searches of the AIS information store and shows the
 * record that was reached. Arrow keys, Enter and the up-down lead to Step, which asks browser_ for
 * a record, either by the text typed or from the one shown, and ShowRecord then fills the edits
 * and the button from the browser's buffer. Two members steer this: field_, the selected search
 * field, and typed_, which tells Step that a key went to an edit. Showing the window hands the
 * browser its store, so that has to happen before a step.
 */
#include "targets/TAisDbDlg.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

#include <array>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/UpDown.h"
#include "targets/FormControls.h"
#include "targets/TargetWindowNeeds.h"

namespace korvan::targets {

namespace {

// Set once the constructor has built the form and cleared by the destructor of the same object, so
// AisDbDlg() gives null outside that span.
TAisDbDlg* g_window = nullptr;

// The edits in the order of the search fields.
constexpr std::array<QLineEdit* TAisDbDlg::*, kAisSearchFieldCount> kEdits = {
    &TAisDbDlg::edName, &TAisDbDlg::edMmsi, &TAisDbDlg::edImo, &TAisDbDlg::edCall};

// Long date, two spaces, short time.
QString ShownTimeText(const QDateTime& time)
{
    // Follows the application's default locale, so the length of the text differs between
    // languages; ShowRecord measures it for that reason.
    const QLocale locale;
    return locale.toString(time.date(), QLocale::LongFormat) + "  " + locale.toString(time.time(), QLocale::ShortFormat);
}

}  // namespace

TAisDbDlg* AisDbDlg() { return g_window; }

TAisDbDlg::TAisDbDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName("AisDbDlg");
    setWindowTitle("Ais data");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Without this, Qt could end the program when this window is the last visible one to be
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", 18));

    edName = Place(new QLineEdit(this), "edName", 8, 8, 176, 24);
    edName->setToolTip("Target info text");
    Label2 = Place(new QLabel("MMSI", this), "Label2", 8, 40, 50, 24);
    edMmsi = Place(new QLineEdit(this), "edMmsi", 60, 40, 124, 24);
    Label1 = Place(new QLabel("IMO", this), "Label1", 8, 70, 50, 24);
    edImo = Place(new QLineEdit(this), "edImo", 60, 70, 124, 24);
    Label21 = Place(new QLabel("CALL:", this), "Label21", 8, 100, 50, 24);
    edCall = Place(new QLineEdit(this), "edCall", 60, 100, 124, 24);
    btnShow = Place(new QPushButton(this), "btnShow", 8, 130, 204, 26);
    udSeek = Place(new vcl::UpDown(this), "udSeek", 190, 8, 22, 116);
    // The control's own position stays put: each arrow is one step of the browser.
    udSeek->SetMin(-1);
    udSeek->SetMax(1);
    udSeek->SetPosition(0);
    edName->setMaxLength(20);
    edCall->setMaxLength(7);
    // Key preview: the window sees every key of its controls first.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::ToolWindow,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The frame's margins are added on top, so the area for the controls stays 220 by 160.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
    SelectField(AisSearchField::Name);
    g_window = this;
}

TAisDbDlg::~TAisDbDlg()
{
    if (g_window == this) g_window = nullptr;
}

void TAisDbDlg::BindEvents()
{
    // Upper case as typed, like the store's name and call sign indexes.
    for (QLineEdit* edit : {edName, edCall})
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            // textEdited is sent for the operator's edits and not for setText, so the rewrite
            // below does not come back here.
            if (text != text.toUpper()) {
                // setText puts the cursor at the end; restoring it lets the operator go on typing
                // in the middle of a name.
                const int cursor = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(cursor);
            }
        });
    udSeek->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection direction) {
        udSeekChangingEx(udSeek, allow, value, direction);
    };
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(btnShow); });
}

void TAisDbDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a window is restored;
    // running FormShow then would wipe the operator's search.
    if (!event->spontaneous()) FormShow(this);
}

void TAisDbDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden at exit, after the program undid its connections: nothing to tell the main window.
    if (!event->spontaneous() && ConnectedTargetWindowNeeds().aisData != nullptr) FormHide(this);
}

bool TAisDbDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == edName) edNameClick(edName);
        else if (watched == edMmsi) edMmsiClick(edMmsi);
        else if (watched == edImo) edImoClick(edImo);
        else if (watched == edCall) edCallClick(edCall);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The window first, then the edit that had the focus.
        if (FormKeyDown(this, key)) return true;
        // These handlers set typed_ after FormKeyDown has run, so a step key pressed in an edit
        // clears typed_ in Step and sets it again here. After Left or Right, the next step
        // therefore searches by the text of the newly selected field.
        if (watched == edName) edNameKeyDown(edName, key);
        else if (watched == edMmsi) edMmsiKeyDown(edMmsi, key);
        else if (watched == edImo) edImoKeyDown(edImo, key);
        else if (watched == edCall) edCallKeyDown(edCall, key);
        // The keys the window acts on go no further (an edit would pass them up to the window).
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// SelectField changes the palettes of the edits, not of this window, so it does not raise another
// PaletteChange here.
void TAisDbDlg::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new colour scheme: the selected field takes its highlight colours.
    if (event->type() == QEvent::PaletteChange) SelectField(field_);
}

void TAisDbDlg::FormShow(QObject* /*Sender*/)
{
    MainWindowForAisData& main = AisDataMain("TAisDbDlg::FormShow");
    browser_.SetStore(main.AisInfoStore());
    const QRect owner = main.MainWindowRect();
    // QRect::bottom() is the last row inside, hence the + 1: with an owner from row 0 to 1079 and
    // a window 190 high, y is 890 and the lower edges meet.
    move(owner.left(), owner.bottom() + 1 - frameGeometry().height());
    // With the MMSI empty, Enter steps instead of replaying and btnShowClick does nothing.
    for (auto edit : kEdits) (this->*edit)->clear();
    btnShow->setText(QString());
    SelectField(AisSearchField::Name);
    edName->setFocus();
}

void TAisDbDlg::FormHide(QObject* /*Sender*/) { AisDataMain("TAisDbDlg::FormHide").SetAisDbButtonDown(false); }

void TAisDbDlg::edNameClick(QObject*) { SelectField(AisSearchField::Name); }
void TAisDbDlg::edMmsiClick(QObject*) { SelectField(AisSearchField::Mmsi); }
void TAisDbDlg::edImoClick(QObject*) { SelectField(AisSearchField::Imo); }
void TAisDbDlg::edCallClick(QObject*) { SelectField(AisSearchField::CallSign); }

void TAisDbDlg::edNameKeyDown(QObject*, int) { KeyInEdit(); }
void TAisDbDlg::edMmsiKeyDown(QObject*, int) { KeyInEdit(); }
void TAisDbDlg::edImoKeyDown(QObject*, int) { KeyInEdit(); }
void TAisDbDlg::edCallKeyDown(QObject*, int) { KeyInEdit(); }

void TAisDbDlg::KeyInEdit()
{
    AisDataMain("TAisDbDlg::KeyDown").RegisterOperatorActivity();
    typed_ = true;
}

bool TAisDbDlg::FormKeyDown(QObject* /*Sender*/, int key)
{
    MainWindowForAisData& main = AisDataMain("TAisDbDlg::FormKeyDown");
    main.RegisterOperatorActivity();
    if (main.ExternalVideoShown()) {
        // Scroll Lock neither switches the monitor back nor reaches the key handling below.
        if (key == Qt::Key_ScrollLock) return false;
        main.RestoreMonitorInput();
        return true;
    }
    switch (key) {
    case Qt::Key_Up: Step(true); break;
    case Qt::Key_Down: Step(false); break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool right = key == Qt::Key_Right;
        QLineEdit* focused = nullptr;
        for (auto edit : kEdits)
            if ((this->*edit)->hasFocus()) focused = this->*edit;
        // With no edit focused, Right starts at the name and Left does nothing. Otherwise the next
        // field is counted from field_, which can differ from the focused edit, since Tab moves
        // the focus without selecting a field.
        if (focused == nullptr) {
            if (right) SelectField(AisSearchField::Name);
        } else {
            SelectField(NextSearchField(field_, right));
        }
        if (focused != nullptr || right) EditOf(field_)->setFocus();
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // After a fresh showing the first Enter finds a record, which fills the MMSI, and the
        // second one replays it.
        if (!edMmsi->text().isEmpty()) btnShowClick(this);
        else Step(true);
        break;
    default: break;
    }
    return false;
}

void TAisDbDlg::udSeekChangingEx(QObject* /*Sender*/, bool& AllowChange, int /*NewValue*/,
                                 vcl::UpDownDirection Direction)
{
    // Refusing the change keeps the position at 0, between -1 and 1, so there is room for a step
    // either way next time.
    AllowChange = false;
    if (Direction == vcl::UpDownDirection::None) return;
    Step(Direction == vcl::UpDownDirection::Up);
}

void TAisDbDlg::Step(bool up)
{
    // When nothing was typed, the MMSI shown tells the browser which record to go on from,
    // whichever field gives the order.
    if (typed_) browser_.SearchTyped(field_, EditOf(field_)->text().toStdString(), up);
    else browser_.StepFrom(field_, TypedNumber(edMmsi->text().toStdString()), up);
    // Found or not, the buffer is shown: the record read before stays when none was found.
    ShowRecord();
    // Clicks on the up-down now go on from the shown record until a key is pressed in an edit.
    typed_ = false;
}

void TAisDbDlg::ShowRecord()
{
    const objects::AisInfoRecord& r = browser_.Record();
    edName->setText(QString::fromStdString(browser_.ShipName()));
    edMmsi->setText(QString::number(r.mmsi));
    // Padded with zeros to nine digits: 1234567 is shown as 001234567.
    edImo->setText(QString::asprintf("%09d", r.imo));
    edCall->setText(QString::fromStdString(browser_.CallSign()));
    MainWindowForAisData& main = AisDataMain("TAisDbDlg::Step");
    // The replay target is set as soon as a record is shown, so btnShowClick passes just the time.
    main.SetReplayTargetMmsi(static_cast<uint32_t>(r.mmsi));
    shownTime_ = QDateTime::fromSecsSinceEpoch(r.lastReport).toLocalTime();
    // The long date takes the button's width: the text steps down in size until it fits.
    const QString text = ShownTimeText(shownTime_);
    // Starts from the window's font, so a short text after a long one is large again. The button
    // is 204 wide, which leaves 196 for the text; at 8 pixels the shrinking stops even if the text
    // is still wider.
    QFont font = this->font();
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > btnShow->width() - 8)
        font.setPixelSize(font.pixelSize() - 1);
    btnShow->setFont(font);
    btnShow->setText(text);
}

void TAisDbDlg::btnShowClick(QObject* /*Sender*/)
{
    if (edMmsi->text().isEmpty()) return;
    AisDataMain("TAisDbDlg::btnShowClick").StartReplayAt(shownTime_);
    hide();
}

void TAisDbDlg::SelectField(AisSearchField field)
{
    field_ = field;
    for (int i = 0; i < kAisSearchFieldCount; ++i) {
        QLineEdit* edit = this->*kEdits[static_cast<size_t>(i)];
        if (i == static_cast<int>(field)) {
            // The selected field in the scheme's highlight colours; the others follow the window.
            QPalette highlight;
            highlight.setColor(QPalette::Base, palette().color(QPalette::Highlight));
            highlight.setColor(QPalette::Text, palette().color(QPalette::HighlightedText));
            edit->setPalette(highlight);
        } else {
            // An empty palette takes back the edit's own colours, so it inherits the window's
            // again.
            edit->setPalette(QPalette());
        }
    }
}

// The field's value is the index, so a new search field needs its edit at the same place in
// kEdits.
QLineEdit* TAisDbDlg::EditOf(AisSearchField field) const { return this->*kEdits[static_cast<size_t>(field)]; }

}  // namespace korvan::targets
