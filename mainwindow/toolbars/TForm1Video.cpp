// The display monitor's video input switch: the right mouse button on the radar overlay button
// shows the first external video input on the monitor (or toggles the picture-in-picture video
// window when the video window link is on), and any key or mouse press brings the chart picture back.

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsRegistry.h"
#include "core/startup/StartupState.h"
#include "mainwindow/frame/SettingBindings.h"
#include "mainwindow/toolbars/MonitorVideo.h"
#include "mainwindow/messages/VideoMessages.h"
#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {

std::optional<VideoSwitchCommands> VideoSwitchCommandsOf(int32_t protocolVariant)
{
    static constexpr std::array<VideoSwitchCommands, 4> kByVariant{{{31, 30}, {33, 32}, {39, 40}, {41, 42}}};
    if (protocolVariant < 0 || protocolVariant >= int32_t(kByVariant.size())) return std::nullopt;
    return kByVariant[size_t(protocolVariant)];
}

namespace {

// Every mouse press of the program passes here: while the monitor shows an external input, a
// press anywhere brings the chart picture back and goes no further; otherwise the right button
// on an overlay button asks for the video.
class VideoPressFilter final : public QObject {
public:
    explicit VideoPressFilter(TForm1& form) : QObject(&form), form_(form) { QApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) return OtherWindowKey(watched, event);
        if (event->type() != QEvent::MouseButtonPress) return false;
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (form_.ExternalVideoShown()) {
            if (button != Qt::LeftButton && button != Qt::MiddleButton && button != Qt::RightButton) return false;
            form_.RestoreMonitorInput();
            return true;
        }
        if (watched != form_.RadarBtn && watched != form_.RadarBtn2) return false;
        form_.RadarBtnMouseDown(watched, button);
        // The buttons take only the left button; a right press ends here rather than reaching
        // the tool bar as a press that would switch the video off again.
        return button == Qt::RightButton;
    }

private:
    // A key in any other window of the program brings the chart picture back, whether or not
    // the monitor shows a video input (the main window's own keys do so in its key handling).
    // While the video is shown the window's own key handling comes first: the windows that know
    // the video bring the chart picture back and do nothing else with the key, which they would
    // act on had the picture been switched back before they saw it. A key that no window took
    // for the video brings the picture back once it was handled; Scroll Lock never does. A key
    // passed on to the parents counts once.
    bool OtherWindowKey(QObject* watched, QEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() == &form_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (PassedOnToParent(widget, key)) return false;
        lastKey_ = key;
        lastKeyTime_ = key->timestamp();
        lastWidget_ = widget;
        if (!form_.ExternalVideoShown()) {
            form_.RestoreMonitorInput();
        } else if (key->key() != Qt::Key_ScrollLock) {
            QTimer::singleShot(0, this, [this, showing = form_.MonitorVideo.switches] {
                if (form_.ExternalVideoShown() && form_.MonitorVideo.switches == showing) form_.RestoreMonitorInput();
            });
        }
        return false;
    }

    // The key event the last widget did not take, now given to one of its parents. A new key
    // may be built where the last one was: the same event is also the same press, at a parent.
    bool PassedOnToParent(QWidget* widget, const QKeyEvent* key)
    {
        if (key != lastKey_ || key->timestamp() != lastKeyTime_ || lastWidget_ == nullptr || widget == lastWidget_ ||
            !widget->isAncestorOf(lastWidget_))
            return false;
        lastWidget_ = widget;
        return true;
    }

    TForm1& form_;
    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyTime_ = 0;
    QPointer<QWidget> lastWidget_;
};

constexpr std::array<const char*, kVideoInputs> kInputKeys{"Options/other_video_source", "Options/other_video_source_2",
                                                           "Options/other_video_source_3", "Options/other_video_source_4"};
constexpr std::array<const char*, kVideoInputs> kNameKeys{"Options/other_video_source_name", "Options/other_video_source_name_2",
                                                          "Options/other_video_source_name_3", "Options/other_video_source_name_4"};


}  // namespace

void InstallVideoSwitch(TForm1& form) { new VideoPressFilter(form); }

void RegisterVideoSettings(TForm1& form, core::SettingsRegistry& registry)
{
    MonitorVideoInputs& video = form.MonitorVideo;
    registry.values["Options/video_source_alt_protocol"] = IntSetting(video.protocolVariant);
    registry.values["Options/ecdis_video_source"] = IntSetting(sentences::MonitorControlValues.ownInput);
    for (int i = 0; i < kVideoInputs; ++i) {
        registry.values[kInputKeys[size_t(i)]] = IntSetting(video.monitorInputs[size_t(i)]);
        std::string& name = form.VideoInputNames[size_t(i)];
        registry.values[kNameKeys[size_t(i)]] = {[&name] { return core::IniValue{name}; },
                                                 [&name](const core::IniValue& v) {
                                                     if (const auto* text = std::get_if<std::string>(&v)) name = *text;
                                                 }};
    }
}

void UnregisterVideoSettings(core::SettingsRegistry& registry)
{
    registry.values.erase("Options/video_source_alt_protocol");
    registry.values.erase("Options/ecdis_video_source");
    for (int i = 0; i < kVideoInputs; ++i) {
        registry.values.erase(kInputKeys[size_t(i)]);
        registry.values.erase(kNameKeys[size_t(i)]);
    }
}

bool TForm1::MonitorLinkExists() const
{
    return sentences::SensorSlotPortIndex(sentences::kSlotDisplayMonitor) != sentences::kNoPort;
}

void TForm1::ShowVideoOnMonitor(int32_t input)
{
    if (input < 0 || input >= kVideoInputs) return;
    MonitorVideo.selectedInput = input;
    const bool controlUnitKeyboard = core::Keyboard1Present || core::Keyboard2Present;
    const bool standby = ckNoAlarm != nullptr && ckNoAlarm->isChecked();
    if (!controlUnitKeyboard && core::IniGlobals.enable_keypad <= 0 && standby) return;
    if (!MainLoopWork().tenSecond.networkPresentForVideo || !MonitorVideo.InputPresent(input) || !MonitorLinkExists()) return;
    const std::optional<VideoSwitchCommands> commands = VideoSwitchCommandsOf(MonitorVideo.protocolVariant);
    if (!commands) return;
    MonitorVideo.videoShown = true;
    ++MonitorVideo.switches;
    sentences::MonitorControlValues.sourceInput = MonitorVideo.monitorInputs[size_t(input)];
    sentences::SendMonitorCommand(commands->toVideo);
}

bool TForm1::ExternalVideoShown() const { return MonitorVideo.videoShown; }

void TForm1::RestoreMonitorInput()
{
    if (!MonitorLinkExists()) return;
    if (const std::optional<VideoSwitchCommands> commands = VideoSwitchCommandsOf(MonitorVideo.protocolVariant))
        sentences::SendMonitorCommand(commands->toChart);
    MonitorVideo.videoShown = false;
}

void TForm1::RadarBtnMouseDown(QObject*, Qt::MouseButton button)
{
    if (button != Qt::RightButton) return;
    if (core::IniGlobals.vidorra_enabled) return ToggleVideoWindow(*this);
    if (MonitorVideo.InputPresent(0) && MonitorLinkExists()) ShowVideoOnMonitor(0);
}

}  // namespace korvan::mainwindow
