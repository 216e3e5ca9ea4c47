/*
 * Turns a filled ReportDocument into indented XML text. Xml walks the fields in document order and
 * drives a Writer, which appends to one string and tracks the nesting depth. Free text passes
 * through AppendEscaped on its way into an element, while element names are written as given and
 * must already be valid XML names.
 */
#include "outside/chartreport/ReportDocument.h"

#include <cstdio>

namespace korvan::chartreport {
namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Character data and attribute values with the five special characters as entities.
void AppendEscaped(std::string& out, std::string_view text)
{
    // Works byte by byte: the bytes of a multi-byte UTF-8 character never equal one of these five,
    // so such text passes through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
}

// Open and Close must be called in pairs with the same name, since nothing here checks the
// nesting; the depth sets the indent of the elements in between.
class Writer {
public:
    void Open(std::string_view name)
    {
        Indent();
        text_ += '<';
        text_ += name;
        text_ += ">\n";
        ++depth_;
    }
    void Close(std::string_view name)
    {
        // Lowered before indenting, so the closing tag lines up with its opening tag.
        --depth_;
        Indent();
        text_ += "</";
        text_ += name;
        text_ += ">\n";
    }
    // Written on a single line, because line breaks or indents inside the element would become
    // part of its value.
    void Value(std::string_view name, std::string_view value)
    {
        Indent();
        text_ += '<';
        text_ += name;
        text_ += '>';
        AppendEscaped(text_, value);
        text_ += "</";
        text_ += name;
        text_ += ">\n";
    }
    void Date(std::string_view name, const std::optional<win::DateTimeParts>& date)
    {
        char content[16] = "", shown[40] = "";
        // The month test keeps the index into kMonths in range. Without a date, or with a month
        // outside 1 to 12, both buffers stay empty and the element is still written.
        if (date && date->month >= 1 && date->month <= 12) {
            std::snprintf(content, sizeof content, "%04d-%02d-%02d", date->year, date->month, date->day);
            std::snprintf(shown, sizeof shown, "%d %s %d", date->day, kMonths[date->month - 1], date->year);
        }
        Indent();
        text_ += '<';
        text_ += name;
        text_ += " formatted=\"";
        text_ += shown;
        text_ += "\">";
        text_ += content;
        text_ += "</";
        text_ += name;
        text_ += ">\n";
    }
    void Cell(std::string_view name, const CellState& cell, bool updateDateOptional)
    {
        Open(name);
        Value("Edition", std::to_string(cell.edition));
        Date("EditionDate", cell.editionDate);
        Value("Update", std::to_string(cell.update));
        // With updateDateOptional an unknown date drops the element; otherwise the element appears
        // empty.
        if (cell.updateDate || !updateDateOptional) Date("UpdateDate", cell.updateDate);
        Close(name);
    }
    // Moves the text out, so this must be the last call on the writer.
    std::string Take() { return std::move(text_); }

private:
    void Indent() { text_.append(size_t(depth_) * 2, ' '); }
    std::string text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    int depth_ = 0;
};

}  // namespace

std::string ReportDocument::Xml() const
{
    Writer w;
    w.Open("ChartReport");
    w.Date("ReportDate", reportDate);
    // An unset reference date leaves the element out, unlike the database date, which is then
    // written empty.
    if (referenceDate) w.Date("ReferenceDate", referenceDate);
    w.Open("Database");
    w.Value("DatabaseName", databaseName);
    w.Value("DatabaseIssue", std::to_string(databaseIssue));
    w.Date("DatabaseDate", databaseDate);
    w.Value("DatabaseImported", databaseImported ? "TRUE" : "FALSE");
    w.Value("ProductsTxtSpecified", products == ProductsCoverage::Full ? "FULL" : products == ProductsCoverage::Partial ? "PARTIAL" : "NO");
    for (const DatasetEntry& set : datasets) {
        w.Open("Dataset");
        w.Value("Name", set.name);
        // A cell may have both states, one or neither; the name is written in each case.
        if (set.installed) w.Cell("SENC", *set.installed, false);
        if (set.listed) w.Cell("PRODUCTSTXT", *set.listed, true);
        w.Close("Dataset");
    }
    w.Close("Database");
    w.Close("ChartReport");
    return w.Take();
}

}  // namespace korvan::chartreport
