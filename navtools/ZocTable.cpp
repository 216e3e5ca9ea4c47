/*
 * Supplies the fixed texts of the table, the note for each cell and the column widths for a window
 * width. A click is answered in two steps: ZocNoteForCell turns the cell into a ZocNote, and
 * ZocNoteText turns that into text, either a constant or, for the depth examples, lines computed
 * from kDepthRules. Some tables are tied by position to each other or to the enum ZocNote, so they
 * must be changed together.
 */
#include "navtools/ZocTable.h"

#include <cstdio>

namespace korvan::navtools {

namespace {

using Row = std::array<const char*, kZocColumns>;

// The ZOC table of S-57 Supplement No. 2; every text cell of the categories ends in a line feed.
const std::array<Row, kZocRows> kTable{{
    {"ZOC", "Pos. Accuracy", "Dpt. Accuracy", "Seafloor Coverage", "Typical Survey Characteristics"},
    {"A1", "±5m + 5% depth", "= 0.50 + 1%d",
     "Full area search undertaken. Significant seafloor features detected and depths measured.\n",
     "Controlled, systematic survey high position and depth accuracy achieved using DGPS or a minimum three high "
     "quality lines of position (LOP) and a multibeam, channel or mechanical sweep system.\n"},
    {"A2", "± 20 m", "= 1.00 + 2%d",
     "Full area search undertaken. Significant seafloor features detected and depths measured.\n",
     "Controlled, systematic survey achieving position and depth accuracy less than ZOC A1 and using a modern "
     "survey echosounder and a sonar or mechanical sweep system.\n"},
    {"B", "± 50 m", "= 1.00 + 2%d",
     "Full area search not achieved; uncharted features, hazardous to surface navigation are not expected but may "
     "exist.\n",
     "Controlled, systematic survey achieving similar depth but lesser position accuracies than ZOC A2, using a "
     "modern survey echosounder, but no sonar or mechanical sweep system.\n"},
    {"C", "± 500 m", "= 2.00 + 5%d", "Full area search not achieved, depth anomalies may be expected.\n",
     "Low accuracy survey or data collected on an opportunity basis such as soundings on passage.\n"},
    {"D", "worse than ZOC C\n", "worse than ZOC C\n",
     "Full area search not achieved, large depth anomalies may be expected.\n",
     "Poor quality data or data that cannot be quality assessed due to lack of information.\n"},
    {"U", "Unassessed", "Unassessed", "Unassessed", "The quality of the bathymetric data has yet to be assessed.\n"},
}};

// Adjacent literals join into one string, so each paragraph is a single line that the window wraps
// to its own width. The blank at the end of a piece separates the words; without it two would run
// together.
constexpr const char* kZocNote =
    "ZOC:\n"
    "The allocation of a ZOC indicates that particular data meets minimum criteria for position and depth accuracy "
    "and seafloor coverage defined in this Table. ZOC categories reflect a charting standard and not just a "
    "hydrographic survey standard. Depth and position accuracies specified for each ZOC category refer to the "
    "errors of the final depicted soundings and include not only survey errors but also other errors introduced in "
    "the chart production process. Data may be further qualified by Object Class \"Quality of Data\" (M_QUAL) "
    "sub-attributes as follows:\n"
    "a) Positional Accuracy (POSACC) and Sounding Accuracy (SOUACC) may be used to indicate that a higher position "
    "or depth accuracy has been achieved than defined in this Table (e.g. a survey where full seafloor coverage was "
    "not achieved could not be classified higher than ZOC B; however, if the position accuracy was, for instance, "
    "± 15 metres, the sub-attribute POSACC could be used to indicate this).\n"
    "b) Swept areas where the clearance depth is accurately known but the actual seabed depth is not accurately "
    "known may be accorded a \"higher\" ZOC (i.e. A1 or A2) providing positional and depth accuracies of the swept "
    "depth meets the criteria in this Table. In this instance, Depth Range Value 1 (DRVAL1) may be used to specify "
    "the swept depth. The position accuracy criteria apply to the boundaries of swept areas.\n"
    "c) SURSTA, SUREND and TECSOU may be used to indicate the start and end dates of the survey and the technique "
    "of sounding measurement.\n";

constexpr const char* kPositionAccuracyNote =
    "Position Accuracy:\n"
    "Position Accuracy of depicted soundings at 95% CI (2.45 sigma) with respect to the given datum. It is the "
    "cumulative error and includes survey, transformation and digitizing errors etc. Position accuracy need not be "
    "rigorously computed for ZOCs B, C and D but may be estimated based on type of equipment, calibration regime, "
    "historical accuracy etc.\n";

constexpr const char* kDepthAccuracyNote =
    "Depth Accuracy:\n"
    "Depth accuracy of depicted soundings = a + (b*d)/100 at 95% CI (2.00 sigma), where d = depth in metres at the "
    "critical depth. Depth accuracy need not be rigorously computed for ZOCs B, C and D but may be estimated based "
    "on type of equipment, calibration regime, historical accuracy etc.\n";

constexpr const char* kTypicalSurveyNote =
    "Typical Survey Characteristics:\n"
    "These descriptions should be seen as indicative examples only.\n"
    "Source: IHO S-57 Supplement No. 2 (June 2009), table of the zones of confidence (CATZOC).\n";

constexpr const char* kSignificantFeaturesNote =
    "Significant seafloor features:\n"
    "Significant seafloor features are defined as those rising above depicted depths by more than:\n"
    "Depth\tSignificant Feature\n"
    "< 40 m\t2 m\n"
    "> 40 m\t10% depth\n"
    "A full seafloor search indicates that a systematic survey was conducted using detection systems, depth "
    "measurement systems, procedures, and trained personnel designed to detect and measure depths on significant "
    "seafloor features. Significant features are included on the chart as scale allows. It is impossible to "
    "guarantee that no significant feature could remain undetected, and significant features may have become "
    "present in the area since the time of the survey.\n";

// Ends in a line feed so that kEchosounderNote can follow with its heading on a new line.
constexpr const char* kControlledSurveysNote =
    "Controlled, systematic surveys:\n"
    "Controlled, systematic (high accuracy) survey (ZOC A1, A2 and B) - a survey comprising planned survey lines, "
    "on a geodetic datum that can be transformed to WGS 84.\n";

// Shown only behind kControlledSurveysNote; no ZocNote value stands for it alone.
constexpr const char* kEchosounderNote =
    "Modern survey echosounder:\n"
    "A high precision single beam depth measuring equipment, generally including all survey echosounders designed "
    "post 1970.\n";

// The depth accuracy rule a + b x d / 100 of the categories whose examples the table opens.
struct DepthRule {
    const char* category;
    double a;
    // The part that grows with depth, in percent, added to a in metres: for C at 100 m, 2.0 + 5 *
    // 100 / 100 = 7.0 m.
    double b;
};
// In the order of DepthExampleA1 to DepthExampleC in ZocNote, because ZocNoteText finds the entry
// by the distance from DepthExampleA1. The figures also stand as text in kTable, and both places
// have to agree.
constexpr std::array<DepthRule, 4> kDepthRules{{{"A1", 0.5, 1}, {"A2", 1.0, 2}, {"B", 1.0, 2}, {"C", 2.0, 5}}};
constexpr std::array<int, 4> kExampleDepths{10, 30, 100, 1000};

// Which note each cell opens: rows 0..4 (rows 5 and 6 open nothing), columns 0..4.
using N = ZocNote;
// Indexed by row first and then column, the reverse of the order in which ZocNoteForCell takes
// them. Row 2, column 4, for example, opens the survey note with the echosounder text.
constexpr std::array<std::array<ZocNote, kZocColumns>, 5> kNoteOfCell{{
    {N::Zoc, N::PositionAccuracy, N::DepthAccuracy, N::None, N::TypicalSurvey},
    {N::None, N::None, N::DepthExampleA1, N::SignificantFeatures, N::ControlledSurveys},
    {N::None, N::None, N::DepthExampleA2, N::SignificantFeatures, N::ControlledSurveysAndEchosounder},
    {N::None, N::None, N::DepthExampleB, N::None, N::ControlledSurveysAndEchosounder},
    {N::None, N::None, N::DepthExampleC, N::None, N::None},
}};

}  // namespace

// The strings are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. Cells outside the table share one static empty string for the same
// reason.
const std::string& ZocCellText(int col, int row)
{
    static const auto texts = [] {
        std::array<std::array<std::string, kZocColumns>, kZocRows> t;
        for (size_t r = 0; r < kTable.size(); ++r)
            for (size_t c = 0; c < kTable[r].size(); ++c) t[r][c] = kTable[r][c];
        return t;
    }();
    static const std::string none;
    if (col < 0 || col >= kZocColumns || row < 0 || row >= kZocRows) return none;
    return texts[size_t(row)][size_t(col)];
}

ZocNote ZocNoteForCell(int col, int row)
{
    // The row limit is the size of kNoteOfCell, 5, and not kZocRows, 7: the rows for D and U are
    // in the table but have no entry here, and looking them up would read past the array.
    if (col < 0 || col >= kZocColumns || row < 0 || row >= int(kNoteOfCell.size())) return ZocNote::None;
    return kNoteOfCell[size_t(row)][size_t(col)];
}

// The dialog gives these notes a narrow panel. A further example needs an entry here as well as in
// the enum, kDepthRules and the switch in ZocNoteText.
bool IsDepthExample(ZocNote note)
{
    return note == ZocNote::DepthExampleA1 || note == ZocNote::DepthExampleA2 || note == ZocNote::DepthExampleB ||
           note == ZocNote::DepthExampleC;
}

// For A1 (a = 0.5, b = 1) the four lines give 0.6, 0.8, 1.5 and 10.5 m.
std::string DepthAccuracyExample(const char* category, double a, double b)
{
    std::string text = std::string("ZOC ") + category + ":\nDepth\t(Accuracy)\n";
    for (int depth : kExampleDepths) {
        // The longest line from the tables above, 1000 m for C with 52.0 m, takes 19 bytes and the
        // terminator, the ± sign counting as two. snprintf would cut off a line that didn't fit.
        char line[64];
        std::snprintf(line, sizeof line, "%d m\t(± %.1f m)\n", depth, a + b * depth / 100.0);
        text += line;
    }
    return text;
}

std::string ZocNoteText(ZocNote note)
{
    switch (note) {
        case ZocNote::None: return {};
        case ZocNote::Zoc: return kZocNote;
        case ZocNote::PositionAccuracy: return kPositionAccuracyNote;
        case ZocNote::DepthAccuracy: return kDepthAccuracyNote;
        case ZocNote::TypicalSurvey: return kTypicalSurveyNote;
        case ZocNote::SignificantFeatures: return kSignificantFeaturesNote;
        case ZocNote::ControlledSurveys: return kControlledSurveysNote;
        case ZocNote::ControlledSurveysAndEchosounder: return std::string(kControlledSurveysNote) + kEchosounderNote;
        case ZocNote::DepthExampleA1:
        case ZocNote::DepthExampleA2:
        case ZocNote::DepthExampleB:
        case ZocNote::DepthExampleC: {
            // DepthExampleB lies 2 after DepthExampleA1 and so picks the third entry, B with 1.0
            // and 2. This holds while the four values follow one another in the enum.
            const DepthRule& r = kDepthRules[size_t(note) - size_t(ZocNote::DepthExampleA1)];
            return DepthAccuracyExample(r.category, r.a, r.b);
        }
    }
    return {};
}

// The fixed column changes from band to band: 1100 pixels fix the coverage at 400, 1000 the survey
// at 420, 708 the coverage at 185, 600 the survey at 192 and 500 the coverage at 115.
ZocWideColumns ZocWideColumnsFor(int windowWidth)
{
    struct Band {
        int fromWidth;
        ZocWideColumns columns;
    };
    // Widest first: the first band the window reaches.
    static constexpr std::array<Band, 5> kBands{{
        {1090, {kColumnSeafloorCoverage, 400}},
        {877, {kColumnTypicalSurvey, 420}},
        {651, {kColumnSeafloorCoverage, 185}},
        {576, {kColumnTypicalSurvey, 192}},
        {0, {kColumnSeafloorCoverage, 115}},
    }};
    // The limits must fall from entry to entry, or a lower one listed earlier would catch the
    // widths meant for a higher one. A limit belongs to its own band: 877 fixes 420, 876 fixes
    // 185.
    for (const Band& band : kBands)
        if (windowWidth >= band.fromWidth) return band.columns;
    // Reached only for a negative width, as the last band starts at 0.
    return kBands.back().columns;
}

}  // namespace korvan::navtools
