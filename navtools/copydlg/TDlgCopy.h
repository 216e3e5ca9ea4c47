#pragma once
// "Replace ?": the question an import of mariner data asks when an incoming object is older than
// the stored object of the same kind and place. It shows the stored object's name and both
// times, and records the operator's answer. Centred on the screen, on top, without a close
// button: one of the four buttons ends it. Made once at start-up; the importer shows it
// modally (through the modal-run service) and reads ReplaceAnswer.

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

namespace korvan::navtools {

// The importer's current pair of records.
struct ReplaceQuestion {
    int kind = 0;                // object type of the stored record
    int32_t number = 0;          // the stored record's number
    std::string name;            // the stored object's name (UTF-8)
    uint32_t storedTime = 0;     // seconds since 1970
    uint32_t incomingTime = 0;
};

enum ReplaceAnswerCode : int {
    kReplaceNone = 0,  // closed otherwise
    kReplaceYes = 1,
    kReplaceNo = 2,
    kReplaceYesToAll = 3,
    kReplaceNoToAll = 4,
};

class TDlgCopy : public QDialog {
    Q_OBJECT
public:
    explicit TDlgCopy(QWidget* parent = nullptr);

    // The pair the next showing presents.
    void SetQuestion(const ReplaceQuestion& question) { question_ = question; }

    void FormShow();
    void btnYesClick();
    void btnNoClick();
    void btnYesAllClick();
    void btnNoAllClick();

    int ReplaceAnswer = kReplaceNone;

    QLabel* Text;
    QLabel* lblDated;
    QLabel* TxtDated;
    QLabel* lblOlder;
    QLabel* TxtOlder;
    QPushButton* btnYes;
    QPushButton* btnYesAll;
    QPushButton* btnNo;
    QPushButton* btnNoAll;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Escape ends nothing: one of the buttons does

private:
    void BindEvents();
    void Answer(int answer);

    ReplaceQuestion question_;
};

}  // namespace korvan::navtools
