#pragma once
// "Modified By": asked before a manual update is committed: who made it (typed, or picked from
// the respondent list, which starts on the name used last) and an optional update information
// text. "OK" (modal result 1) refuses an empty name with "Name is Mandatory Attribute" and
// otherwise remembers the name in the respondent list; "Cancel" and Escape (2) write nothing.

#include <optional>
#include <string>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace korvan::manualupdates {

inline constexpr int kModifiedByOk = 1;
inline constexpr int kModifiedByCancel = 2;

struct ModifiedBy {
    std::string respondentName;
    std::string updateInfo;  // may be empty
};

class TFormMUModifiedBy final : public QDialog {
    Q_OBJECT
public:
    explicit TFormMUModifiedBy(QWidget* parent = nullptr);
    ~TFormMUModifiedBy() override;

    // Offers the respondent list afresh and shows the dialog modally (through the modal-run
    // service) over `place` (screen coordinates) as a window of `form`'s: the answer after
    // "OK", nullopt after "Cancel".
    std::optional<ModifiedBy> AskModifiedBy(const QRect& place, QWidget* form);

    // Empties the answer and the fields and offers the respondent list again.
    void LoadRespondents();
    void m_okClick();
    void m_cancelClick();

    std::string RespondentName;  // the answer of the last "OK"; empty otherwise
    std::string UpdateInfo;

    QWidget* PanelControls;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* EditInfo;
    QComboBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentrePanel();
};

// The program's Modified By dialog while it exists; null otherwise.
TFormMUModifiedBy* FormMUModifiedBy();

}  // namespace korvan::manualupdates
