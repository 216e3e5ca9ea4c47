#pragma once
// The window "Ais data": browses the AIS information store, the static data (ship name, MMSI,
// IMO number, call sign, time of the last update) kept for every AIS station received. The
// operator picks the field to search by, types a value or steps through the records in that
// field's order, sees when the shown station's static data last came in, and can replay the
// recorded situation of that moment.
//
// Created once at program start, shown and hidden by the main window's "Query ais database".
// The window sees every key before its edits.

#include <QDateTime>
#include <QWidget>

#include "targets/AisInfoBrowser.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvan::vcl {
class UpDown;
enum class UpDownDirection;
}

namespace korvan::targets {

class TAisDbDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 220;
    static constexpr int kClientHeight = 160;

    explicit TAisDbDlg(QWidget* parent = nullptr);
    ~TAisDbDlg() override;

    QLineEdit* edName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edMmsi = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edImo = nullptr;
    QLabel* Label21 = nullptr;
    QLineEdit* edCall = nullptr;
    QPushButton* btnShow = nullptr;
    vcl::UpDown* udSeek = nullptr;

    void FormShow(QObject* Sender);
    void FormHide(QObject* Sender);
    void edNameClick(QObject* Sender);
    void edMmsiClick(QObject* Sender);
    void edImoClick(QObject* Sender);
    void edCallClick(QObject* Sender);
    void edNameKeyDown(QObject* Sender, int key);
    void edMmsiKeyDown(QObject* Sender, int key);
    void edImoKeyDown(QObject* Sender, int key);
    void edCallKeyDown(QObject* Sender, int key);
    // Every key (a Qt key code) before the focused control sees it; true when the key only
    // switched the display monitor back from the external video and goes no further.
    bool FormKeyDown(QObject* Sender, int key);
    // One step up or down; the control's own position never changes.
    void udSeekChangingEx(QObject* Sender, bool& AllowChange, int NewValue, vcl::UpDownDirection Direction);
    // Replays the moment shown on btnShow; nothing while no MMSI is shown.
    void btnShowClick(QObject* Sender);

    AisSearchField SelectedField() const { return field_; }
    bool Typed() const { return typed_; }
    const QDateTime& ShownTime() const { return shownTime_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BindEvents();
    void SelectField(AisSearchField field);
    void KeyInEdit();  // operator activity; the next step searches from the typed text
    void Step(bool up);
    void ShowRecord();
    QLineEdit* EditOf(AisSearchField field) const;

    AisInfoBrowser browser_;
    AisSearchField field_ = AisSearchField::Name;
    bool typed_ = false;
    QDateTime shownTime_;
};

// The window the program created, or null.
TAisDbDlg* AisDbDlg();

}  // namespace korvan::targets
