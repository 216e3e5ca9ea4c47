#pragma once
// The main window "Brisline KORVAN", registered on the window-message bus as class "TForm1".
//
// This is the seed of the main window: what the program entry and the start-up need of it.
// Its show handler switches on only the one-second timer (the third of iTimers1), whose first
// tick runs InitApplication and then the settings stage; the tool bars, panels, chart area,
// managers, the other timers' work and the window messages come with the main window's own
// build-out.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace korvan::win {
class BusWindow;
}
namespace korvan::vcl {
class MultiTimer;
}
class QLabel;

namespace korvan::mainwindow {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 1336;
    static constexpr int kClientHeight = 1026;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Enables the third timer of iTimers1 (1000 ms) and nothing else.
    void FormShow(QObject* sender);
    // The one-second timer: nothing before every window exists; the first tick runs
    // InitApplication (and returns when the program is ending); once InitialisationDone is
    // set it runs the settings stage ("Load initials", LoadInitialSettings, "All Created"),
    // which sets StartupComplete and closes the splash window.
    void iTimers1Timer3(QObject* sender);
    // The settings stage: SettingsStatus is 99 while the loaded settings are applied. The
    // keypad and the control-unit keyboards are narrowed with their drivers' status entries.
    void LoadInitialSettings();

    // The centre point the start-up places the mouse pointer by: half the width and half the
    // height, each rounded up.
    QPoint CentrePoint() const;

    vcl::MultiTimer* iTimers1 = nullptr;
    QLabel* lblStatus = nullptr;  // start-up state while the chart area is not built
    std::string OwnAddressText;   // the local address shown after " (own IP:"
    bool ManagersCreated = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BindEvents();

    std::unique_ptr<win::BusWindow> busWindow_;
};

// The main window, while it exists.
extern TForm1* Form1;

}  // namespace korvan::mainwindow
