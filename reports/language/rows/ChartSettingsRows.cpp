// The chart display settings: the configuration's short names (captions of the chart page's
// check boxes and labels) and hints, and the chart page's own words: its page label, the
// second line of the four shades box and the words of its two period lists.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

constexpr Section kChart{"ChartSettings", kMainWindow};
constexpr const char* kConfig = "MapConfig";       // the chart display configuration's texts
constexpr const char* kPanel = "ChartSettingsPage";  // the chart page's label and period lists

constexpr LanguageRow kRows[] = {
    kChart.Code("0t", kPanel, "Page"),
    kChart.Code("1", kConfig, "Shallow water dangers"),
    kChart.Code("h1", kConfig, "Show isolated dangers in shallow waters"),
    kChart.Code("2", kConfig, "all dangers"),
    kChart.Code("h2", kConfig, "Show all dangers"),
    kChart.Code("3", kConfig, "all depth contours"),
    kChart.Code("h3", kConfig, "Show all depth contours"),
    kChart.Code("4", kConfig, "spot soundings"),
    kChart.Code("h4", kConfig, "Show spot soundings"),
    kChart.Code("5", kConfig, "cables and pipes"),
    kChart.Code("h5", kConfig, "Show submarine cables and pipelines"),
    kChart.Code("6", kConfig, "accuracy"),
    kChart.Code("h6", kConfig, "Show accuracy and chart quality related symbols"),
    kChart.Code("7", kConfig, "important text"),
    kChart.Code("h7", kConfig, "Show important texts"),
    kChart.Code("8", kConfig, "other text"),
    kChart.Code("h8", kConfig, "Show other texts"),
    kChart.Code("9", kConfig, "light character"),
    kChart.Code("h9", kConfig, "Show light character texts"),
    kChart.Code("10", kConfig, "names for pos.reports"),
    kChart.Code("h10", kConfig, "Show names for position reporting"),
    kChart.Code("11", kConfig, "national language"),
    kChart.Code("h11", kConfig, "Show national language texts"),
    kChart.Code("33", kConfig, "berth numbers"),
    kChart.Code("h33", kConfig, "Show berth numbers"),
    kChart.Code("34", kConfig, "four"),
    kChart.Code("h34", kConfig, "Use shallow and deep contour to provide four depth shades"),
    kChart.Code("34t2", kPanel, "shades"),
    kChart.Code("12", kConfig, "shallow"),
    kChart.Code("h12", kConfig, "Depth for shallow water area color"),
    kChart.Code("13", kConfig, "deep"),
    kChart.Code("h13", kConfig, "Depth for deep water area color"),
    kChart.Code("14", kConfig, "simplified symbols"),
    kChart.Code("h14", kConfig, "Use simplified chart symbols in S52"),
    kChart.Code("15", kConfig, "plain boundaries"),
    kChart.Code("h15", kConfig, "Use plain boundaries in S52"),
    kChart.Code("16", kConfig, "shallow pattern"),
    kChart.Code("h16", kConfig, "Show shallow pattern inside safety contour"),
    kChart.Code("17", kConfig, "lat/long grid"),
    kChart.Code("h17", kConfig, "Show lag/lon grid lines on chart"),
    kChart.Code("18", kConfig, "scale min"),
    kChart.Code("h18", kConfig, "Hide specified chart objects when zoomed out"),
    kChart.Code("19", kConfig, "unknown"),
    kChart.Code("h19", kConfig, "Show '?' for unknown chart objects and attributes"),
    kChart.Code("20", kConfig, "lights cursor info"),
    kChart.Code("h20", kConfig, "Show cursor tool tip for lights"),
    kChart.Code("21", kConfig, "active lights"),
    kChart.Code("h21", kConfig, "Show visible light character flashing on chart"),
    kChart.Code("22", kConfig, "active lead sectors"),
    kChart.Code("h22", kConfig, "Show extended light lead sectors"),
    kChart.Code("23", kConfig, "full light lines"),
    kChart.Code("h23", kConfig, "Show light directional lines to visible range"),
    kChart.Code("24", kConfig, "highlight info"),
    kChart.Code("h24", kConfig, "Show 'i' symbol for objects with information"),
    kChart.Code("25", kConfig, "highlight document"),
    kChart.Code("h25", kConfig, "Show 'i' symbol for objects with documents"),
    kChart.Code("26", kConfig, "highlight date dep."),
    kChart.Code("h26", kConfig, "Show 'd' symbol for date dependent chart objects"),
    kChart.Code("27", kConfig, "date dependent"),
    kChart.Code("h27", kConfig, "Period for date dependent chart object visibility"),
    kChart.Code("h28", kConfig, "First date for date dependent chart object visibility"),
    kChart.Code("h29", kConfig, "Last date for date dependent chart object visibility"),
    kChart.Code("30", kConfig, "update review"),
    kChart.Code("h30", kConfig, "Highlight chart objects updated within a date period"),
    kChart.Code("h31", kConfig, "First date for update review period"),
    kChart.Code("h32", kConfig, "Last date for update review period"),
    kChart.Code("27t1", kPanel, "today"),
    kChart.Code("27t2", kPanel, "ahead"),
    kChart.Code("27t3", kPanel, "route date range"),
    kChart.Code("27t4", kPanel, "custom date range"),
    kChart.Code("27t5", kPanel, "day"),
    kChart.Code("27t6", kPanel, "days"),
    kChart.Code("27t7", kPanel, "week"),
    kChart.Code("27t8", kPanel, "weeks"),
    kChart.Code("27t9", kPanel, "month"),
    kChart.Code("27t10", kPanel, "months"),
    kChart.Code("27t11", kPanel, "year"),
    kChart.Code("30t1", kPanel, "off"),
    kChart.Code("30t2", kPanel, "back"),
};

}  // namespace

std::span<const LanguageRow> ChartSettingsRows() { return kRows; }

}  // namespace korvan::reports::language
