// The table pages of the tide window: the hourly heights or rates, the days of high and low
// waters or of slack waters and strongest streams, the levels and notes with the station
// search, and the safe tide windows.
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "core/colours/ColourArithmetic.h"
#include "platform/vcl/UpDown.h"
#include "tides/TTManager.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTWindowText.h"
#include "tides/windows/TTotalTideWin.h"
#include "tides/windows/TideWindowNeeds.h"

namespace korvan::tides::windows {

namespace {

// The station search starts from this many characters in the search field.
constexpr qsizetype kMinSearchCharacters = 3;

// A row of texts; with a background of its own (else the table's, which follows the scheme).
void SetRow(QTableWidget* table, int row, const std::vector<std::string>& cells, const QColor& background = QColor())
{
    // The row must already exist, which is why the callers raise the row count first. The table
    // takes ownership of each new item and deletes the one it replaces, so filling a row again
    // also drops colours set on its old items.
    for (int c = 0; c < int(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
        if (background.isValid()) item->setBackground(background);
        table->setItem(row, c, item);
    }
}

// Suits a table that should fill its page: the first column is as wide as its contents and the
// others share what is left.
void SetHeader(QTableWidget* table, const QStringList& titles)
{
    // The count comes first because the labels and the per-column mode below address columns that
    // must exist.
    table->setColumnCount(int(titles.size()));
    table->setHorizontalHeaderLabels(titles);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Has to follow the line above, which sets the mode of all columns at once and would undo this
    // exception for the first.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

// Every column as wide as its texts and every row as high as its line, and the table wide
// enough for all columns: the notes beside it take what is left, and no value is cut.
void FitColumns(QTableWidget* table)
{
    // Replaces the modes that SetHeader set, so it has to run after the table is filled; it
    // measures the texts that are there at the time.
    QHeaderView* header = table->horizontalHeader();
    // The columns measured at their contents, the last one not stretched: a stretched last column
    // would make the table wider each time it is fitted.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The frame counts on both sides. With a frame of 1, columns of 150, 50 and 60 and a scroll
    // bar of 16, the width becomes 2 + 260 + 16 = 278.
    int width = 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c) width += header->sectionSize(c);
    width += table->verticalScrollBar()->sizeHint().width();  // room for it, should the rows not fit
    // A minimum rather than a fixed width, so the layout may still make the table wider; the last
    // column then takes the extra room.
    table->setMinimumWidth(width);
    // Then the last column fills the table by its own mode, which a re-polish (the night
    // scheme's palette) keeps.
    header->setStretchLastSection(true);
    // With no columns the index would be -1, hence the test.
    if (table->columnCount() > 0) header->setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
}

// The format must consume exactly one double. A result longer than 63 characters is cut, and
// snprintf still ends it with a zero.
std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Returns string literals, so the caller has nothing to free and the pointer stays valid. A kind
// outside the list gets the last text rather than a null pointer.
const char* KindText(int32_t kind)
{
    switch (kind) {
    case kKindStandardPort: return "Standard port";
    case kKindSecondaryHarmonic: return "Secondary harmonic port";
    case kKindSecondaryNonHarmonic: return "Secondary non-harmonic port";
    case kKindStreamHarmonic: return "Harmonic stream";
    case kKindStreamNonHarmonic: return "Non-harmonic stream";
    default: return "Unknown port";
    }
}

// The sign gives the direction: positive values lie before the spring tide, negative ones after
// it. So 3 gives "3 days before spring tide" and -3 gives "3 days after spring tide".
std::string SpringText(double v)
{
    // The empty text tells UpdateLevelsPage to leave this part out of the header.
    if (v == kAbsentLevel) return {};
    if (v > 1) return Printf("%.0f days before spring tide", v);
    if (v == 1) return "One day before spring tide";
    if (v == 0) return "Spring tide";
    if (v == -1) return "One day after spring tide";
    // The wording already says "after", so the sign is removed before the number is printed.
    return Printf("%.0f days after spring tide", std::abs(v));
}

}  // namespace

// Creates the widgets without station data; UpdateLevelsPage fills them. The page is returned
// without a parent, so the caller has to place it in one, while the layouts hand the widgets on it
// to the page.
QWidget* TTotalTideWin::BuildLevelsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    PanelSearch = new QWidget;
    PanelSearch->setObjectName("PanelSearch");
    auto* search = new QHBoxLayout(PanelSearch);
    search->setContentsMargins(0, 0, 0, 0);
    LabelSearch = new QLabel("Find Station");
    LabelSearch->setObjectName("LabelSearch");
    search->addWidget(LabelSearch);
    EditSearch = new QLineEdit;
    EditSearch->setObjectName("EditSearch");
    search->addWidget(EditSearch, 1);
    layout->addWidget(PanelSearch);
    // Connected to the return key, so the search runs once per confirmed text and not on each key
    // stroke.
    connect(EditSearch, &QLineEdit::returnPressed, this, &TTotalTideWin::EditSearchKeyUp);
    MemoHeader = new QLabel;
    MemoHeader->setObjectName("MemoHeader");
    MemoHeader->setFont(TideWindowFont());
    layout->addWidget(MemoHeader);
    auto* body = new QHBoxLayout;
    MemoNotes = new QPlainTextEdit;
    MemoNotes->setReadOnly(true);
    body->addWidget(MemoNotes, 1);
    PanelLevels = new QTableWidget;
    PanelLevels->setObjectName("PanelLevels");
    PanelLevels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PanelLevels->verticalHeader()->hide();
    PanelLevels->setFont(TideWindowFont());
    // The middle title is blank because that column holds the short names, such as MHWS.
    SetHeader(PanelLevels, {"Level", "", "Height"});
    body->addWidget(PanelLevels, 1);
    layout->addLayout(body, 1);
    return page;
}

// The left side holds a message and the list of safe windows, the right side the minimum, the
// selected window and the button. UpdateSafeWindows decides later which of them are seen.
QWidget* TTotalTideWin::BuildSafePage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new QVBoxLayout;
    PanelSafeTable = new QLabel("No minimum safe tide set");
    PanelSafeTable->setAlignment(Qt::AlignCenter);
    table->addWidget(PanelSafeTable);
    sgTideWins = new QTableWidget;
    sgTideWins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTideWins->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTideWins->setSelectionMode(QAbstractItemView::SingleSelection);
    sgTideWins->verticalHeader()->hide();
    sgTideWins->setFont(TideWindowFont());
    SetHeader(sgTideWins, {"From", "To", "Duration"});
    // Starts hidden with the message in its place, until UpdateSafeWindows has intervals to list.
    sgTideWins->hide();
    table->addWidget(sgTideWins, 1);
    layout->addLayout(table, 3);
    PanelSafeRight = new QWidget;
    auto* rightSide = new QVBoxLayout(PanelSafeRight);
    rightSide->setContentsMargins(0, 0, 0, 0);
    PanelSafeRightTop = new QWidget;
    PanelSafeRightTop->setObjectName("PanelSafeRightTop");
    rightSide->addWidget(PanelSafeRightTop);
    auto* right = new QVBoxLayout(PanelSafeRightTop);
    right->setContentsMargins(0, 0, 0, 0);
    LabelSafe1 = new QLabel("Predicted safe water");
    LabelSafe2 = new QLabel("periods for the next 7 days");
    LabelSafe1->setObjectName("LabelSafe1");
    LabelSafe2->setObjectName("LabelSafe2");
    right->addWidget(LabelSafe1);
    right->addWidget(LabelSafe2);
    cbTideMinSafe2 = new QCheckBox("min.safe tide");
    EditTideMinSafe2 = new QLineEdit("20.0 m");
    EditTideMinSafe2->setFixedWidth(70);
    EditTideMinSafe2->hide();
    udTideMinSafe2 = new vcl::UpDown;
    udTideMinSafe2->SetMin(1);
    udTideMinSafe2->SetMax(200);
    udTideMinSafe2->SetPosition(200);
    // Copies the size of the other up-down control, so that one must have been created before this
    // page is built.
    udTideMinSafe2->setFixedSize(udTideMinSafe->size());
    udTideMinSafe2->hide();
    right->addWidget(cbTideMinSafe2);
    auto* minSafe = new QHBoxLayout;
    minSafe->setSpacing(0);
    minSafe->addWidget(EditTideMinSafe2);
    minSafe->addWidget(udTideMinSafe2);
    minSafe->addStretch();
    right->addLayout(minSafe);
    // Room the side has to spare goes below the message and the minimum, not between its lines.
    right->addStretch();
    // With this policy the panel does not grow past its size hint, so spare height goes to the
    // stretch at the end of the right side.
    PanelSafeRightTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(cbTideMinSafe2, &QCheckBox::toggled, this, &TTotalTideWin::cbTideMinSafe2Click);
    connect(EditTideMinSafe2, &QLineEdit::textEdited, this, &TTotalTideWin::EditTideMinSafe2KeyUp);
    // Passes on just the new value; the reference flag is left as it came and the direction is not
    // used.
    udTideMinSafe2->OnChangingEx = [this](bool&, int v, vcl::UpDownDirection) { udTideMinSafe2ChangingEx(v); };
    // The selected tide window: its times, its port (a double click brings the port back into
    // the window and the chart) and the rest.
    PanelSelSafe = new QWidget;
    PanelSelSafe->setObjectName("PanelSelSafe");
    PanelSelSafe->setFont(TideWindowFont());
    auto* selected = new QGridLayout(PanelSelSafe);
    selected->setContentsMargins(0, 0, 0, 0);
    selected->setVerticalSpacing(0);
    PanelSelTideCap = new QLabel("Selected tide window");
    PanelSelTideCap->setObjectName("PanelSelTideCap");
    selected->addWidget(PanelSelTideCap, 0, 0, 1, 2);
    // The table holds the addresses of the member pointers, so the loop below can create each
    // label and store it in its member in one pass.
    const std::pair<QLabel**, const char*> values[] = {
        {&PanelSelTideFrom, " From"}, {&PanelSelTideTo, " To"},   {&PanelSelTidePort, " Port"},
        {&PanelSelTideMinSafe, " min.safe"}, {&PanelSelTideWP, " WP"}, {&PanelSelTideDur, " Duration"}};
    // Row 0 is taken by the title, which spans both columns.
    int row = 1;
    for (const auto& [value, caption] : values) {
        selected->addWidget(new QLabel(caption), row, 0, Qt::AlignLeft | Qt::AlignTop);
        *value = new QLabel;
        // The row advances here, after the caption was added, so that a caption and its value
        // share a row.
        selected->addWidget(*value, row++, 1);
    }
    selected->setColumnStretch(1, 1);
    // The names can be set only now, since the labels come into being in the loop above.
    PanelSelTideFrom->setObjectName("PanelSelTideFrom");
    PanelSelTideTo->setObjectName("PanelSelTideTo");
    PanelSelTidePort->setObjectName("PanelSelTidePort");
    PanelSelTideMinSafe->setObjectName("PanelSelTideMinSafe");
    PanelSelTideWP->setObjectName("PanelSelTideWP");
    PanelSelTideDur->setObjectName("PanelSelTideDur");
    // QLabel has no double-click signal, so the event is caught in eventFilter, which calls
    // PanelSelTidePortDblClick.
    PanelSelTidePort->installEventFilter(this);
    // A long station name takes a second line rather than the list's width.
    PanelSelTidePort->setWordWrap(true);
    PanelSelSafe->hide();
    rightSide->addWidget(PanelSelSafe);
    PanelSafeRightBottom = new QWidget;
    PanelSafeRightBottom->setObjectName("PanelSafeRightBottom");
    auto* bottom = new QVBoxLayout(PanelSafeRightBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    ButtonSelectSafe = new QPushButton("Select tide window");
    ButtonSelectSafe->setObjectName("ButtonSelectSafe");
    bottom->addWidget(ButtonSelectSafe);
    rightSide->addWidget(PanelSafeRightBottom);
    rightSide->addStretch();
    layout->addWidget(PanelSafeRight, 2);
    connect(ButtonSelectSafe, &QPushButton::clicked, this, &TTotalTideWin::ButtonSelectSafeClick);
    return page;
}

// The current row is -1 when none is chosen. SelectSafeWindow copes with that, and ignores the row
// when it is there to drop a selection.
void TTotalTideWin::ButtonSelectSafeClick() { SelectSafeWindow(sgTideWins->currentRow()); }

// Rebuilds the page for the current station: header lines, notes, then the levels of a tide
// station.
void TTotalTideWin::UpdateLevelsPage()
{
    // Cleared before the station is looked up, so that without a station no texts of the previous
    // one remain.
    MemoHeader->clear();
    MemoNotes->clear();
    PanelLevels->setRowCount(0);
    const TTStation* station = Station();
    if (!station) return;
    const TTStation& s = *station;
    QStringList header;
    header << QString::fromStdString(s.Number + " " + s.Name + " (Time zone " + s.GetOwnZoneText() + ")");
    header << QString::fromStdString(std::string(KindText(s.Kind)) + ", " + s.Country);
    std::string spring = SpringText(s.DaysToSpringTide), moon;
    // -99 stands for "not known". The moon text is made only if the call succeeds and has also
    // replaced this value.
    int32_t days = -99;
    if (manager_.GetDaysToFullMoon(days) && days != -99)
        moon = days == 0 ? "Full moon" : days == 1 ? "One day to full moon" : std::to_string(days) + " days to full moon";
    // The comma appears only when both parts exist, as in "Spring tide, Full moon"; one part alone
    // stands without it, and with neither the header keeps two lines.
    if (!spring.empty() || !moon.empty())
        header << QString::fromStdString(!spring.empty() && !moon.empty() ? spring + ", " + moon : spring + moon);
    MemoHeader->setText(header.join('\n'));
    MemoNotes->setPlainText(QString::fromStdString(s.Note));
    MemoNotes->setVisible(!s.Note.empty());
    // Levels exist for tide stations only, so any other station leaves here, before the tide data
    // is read.
    if (!IsTideStation()) {
        PanelLevels->hide();
        return;
    }
    const TTStationTide& t = StationData.TideStation;
    // Springs and neaps can be told apart only when both high waters are known. If just one is
    // known it is called "Mean High Water", and the loop below skips the other, so a single MHW
    // row results. The low waters follow the same rule.
    const bool springsAndNeapsHigh = t.HighestHighWater != kAbsentLevel && t.LowestHighWater != kAbsentLevel;
    const bool springsAndNeapsLow = t.HighestLowWater != kAbsentLevel && t.LowestLowWater != kAbsentLevel;
    struct Level {
        double value;
        const char *name, *shortName;
    };
    // The order here is the order of the rows, from the highest level down to the lowest.
    const Level levels[] = {
        {t.HighestAstronomicalTide, "Highest Astronomical Tide", "HAT"},
        {t.HighestHighWater, springsAndNeapsHigh ? "Mean High Water Springs" : "Mean High Water", springsAndNeapsHigh ? "MHWS" : "MHW"},
        {t.LowestHighWater, springsAndNeapsHigh ? "Mean High Water Neaps" : "Mean High Water", springsAndNeapsHigh ? "MHWN" : "MHW"},
        {t.MeanSeaLevel, "Mean Sea Level", "MSL"},
        {t.HighestLowWater, springsAndNeapsLow ? "Mean Low Water Neaps" : "Mean Low Water", springsAndNeapsLow ? "MLWN" : "MLW"},
        {t.LowestLowWater, springsAndNeapsLow ? "Mean Low Water Springs" : "Mean Low Water", springsAndNeapsLow ? "MLWS" : "MLW"},
        {t.LowestAstronomicalTide, "Lowest Astronomical Tide", "LAT"},
    };
    for (const Level& level : levels) {
        if (level.value == kAbsentLevel) continue;
        const int row = PanelLevels->rowCount();
        // The table grows by one row for each known level, so skipped levels leave no blank rows.
        PanelLevels->setRowCount(row + 1);
        SetRow(PanelLevels, row, {level.name, level.shortName, MetresText(level.value)});
    }
    // Without a known level the table is not shown, not even its header.
    PanelLevels->setVisible(PanelLevels->rowCount() > 0);
    // Comes after the rows are filled, because the widths are measured from their texts.
    FitColumns(PanelLevels);
    // The page takes the notes' hiding and the table's width now, not at a later re-polish.
    if (QWidget* page = PanelLevels->parentWidget(); page && page->layout()) page->layout()->activate();
}

// Runs when return is pressed in the search field. Text that is too short is ignored without a
// message.
void TTotalTideWin::EditSearchKeyUp()
{
    if (EditSearch->text().size() < kMinSearchCharacters) return;
    const std::string text = EditSearch->text().trimmed().toStdString();
    // The length test above counts spaces, so three spaces get past it and are stopped here once
    // trimmed to nothing.
    if (text.empty()) return;
    const std::string number = manager_.GetFirstStationSearch(text);
    if (number.empty()) return;  // nothing found: the text stays for another try
    // The station found is brought into the chart view whether or not its selection succeeded
    // (a failure keeps the station selected before) and also when it is the one shown already.
    // A station that changes empties the search field (SelectStation).
    SelectStation(number);
    needs_.ShowStationOnChart(StationData.Station.Position);
}

// Does nothing without a selection, when the selection has no station, or when its port is the
// station already shown.
void TTotalTideWin::PanelSelTidePortDblClick()
{
    const TTSafeInterval& selected = StationData.SelectedInterval;
    if (!selected.Selected || !selected.Station || selected.Station->Number == StationData.SelectedStationNumber) return;
    SelectStation(selected.Station->Number);
    needs_.ShowStationOnChart(StationData.Station.Position);
}

// Handles the double click on the port label and mouse moves over the two graph pages. It then
// returns the base class's answer, so handling an event here does not consume it.
bool TTotalTideWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PanelSelTidePort && event->type() == QEvent::MouseButtonDblClick) PanelSelTidePortDblClick();
    if (watched == TabSheetGraphTide && event->type() == QEvent::MouseMove) TabSheetGraphTideMouseMove();
    if (watched == TabSheetGraphStream && event->type() == QEvent::MouseMove) TabSheetGraphStreamMouseMove();
    return QWidget::eventFilter(watched, event);
}

