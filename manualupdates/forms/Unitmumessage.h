#pragma once
// The message panel of the manual update screens: a borderless form laid over the Manual
// Update form's page area, with a centred panel holding the message and one row of buttons.
// Prepare sets the text and which buttons show; the caller then runs it modally and reads the
// modal result.

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace korvan::manualupdates {

enum class MessageButtonSet : int { Ok = 0, OkCancel = 1, YesNo = 2 };

// Modal results.
inline constexpr int kMessageOk = 1;
inline constexpr int kMessageCancel = 2;
inline constexpr int kMessageYes = 6;
inline constexpr int kMessageNo = 7;

class TFormMUMessage final : public QDialog {
    Q_OBJECT
public:
    explicit TFormMUMessage(QWidget* parent = nullptr);
    ~TFormMUMessage() override;

    // The label shows `text`; Ok shows the centred "Ok", OkCancel "Ok" and "Cancel", YesNo
    // "Yes" and "No"; any other value shows no button. Enter answers with the visible default
    // button, Escape with the visible cancel button.
    void Prepare(const std::string& text, MessageButtonSet buttons);
    // Prepare, place over `place` (screen coordinates), run modally (through the modal-run
    // service): the modal result.
    int Ask(const std::string& text, MessageButtonSet buttons, const QRect& place, QWidget* form);

    QWidget* PanelMessage;
    QLabel* LabelMessage;
    QPushButton* BtnYes;
    QPushButton* BtnOk2;
    QPushButton* BtnOk1;
    QPushButton* BtnNo;
    QPushButton* BtnCancel;

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentrePanel();
};

// The program's message panel while it exists; null otherwise.
TFormMUMessage* FormMUMessage();

}  // namespace korvan::manualupdates
