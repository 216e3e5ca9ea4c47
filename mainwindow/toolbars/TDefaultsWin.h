#pragma once
// The small window of the Default buttons: on its page tsDefault the reset of the operator
// control settings to their standard defaults, on its page tsUser the save and load of a user
// settings file. Made once at start-up, hidden, and kept until the program ends; always on top
// of the main window while shown.

#include <QDialog>

#include <filesystem>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace korvan::chartmanager {
class DefaultSettingsWindow;
}

namespace korvan::mainwindow {

class TForm1;

class TDefaultsWin final : public QDialog {
    Q_OBJECT
public:
    TDefaultsWin(TForm1& form, chartmanager::DefaultSettingsWindow& settings);

    // The Default buttons: a left click shows the reset page, a right press the user settings
    // page; either hides a visible window. Both buttons are down while the window shows.
    void DefBtnClick();
    void DefBtnMouseDown();

    void btnCancelClick();
    void btnSetDefaultClick();
    void ButtonUserSaveClick();
    void ButtonUserLoadClick();

    // The save and load after their file dialogs: false when the operation stopped (logged).
    // A completed one hides the window; the save names the file it wrote through `written`.
    bool SaveTo(const std::filesystem::path& chosen, std::filesystem::path* written = nullptr);
    bool LoadFrom(const std::filesystem::path& chosen);

    QStackedWidget* pcMain = nullptr;
    QWidget *tsDefault = nullptr, *tsUser = nullptr;
    QLabel *lblDefaultLine1 = nullptr, *lblDefaultLine2 = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *btnSetDefault = nullptr, *btnCancel = nullptr;
    QPushButton *ButtonUserSave = nullptr, *ButtonUserLoad = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;  // the buttons' right press

private:
    void TogglePage(QWidget* page);
    TForm1& form_;
    chartmanager::DefaultSettingsWindow& settings_;
};

}  // namespace korvan::mainwindow
