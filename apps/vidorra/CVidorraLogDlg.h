#pragma once
// The log window "Sorna Picture in picture log": the last 100 lines of Vidorra.log when it
// opens, then about the last 100 records as they are written.

#include <QWidget>

#include <istream>
#include <string>

class QPlainTextEdit;

namespace korvan::vidorra {

class CVidorraDlg;

// The last `n` lines of a stream (the first may be partial), without CR bytes.
std::string ReadLastLines(std::istream& stream, int n);

class CVidorraLogDlg : public QWidget {
public:
    explicit CVidorraLogDlg(CVidorraDlg& owner);
    ~CVidorraLogDlg() override;

    void OnShowWindow();
    void Append(const std::string& line);  // a formatted record ending in LF

    CVidorraDlg& m_owner;
    int m_maxLines = 100;
    QPlainTextEdit* m_edit;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace korvan::vidorra
