/*
 * Connects the engine's update panel with the chart manager and the main window. Showing the
 * window runs FormShow, which places it and hands the panel the database names; after that the
 * panel drives the work through the callbacks set in the constructor.
 * UpdatesPanelAX1DatabaseChanged keeps the chosen name in CurrentDatabase, and the update notice
 * and FormHide use that name to refresh the right database. Hiding the window runs FormHide, which
 * ends the panel's update before the refresh.
 */
#include "chartmanager/Setupdate.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/frame/FrameDecorator.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/Trace.h"
#include "platform/vcl/CloseOnEscape.h"
#include "platform/vcl/FormFont.h"

namespace korvan::chartmanager {

namespace {

constexpr int kFormWidth = 748, kFormHeight = 450;
constexpr char kUpdateOrderValue[] = "UpdatesEMAIL";
// Matched against the start of the database name, to pick the databases that FormHide refreshes.
constexpr char kS57Prefix[] = "(S57";

}  // namespace

// A missing key, a missing value and an empty text all lead to the default, so the title has an
// address to show even without the engine's entry.
std::string UpdateOrderAddress(const std::string& defaultAddress)
{
    namespace w = korvan::win;
    w::HKEY key = 0;
    if (w::RegOpenKeyEx(w::HKEY_LOCAL_MACHINE, std::string(ce::kEngineKey) + "\\Enum", w::KEY_READ, &key) != 0)
        return defaultAddress;
    w::RegValue value;
    const long rc = w::RegQueryValueEx(key, kUpdateOrderValue, &value);
    // Closed before the result is examined, so both outcomes of the query release the key.
    w::RegCloseKey(key);
    return rc == 0 && !value.text.empty() ? value.text : defaultAddress;
}

// The window hints give a title without a close button, so the operator answers with a button or
// Escape.
TUpdateMsgDlg::TUpdateMsgDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("UpdateMsgDlg");
    setWindowTitle(QStringLiteral("Update Message"));
    QFont font = vcl::FormFont("MS Sans Serif", 11);
    font.setBold(true);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // sized to its text
    txInfo = new QLabel(QStringLiteral("This is info"), this);
    txInfo->setObjectName("txInfo");
    txInfo->setWordWrap(true);
    layout->addWidget(txInfo);
    auto* buttons = new QHBoxLayout;
    auto* next = new QPushButton(QStringLiteral("Continue"), this);
    auto* skip = new QPushButton(QStringLiteral("Skip"), this);
    auto* stop = new QPushButton(QStringLiteral("Stop"), this);
    next->setObjectName("Button1");
    skip->setObjectName("Button2");
    stop->setObjectName("Button3");
    next->setDefault(true);  // Enter continues
    buttons->addWidget(next);
    buttons->addWidget(skip);
    buttons->addWidget(stop);
    layout->addLayout(buttons);
    // The buttons end the dialog with Result codes, not with the panel's answers; AnswerFor
    // translates them afterwards.
    connect(next, &QPushButton::clicked, this, [this] { done(kContinue); });
    connect(skip, &QPushButton::clicked, this, [this] { done(kSkip); });
    connect(stop, &QPushButton::clicked, this, [this] { done(kStop); });
}

// Escape answers as Skip does: the cancel button of the question.
void TUpdateMsgDlg::reject() { done(kSkip); }

void TUpdateMsgDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog's size follows its text, so it is centred when shown and not in the constructor.
    // rect() starts at 0, 0, so its centre is half the size: a screen centre of 959, 519 less 149,
    // 49 for a 300 x 100 dialog puts the corner at 810, 470.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Result code 1 gives 0, code 3 gives 1, and code 2 or QDialog's own rejected code 0 gives 2. The
// two numberings differ, so a dialog result must not go to the panel untranslated.
int32_t TUpdateMsgDlg::AnswerFor(int dialogResult)
{
    return dialogResult == kContinue ? 0 : dialogResult == kSkip ? 1 : 2;
}