// Settles the page in three steps: message or list, then the button, then the details of the
// selected window. The selection is shown apart from the list, since it may belong to another
// station.
void TTotalTideWin::UpdateSafeWindows()
{
    try {
        TTSafeInterval& selected = StationData.SelectedInterval;
        const int n = StationData.GetSafeIntervalCount();
        const double base = StationData.GraphStart;
        // True only when one interval spans the whole graph. With a graph from 100 to 107, an
        // interval from 99.5 to 107.25 qualifies; two intervals that cover the same time between
        // them do not.
        const bool allSafe = n == 1 && StationData.SafeIntervals[0].Start <= base &&
                             StationData.SafeIntervals[0].End >= base + StationData.GraphLength;
        // Hidden first, so that the branches with only a message leave it hidden and the button's
        // visibility below can be read from it.
        sgTideWins->hide();
        // Both limits at zero mean that no limit is set; this is tested first, so it wins over
        // whatever intervals there are.
        if (MinSafeTide == 0.0 && MaxSafeTide == 0.0) PanelSafeTable->setText("No minimum safe tide set");
        else if (allSafe) PanelSafeTable->setText("Safe waters predicted for all days");
        else if (n == 0) PanelSafeTable->setText("No safe water periods predicted");
        else {
            PanelSafeTable->setText("");
            // A selected window keeps the waypoint it was selected for; otherwise the route's
            // current ETA waypoint is used.
            const int waypoint = selected.Selected ? selected.WaypointIndex : needs_.RouteEtaWaypoint();
            double eta = waypoint >= 0 ? needs_.EtaAtWaypoint(waypoint) : 0.0;
            // Only a real ETA is shifted, so 0 keeps its meaning of "none" in the test further
            // down.
            if (eta != 0.0) eta += manager_.ShipTimeZone() / 144.0;
            // When the selection belongs to another station, the ETA is not compared with this
            // station's intervals, and their state stays kEtaNone.
            const bool otherStation = selected.Selected &&
                                      (!selected.Station || selected.Station->Number != StationData.SelectedStationNumber);
            sgTideWins->setRowCount(n);
            for (int i = 0; i < n; ++i) {
                std::string from, to, duration;
                if (!StationData.GetSafeIntervalTexts(unsigned(i), from, to, duration)) continue;
                TTSafeInterval& interval = StationData.SafeIntervals[size_t(i)];
                int state = kEtaNone;
                if (eta > 0.0 && !otherStation) {
                    // An ETA equal to either end counts as inside. For an interval from 10.25 to
                    // 10.75, an ETA of 10.375 is 0.125 from the start and 0.375 from the end, so
                    // it is near the start. At 10.5 the distances are equal, and the comparison
                    // picks the end.
                    if (eta > interval.End) state = kEtaAfter;
                    else if (eta < interval.Start) state = kEtaBefore;
                    else state = std::abs(eta - interval.Start) >= std::abs(eta - interval.End) ? kEtaInsideNearEnd
                                                                                               : kEtaInsideNearStart;
                }
                // Stored in the interval itself, so the copy that SelectSafeWindow takes carries
                // it along.
                interval.EtaRelation = state;
                SetRow(sgTideWins, i, {from, to, duration});
                // Two states have a colour of their own: too late, and inside near the start. The
                // others keep the table's text colour.
                const std::optional<core::ColorRef> colour =
                    state == kEtaAfter ? std::optional(Colors.UnsafeColor)
                                       : state == kEtaInsideNearStart ? std::optional(Colors.CurveColor) : std::nullopt;
                // Relies on SetRow having just created the three items of this row. Without a
                // colour the loop does not run at all.
                for (int c = 0; c < 3 && colour; ++c) sgTideWins->item(i, c)->setForeground(core::ToQColor(*colour));
            }
            sgTideWins->show();
        }
        // The button is there to select from the list, or to drop the selection whatever the page says.
        PanelSafeRightBottom->setVisible(!sgTideWins->isHidden() || selected.Selected);
        if (!selected.Selected) {
            ButtonSelectSafe->setText("Select tide window");
            PanelSelSafe->hide();
        } else {
            ButtonSelectSafe->setText("Deselect tide window");
            std::string from, to, duration;
            StationData.FormatSafeInterval(selected, from, to, duration, 0.0, 0.0);
            const std::string port = selected.Station ? selected.Station->Name : std::string();
            // The index counts from 0 and the display from 1: index 4 is shown as 5, and a
            // negative index as an empty text.
            const std::string wp = selected.WaypointIndex < 0 ? std::string() : std::to_string(selected.WaypointIndex + 1);
            PanelSelTideFrom->setText(QString::fromStdString(from));
            PanelSelTideTo->setText(QString::fromStdString(to));
            PanelSelTidePort->setText(QString::fromStdString(port));
            PanelSelTideMinSafe->setText(QString::fromStdString(MetresText(selected.MinSafeTide)));
            PanelSelTideWP->setText(QString::fromStdString(wp));
            PanelSelTideDur->setText(QString::fromStdString(duration));
            PanelSelSafe->show();
        }
    } catch (const std::exception&) {
        // The page keeps what was set so far.
    }
}

