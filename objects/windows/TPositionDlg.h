#pragma once
// "Enter position": a small stay-on-top window to type a latitude and a longitude, move the
// main chart there, place the next point of the object being drawn there, and finish the edit.
// Steps: 0 idle, 1 a position was typed, 2 ready to place the point, 3 point placed. Main
// thread only.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "objects/windows/PositionWindowNeeds.h"

namespace korvan::vcl {
class IKeyBoard;
}

namespace korvan::objects {

class TPositionDlg : public QWidget {
public:
    explicit TPositionDlg(MainWindowForPositionWindow& mainWindow, QWidget* parent = nullptr);

    int Step() const { return step_; }
    bool SecondsFormat() const { return seconds_; }
    // The typed position; false (and nothing) when a latitude over 90 or a longitude over 180
    // degrees was typed.
    bool TypedPosition(ce::GeoPoint& out) const;

    // ---- event handlers
    void FormShow();
    void FormHide();
    void OKBtnClick();
    void SecBtnClick();
    void btnKbdClick();
    // True when the key was consumed.
    bool FormKeyDown(int key);
    void edLatChange();
    // A field got the focus: the keypad types into it.
    void edLatEnter();
    void edLonEnter();

    QLineEdit *edLat, *edLon;
    QPushButton *OKBtn, *SecBtn, *btnKbd;
    vcl::IKeyBoard* iKeyBoard1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window sized for a client area 200 pixels wide and `clientHeight` high.
    void ResizeClient(int clientHeight);
    void SetMasks();
    // The field's typed angle in degrees, without its hemisphere.
    double TypedDegrees(const QLineEdit* field) const;
    // A latitude over 90 or a longitude over 180 degrees.
    bool Refused(const QLineEdit* field) const;
    // The field's ground marked while its angle is refused, plain again once it is not.
    void MarkRefused(QLineEdit* field);
    QString Format(int32_t storeUnits, bool lon) const;

    MainWindowForPositionWindow& main_;
    int step_ = 0;
    bool seconds_ = false;
    bool filling_ = false;
};

}  // namespace korvan::objects
