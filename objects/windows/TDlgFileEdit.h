#pragma once
// The text window ("Text Edit"): one text file of the program (a log, a report, a line's
// position list) in a memo, printed with its heading lines repeated at the top of every page,
// and saved under a name the operator chooses. Files are Windows-1252 text with CR LF line
// ends. In route mode it shows the route printout and becomes the route export: Save writes
// the active route as LST, CSV, text, RTZ or an RTZ package. The window is made once and shown
// by its openers. Main thread only.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>
#include <QWidget>

#include <filesystem>
#include <string>

#include "objects/windows/TextWindowNeeds.h"

namespace korvan::objects {

class TDlgFileEdit : public QWidget {
    Q_OBJECT  // the main window keeps its floating windows, found by class name, in the chart area

public:
    explicit TDlgFileEdit(MainWindowForTextWindow& mainWindow, QWidget* parent = nullptr);

    // The openers' step: the file, the window's size, whether the text may be edited and how
    // many lines head every printed page; then the window shows and loads the file.
    void ShowFile(const std::filesystem::path& file, QSize size, bool editable, int headerLines);

    // The route printout: the file, shown 755 x 400, editable, 5 heading lines, route mode on.
    void ShowRoutePrintout(const std::filesystem::path& file);
    // The same loaded while the window stays hidden, for the report viewer's route report; and
    // the route mode left when the viewer leaves the route report.
    void LoadRoutePrintout(const std::filesystem::path& file);
    void LeaveRouteMode() { RouteMode = false; }

    // The object list's Export: the active route into a file the operator names, the route
    // format last used preselected (and remembered).
    void ExportActiveRoute();

    // ---- published handlers
    void FormShow();
    void FormHide();
    void FormResize();
    void OKBtnClick();
    void CancelBtnClick();
    void PrintBtnClick();

    QPlainTextEdit* Memo;
    QPushButton *CancelBtn, *OKBtn, *PrintBtn;

    // The file shown; a save replaces it with the chosen file.
    std::filesystem::path ReportTextFile;
    int HeaderLines = 0;
    std::filesystem::path LastSaveDir;  // folder of the last saved file; empty at first
    // The route printout is shown: Save writes the active route (until the window hides).
    bool RouteMode = false;
    // The chart usage report is shown: printing or saving it archives the usage ring (until
    // the window hides).
    bool EncLogMode = false;
    // The route format last saved, index of the route formats (1 LST, 2 CSV, 3 text, 4 PDF,
    // 5 RTZ, 6 RTZ package).
    int LastRouteType = 1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindEvents();
    QStringList MemoLines() const;
    bool SaveMemo(const std::filesystem::path& file);
    // Route mode's save: the active route in the format of the file's extension.
    void SaveRoute(std::filesystem::path file);

    MainWindowForTextWindow& main_;
};

}  // namespace korvan::objects
