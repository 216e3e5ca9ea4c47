#pragma once
// "Bearing list": the small window along the foot of the main window that lists the bearings
// taken for position fixing, newest first, with a check box, the note (editable), the time, the
// bearing, the range of a bearing-and-range entry and an "X" for a line of position. Its buttons
// select entries, delete them, switch their range on or off, save the estimated position where
// the selected lines cross, export or import the bearing file, send the selection as sentences,
// print it, and re-anchor a bearing on a charted object (two chart clicks: pick the bearing by its
// far end, then the object; a light near the second click takes it).
//
// The entries are the program's list BearingEntries; the window edits it. Made once at start-up
// and shown whenever a bearing is added; its bearings are drawn into the chart image while it is
// visible. Main thread only.

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "navtools/brglist/BearingEntries.h"
#include "navtools/brglist/BearingSentences.h"

class QPainter;
class QPushButton;
class QWidget;

namespace korvan::vcl {
class StringGrid;
}
namespace korvan::overlay {
struct PrimitiveContext;
}

namespace korvan::navtools::brglist {

class MainWindowForBrgList;

// The grid's columns.
enum BrgListColumn : int {
    kColCheck = 0,
    kColNote = 1,
    kColTime = 2,
    kColBearing = 3,
    kColRange = 4,
    kColLop = 5,
    kBrgListColumns = 6,
};

class TBrgList : public QDialog {
    Q_OBJECT
public:
    // The PC clock, days since 30 December 1899 (local time).
    using Clock = std::function<double()>;
    static constexpr const char* kCaption = "Bearing list";
    static constexpr int kWidth = 579;
    // Rows the window grows to before the grid scrolls.
    static constexpr int kShownRows = 10;
    static constexpr int kRowPitch = 25;  // row height 24 and the grid line

    // `window` may be null until the composition root connects it.
    TBrgList(MainWindowForBrgList* window, std::filesystem::path programFolder, QWidget* parent = nullptr,
             Clock now = {});
    bool Connected() const { return window_ != nullptr; }

    // ---- Called by the program ----
    // Adds a bearing of `kind` (1 chart, 2 entered, 3 observed, 4 bearing and range); the time of
    // day of the observation (a fraction of a day) counts for kind 3 only.
    void AddBearing(int kind, double observationDayFraction);
    void RefreshGrid();
    void FitColumnTitles();
    void UpdateButtons();
    bool CanComputeEp() const;
    std::optional<EstimatedPosition> ComputeEp() const;
    // A chart click (chart pixels) while ReAnchor is down.
    void ReanchorClick(QPoint click);
    // The right click that cancels on the chart lets ReAnchor go.
    void ReleaseReanchor();
    bool ReanchorDown() const;
    int ReanchorPick() const { return ReanchorPick_; }
    // The chart image's bearings (drawn while the window is visible).
    void PaintBearings(QPainter& canvas, const overlay::PrimitiveContext& context) const;
    // The picked bearing moved to the chart cursor, on the overlay shifted by `pan`.
    void PaintReanchorPreview(QPainter& canvas, QPoint pan, const overlay::PrimitiveContext& context) const;
    bool WriteEpToDrLog(const EstimatedPosition& ep);
    // The two captions of the Export button (the Import one while the list is empty), as the
    // language switch gives them; the grid's next refresh shows the one in force.
    const QString& ExportCaption() const { return ExportCaption_; }
    void SetExportCaptions(const QString& exportCaption, const QString& importCaption)
    {
        ExportCaption_ = exportCaption;
        ImportCaption_ = importCaption;
    }
    // To (from) the bearing file of the Log folder; otherwise to (from) a file the operator
    // chooses. True when a file was written (read).
    bool ExportBearings(bool logFolder);
    bool ImportBearings(bool logFolder);
    bool WriteBearingPrintFile(const std::filesystem::path& file) const;
    std::vector<std::string> BuildBearingSentences(bool withEp);
    void SendBearingSentences(const std::vector<std::string>& message);
    int SentenceSequence() const { return SentenceSequence_; }

    // ---- Handlers ----
    void FormShow();
    void FormHide();
    void btnAllClick();
    void btnNoneClick();
    void btnDeleteClick();
    void btnUseRangeClick();
    void btnSaveEPClick();
    void btnExportClick();
    void btnSendClick();
    void btnSendEPClick();
    void btnPrintClick();
    void btnReAnchorClick();
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect) const;
    void GridMouseDown(QPoint at);  // grid client pixels
    void GridSelectCell(int col, int row, bool& canSelect);
    void GridSetEditText(int col, int row, const QString& text);

    QWidget *Panel1, *Panel2;
    vcl::StringGrid* Grid;
    QPushButton *btnAll, *btnNone, *btnDelete, *btnUseRange, *btnSaveEP, *btnExport, *btnSend, *btnSendEP, *btnPrint,
        *btnReAnchor;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    double Now() const;
    // The entry of a grid row; null for the header and an empty list.
    TBearings* EntryOfRow(int row);
    int IndexOfId(int32_t id) const;
    void CurrentToLastEntry();
    void PlaceAtFoot();
    // Sets each button's least width from its caption; returns the width the row needs, in pixels.
    int FitButtons();
    double ReanchorRange(const TBearings& entry, const ce::GeoPoint& anchor) const;
    // The bearing file of the Log folder, or the one the operator chooses; none when cancelled.
    enum class FileChoice { Open, Save };
    std::optional<std::filesystem::path> BearingFileOf(bool logFolder, FileChoice choice) const;

    MainWindowForBrgList* window_;
    std::filesystem::path programFolder_;
    Clock now_;
    std::vector<int32_t> RowIds_;  // the id of each grid row; -1 for none
    int CurrentRow_ = 0, CurrentCol_ = kColNote;
    int CurrentEntry_ = -1;
    int32_t NextId_ = 0;
    int SentenceSequence_ = kFirstMessageSequence;
    int ReanchorPick_ = -1;
    QString ExportCaption_, ImportCaption_;
};

}  // namespace korvan::navtools::brglist