// Works as a toggle: with a window selected it drops the selection whatever the row, otherwise it
// selects the given row.
void TTotalTideWin::SelectSafeWindow(int row)
{
    TTSafeInterval& selected = StationData.SelectedInterval;
    if (selected.Selected) {
        selected = TTSafeInterval();
    } else {
        // A hidden list may still hold rows from an earlier update, so a row counts only while the
        // list is shown. The page is refreshed here and nobody is notified, since the selection
        // did not change.
        if (row < 0 || row >= StationData.GetSafeIntervalCount() || sgTideWins->isHidden()) {
            UpdateSafeWindows();
            return;
        }
        // The interval is copied, so the selection does not depend on its entry staying in the
        // list.
        selected = StationData.SafeIntervals[size_t(row)];
        // These two fields are set after the copy, which would otherwise overwrite them. The
        // waypoint is fixed at this moment and does not follow the route later.
        selected.WaypointIndex = needs_.RouteEtaWaypoint();
        selected.Selected = true;
    }
    // Called after the selection is complete, so that the main window finds the new state if it
    // reads it now.
    needs_.WaypointTideWindowChanged();
    UpdateSafeWindows();
}

// Skips the work while the page is out of sight, so a caller can use it after any change.
void TTotalTideWin::RefreshSafePage()
{
    if (isVisible() && page_ == Page::Safe) UpdateSafeWindows();
}

// Unlike SelectSafeWindow, this can only clear. The main window is told only if there was a
// selection, while the page is refreshed in either case.
void TTotalTideWin::ClearSelectedSafeWindow()
{
    if (StationData.SelectedInterval.Selected) {
        StationData.SelectedInterval = TTSafeInterval();
        needs_.WaypointTideWindowChanged();
    }
    RefreshSafePage();
}

}  // namespace korvan::tides::windows
