// The end of a chart job on the processing page (ABORT, then back, close or the second load),
// the import logs tab and the README button.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <filesystem>
#include <optional>

#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartloading/window/TFormReadme.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

constexpr int kLogNameLength = 20;  // "S63Import yymmdd.log"

QString LogFolder() { return QString::fromStdString((win::ProgramFolder() / "Log").string()); }

// The date of a log file's name, when its digits give one.
std::optional<QDate> LogDate(const QString& name)
{
    // Guards the fixed positions read below: a shorter name could not hold all six digits and the
    // extension.
    if (name.size() < kLogNameLength) return std::nullopt;
    bool yearOk = false, monthOk = false, dayOk = false;
    // The prefix "S63Import " takes positions 0 to 9, so the digits start at 10. "S63Import
    // 240315.log" gives year 24, month 3 and day 15, hence 15 March 2024.
    const int year = name.mid(10, 2).toInt(&yearOk);
    const int month = name.mid(12, 2).toInt(&monthOk);
    const int day = name.mid(14, 2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk || month > 12 || day > 31) return std::nullopt;
    const QDate date(year + 2000, month, day);
    // Catches what the limits above let through, such as month 0 or 30 February.
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace

// One button with several meanings: it stops a running chart job, aborts a running Navtor install,
// or, once the job is over, leaves the page and starts a waiting second load.
void TCIMainWin::ButtonProcessingStopClick()
{
    try {
        if (chartimport::ChartLoadingBusy) {
            // Only asks for the stop and returns. The page stays up until the job itself reports
            // its end.
            chartimport::ChartLoadingStopRequested = true;
            if (engines_.jobs) engines_.jobs->RequestStop();
            return;
        }
        if (TimerNavtorLoad != nullptr && TimerNavtorLoad->isActive()) {
            if (InstallManager) InstallManager->Abort();
            return;
        }
        if (PageControlMain->currentWidget() != TabMain) ShowPage(TabMain);
        // The caption serves as the record of an abort: ShowFinalizingImport and ShowLoadFinished
        // set "Aborted" when a stop was requested. Changing that text there means changing it
        // here.
        const bool aborted = ButtonProcessingStop->text() == "Aborted";
        if (CloseWhenDone) {
            CloseWhenDone = false;
            close();
        }
        if (!AlternativeFolder.empty()) {
            if (!aborted) {
                // The folder is copied and the member emptied before the load starts, so that the
                // second load does not find itself waiting again when it ends.
                const std::string folder = AlternativeFolder;
                AlternativeFolder.clear();
                LoadChartsFrom(folder, "");
            } else {
                DirListCDChange();
            }
        } else {
            DirListCDChange();
        }
        AIOLoadPending = false;
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ButtonProcessingStopClick", error.what());
    }
}

void TCIMainWin::TabLogsShow()
{
    FixedHeight = 0;
    ApplySizeRules();
    MemoLog->clear();
    ListBoxLogDates->clear();
    MemoLog->hide();
    const QDir folder(LogFolder());
    if (!folder.exists()) return;
    // Painting is held back while the list fills, so it is drawn once and not for each entry.
    ListBoxLogDates->setUpdatesEnabled(false);
    for (const QFileInfo& file : folder.entryInfoList({"S63Import*.log"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // Empty logs and names without a valid date get no entry.
        if (file.size() == 0) continue;
        const auto date = LogDate(file.fileName());
        if (!date) continue;
        auto* item = new QListWidgetItem(QLocale().toString(*date, QLocale::LongFormat), ListBoxLogDates);
        // The date itself is stored beside the localised text, so that ListBoxLogDatesClick need
        // not parse that text to find the file.
        item->setData(Qt::UserRole, *date);
    }
    ListBoxLogDates->setUpdatesEnabled(true);
}

void TCIMainWin::ListBoxLogDatesClick()
{
    const QListWidgetItem* item = ListBoxLogDates->currentItem();
    if (!item) return;
    const QDate date = item->data(Qt::UserRole).toDate();
    // Turns the date back into the file name: 15 March 2024 becomes "S63Import 240315.log". The
    // pattern must match the positions read in `LogDate`.
    QFile file(LogFolder() + "/S63Import " + date.toString("yyMMdd") + ".log");
    if (!file.open(QIODevice::ReadOnly)) return;
    MemoLog->setPlainText(QString::fromLatin1(file.readAll()));
    MemoLog->show();
    MemoLog->setFocus();
}

void TCIMainWin::ButtonReadmeClick()
{
    try {
        // Without a chart manager or a README path the click does nothing, and the same holds for
        // a file that cannot be opened.
        if (!engines_.manager || ReadmeFile.empty()) return;
        QFile file(QString::fromStdString(ReadmeFile));
        if (!file.open(QIODevice::ReadOnly)) return;
        FormReadme->MemoReadme->setPlainText(QString::fromLatin1(file.readAll()));
        vcl::RunModal(*FormReadme);
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ButtonReadmeClick", error.what());
    }
}

}  // namespace korvan::chartloading