// The main window is held by reference and must outlive this window.
TCm93Update::TCm93Update(MainWindowForChartUpdate& window, std::string defaultAddress, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window_(window), defaultAddress_(std::move(defaultAddress))
{
    resize(kFormWidth, kFormHeight);
    auto* layout = new QVBoxLayout(this);
    // The panel is a child widget, so Qt deletes it along with this window.
    UpdatesPanelAX1 = new UpdatesPanelControl(this);
    layout->addWidget(UpdatesPanelAX1);
    UpdatesPanelAX1->OnDatabaseChanged = [this](const std::string& name) { UpdatesPanelAX1DatabaseChanged(name); };
    // result is a reference all the way through, because the handler's answer travels back to the
    // panel in it.
    UpdatesPanelAX1->OnS57UpdatesProgress = [this](int32_t state, int32_t& result, const std::string& data,
                                                   const std::string& dataSet) {
        UpdatesPanelAX1S57UpdatesProgress(state, result, data, dataSet);
    };
    UpdatesPanelAX1->OnS57Updates = [this](int32_t owner) { UpdatesPanelAX1S57Updates(owner); };
    UpdatesPanelAX1->OnNotify = [this](int32_t n, const korvan::win::Variant& extra) { UpdatesPanelAX1Notify(n, extra); };
    UpdatesPanelAX1->OnGoToFrame = [this](const std::string& guid) { UpdatesPanelAX1GoToFrame(guid); };
    korvan::vcl::CloseOnEscape(*this);
    // A sizeable frame with the system menu only: the caption's icon and close button.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
}

void TCm93Update::FormShow()
{
    // The address is read again at each showing, so a changed registry entry appears in the title
    // the next time.
    setWindowTitle(QStringLiteral("C-Map CM93/3 update (send email update orders to %1)")
                       .arg(QString::fromStdString(UpdateOrderAddress(defaultAddress_))));
    const QRect panel = window_.MapPanelRect();
    // The left edge and width come from the chart panel, the top from the main window's height:
    // 900 less an own height of 450 puts the top at 450. The window keeps its own height.
    setGeometry(panel.left(), window_.MainWindowHeight() - height(), panel.width(), height());
    // A failing chart manager leaves the window without its database list.
    try {
        if (MapManager* manager = window_.ChartManager()) {
            manager->ApplyAppearance(UpdatesPanelAX1);
            UpdatesPanelAX1->SetDatabaseNames(manager->GetDatabaseNames());
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("TCm93Update::FormShow", e.what());
    }
    // Starts afresh for this showing; UpdatesPanelAX1GoToFrame sets it once the operator has
    // jumped to an object.
    WentToFrame = false;
    // The pointer goes 100, 100 pixels inside the window and the panel takes the keyboard. The
    // panel is given the focus directly: a click made up at that point would press whatever
    // control of the panel lies there, such as its S-57 update button.
    constexpr int kPointerInsetPx = 100;
    QCursor::setPos(mapToGlobal(QPoint(kPointerInsetPx, kPointerInsetPx)));
    UpdatesPanelAX1->setFocus();
}

void TCm93Update::FormHide()
{
    // Two separate try blocks, so a panel that fails to close does not prevent the refresh.
    // Exceptions are stopped here because Qt does not support them leaving an event handler.
    try {
        UpdatesPanelAX1->CloseUpdate();
    } catch (const std::exception& e) {
        korvan::win::LogError("TCm93Update::FormHide", e.what());
    }
    try {
        // rfind with position 0 tests for a prefix. UpdatesPanelAX1S57Updates reports the result
        // but refreshes nothing, so changes to these databases reach the chart manager here.
        if (CurrentDatabase.rfind(kS57Prefix, 0) == 0)
            if (MapManager* manager = window_.ChartManager()) manager->RefreshDatabase(CurrentDatabase);
    } catch (const std::exception& e) {
        korvan::win::LogError("TCm93Update::FormHide", e.what());
    }
}

void TCm93Update::UpdatesPanelAX1DatabaseChanged(const std::string& name)
{
    MapManager* manager = window_.ChartManager();
    if (!manager) return;
    // The name is kept even if the manager does not know the database, and then the panel is not
    // switched. Without a manager the previous name stays.
    CurrentDatabase = name;
    if (manager->HasDatabase(name)) UpdatesPanelAX1->SetDatabase(name);
}

void TCm93Update::UpdatesPanelAX1Notify(int32_t n, const korvan::win::Variant& extra)
{
    if (n == kNotifyUpdated) {
        if (MapManager* manager = window_.ChartManager()) {
            // The refresh comes before the pending notice is cleared, so a refresh that throws
            // leaves the notice standing. The operator's box below appears even when there is no
            // manager.
            manager->RefreshDatabase(CurrentDatabase);
            window_.ClearPendingUpdateNotice();
        }
        window_.ShowErrorBox("C-Map", kErrorUpdatesApplied, kIconWarning);
    } else if (n == kNotifyRemark) {
        // An extra value that holds no string shows nothing, whereas an empty string shows "No
        // Remark".
        if (const auto* text = extra.Get<std::string>()) window_.ShowMessage(kUpdateCaption, text->empty() ? "No Remark" : *text, false);
    }
}

void TCm93Update::UpdatesPanelAX1S57Updates(int32_t owner)
{
    // One number carries three outcomes: kOwnerNone is silent, a negative value is a failure code,
    // and the rest mean applied updates. kOwnerNone is tested first, so it brings no message
    // whatever its sign.
    if (owner == kOwnerNone) return;
    if (owner < 0) {
        const std::string_view text = korvan::win::SystemMessageText(korvan::win::HRESULT(owner));
        // If the system has no text for the code, the number itself is shown: -5 becomes "Error
        // -5".
        window_.ShowMessage(kUpdateCaption, text.empty() ? "Error " + std::to_string(owner) : std::string(text), true);
        return;
    }
    window_.ShowErrorBox("C-Map", kErrorUpdatesApplied, kIconWarning);
}

void TCm93Update::UpdatesPanelAX1S57UpdatesProgress(int32_t state, int32_t& result, const std::string& data,
                                                    const std::string&)
{
    // For other states or an empty text, result keeps the value the panel put in, and no question
    // interrupts the update.
    if ((state != kUpdateCriticalErrors && state != kUpdateNonCriticalErrors) || data.empty()) return;
    result = window_.AskUpdateQuestion(data);
}

void TCm93Update::UpdatesPanelAX1GoToFrame(const std::string& guidText)
{
    if (chartview::MapView* view = window_.MainView()) view->HighlightObjectByGuid(guidText.c_str(), true, true);
    // The refresh is requested and the flag set even when there is no main view to highlight in.
    window_.RequestChartRefresh();
    WentToFrame = true;
}

void TCm93Update::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs after the base class, once the window is being shown, because FormShow moves the
    // pointer relative to it and gives the panel the focus.
    FormShow();
}

void TCm93Update::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closing a window also hides it, so FormHide covers the close button as well as a plain hide.
    FormHide();
}

}  // namespace korvan::chartmanager
