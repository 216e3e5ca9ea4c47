/*
 * Turns a data set's information record and an object's attributes into lines of text. The record
 * path copies raw bytes into a fixed-layout struct and formats its fields, giving an empty result
 * when the bytes are too few. The attribute path has two halves: FormatAttributes writes one flat
 * text and AttributeTextLines splits it again, so both must agree on the carriage return between
 * labels and values and on the bar between list values. No state is kept between calls.
 */
#include "manualupdates/manager/HistoryDetails.h"

#include <chrono>
#include <cstring>
#include <utility>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/store/ManualUpdate.h"

namespace korvan::manualupdates {

namespace {

// The keys must equal, trailing space included, the fallback label that FormatAttributes builds
// from a code. If either side changes alone, the raw "Class code" label is shown instead of the
// name.
constexpr std::pair<const char*, const char*> kUpdateAttributeLabels[] = {
    {"Class code:45001 ", "Date"},
    {"Class code:45002 ", "Information"},
    {"Class code:45003 ", "Source (updates source)"},
    {"Class code:45004 ", "User code"},
    {"Class code:45005 ", "Type of update(0 - local, 1 - official)"},
    {"Class code:45006 ", "Date of review"},
};

constexpr size_t kRecordSize = sizeof(ce::DatasetInfoRecord);
// The name field holds the source identification code (up to 256 characters) and then the data
// set's file name.
constexpr size_t kTextField = 256;

// A UTC file time as a local date; false, `date` untouched, for zero or outside the calendar.
bool FileTimeToDate(uint64_t fileTime, QDate& date)
{
    if (fileTime == 0) return false;
    // 100 ns ticks since 1601-01-01 to seconds since 1970-01-01.
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kEpochDifference = 11'644'473'600;
    // Dividing first drops the fraction of a second and brings even the largest tick count within
    // int64_t. For example, 116444736000000000 ticks give 11644473600 seconds, and less the epoch
    // difference 0, which is 1970-01-01 UTC.
    const int64_t seconds = static_cast<int64_t>(fileTime / kTicksPerSecond) - kEpochDifference;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    if (!utc.isValid()) return false;
    // The date is taken after the change to local time, so it can differ from the UTC day: 23:30
    // UTC falls on the next day one hour east.
    date = utc.toLocalTime().date();
    return true;
}

// A UTC file time as a local date in the user's short format; empty when it has none.
std::string FileTimeText(uint64_t fileTime)
{
    QDate date;
    return FileTimeToDate(fileTime, date) ? QLocale().toString(date, QLocale::ShortFormat).toStdString() : std::string();
}

// The text of a NUL-terminated field of at most `size` characters.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string AgencyText(const ce::Dictionary* dictionary, int32_t code)
{
    std::string name;
    if (dictionary == nullptr || !HOCode2Name(*dictionary, code, &name, nullptr)) return std::to_string(code);
    return name;
}

std::string ValueText(const win::Variant& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return QString::number(v, 'g', 10).toStdString(); }
        std::string operator()(bool v) const { return v ? "1" : "0"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<int32_t>& v) const
        {
            std::string text;
            // The bar goes before every item but the first, so {3, 4, 7} becomes "3|4|7" and an
            // empty list an empty text.
            for (int32_t item : v) text += (text.empty() ? "" : "|") + std::to_string(item);
            return text;
        }
        std::string operator()(win::OleDate v) const
        {
            const auto parts = win::DecodeOleDate(v.days);
            return parts ? QLocale().toString(QDate(parts->year, parts->month, parts->day), QLocale::ShortFormat).toStdString()
                         : std::string();
        }
    };
    return std::visit(Visitor{}, value.value());
}

}  // namespace

bool HOCode2Name(const ce::Dictionary& dictionary, int32_t code, std::string* name, std::string* abbreviation)
{
    std::string known = dictionary.agencyName(code);
    if (known.empty()) return false;
    if (name != nullptr) *name = std::move(known);
    if (abbreviation != nullptr) *abbreviation = dictionary.agencyToken(code);
    return true;
}

std::optional<DataSetSource> ReadDataSetSource(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kRecordSize) return std::nullopt;
    // Copied rather than cast, because a byte vector's data is not a record object. Bytes beyond
    // the record's size are ignored.
    ce::DatasetInfoRecord record;
    std::memcpy(&record, bytes.data(), kRecordSize);
    return DataSetSource{record.agency, FieldText(record.name, kTextField)};
}

std::vector<std::string> DataSetDetailLines(const ce::DataSet& dataSet)
{
    std::vector<uint8_t> bytes;
    if (dataSet.info(bytes) != win::S_OK || bytes.size() < kRecordSize) return {};
    ce::DatasetInfoRecord record;
    std::memcpy(&record, bytes.data(), kRecordSize);
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    // Dereferenced without a test because the size check above is the same one ReadDataSetSource
    // makes, so it returns a value here.
    const DataSetSource source = *ReadDataSetSource(bytes);
    const std::string fileName = FieldText(record.name + kTextField, kTextField);
    return {
        "DataSet filename : " + fileName,
        "Source identification code : " + source.identification,
        "Source producing agency : " + AgencyText(dictionary.get(), source.agency),
        "Producing agency : " + AgencyText(dictionary.get(), record.field48),
        "Scale : " + std::to_string(record.compilationScale),
        "Level : " + std::to_string(record.level),
        "Intended usage : " + std::to_string(record.word572),
        "Update application date : " + FileTimeText(record.updateDate),
        "Issue date : " + FileTimeText(record.issueDate),
        "Edition number : " + std::to_string(record.edition),
        "Update number : " + std::to_string(record.updateNumber),
    };
}

std::string FormatAttributes(const ce::ChartObject& object, const ce::Dictionary* dictionary)
{
    std::string text;
    for (int32_t code : object.attributeCodes()) {
        win::Variant value;
        if (object.attribute(code, value) != win::S_OK) continue;
        // Codes from kAttrUpdateDate upwards are deliberately not looked up: they keep the numeric
        // label that AttributeTextLines later replaces by its own table. Without a dictionary,
        // code 7 with the list {1, 2} gives the label "Class code:7 " and the value "1|2".
        const ce::AttributeInfo* info = code < ce::kAttrUpdateDate && dictionary != nullptr ? dictionary->attribute(code) : nullptr;
        const std::string label = info != nullptr ? info->name : "Class code:" + std::to_string(code) + " ";
        text += label + "\r" + ValueText(value) + "\r";
    }
    return text;
}

std::vector<std::string> AttributeTextLines(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    // The bound includes the text's size, so a closing carriage return yields one last empty
    // token. A text of one pair gives three tokens, and the pair loop below stops before the
    // unpaired third; an empty text gives one token and no lines.
    while (start <= text.size()) {
        const size_t end = text.find('\r', start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        std::string label = tokens[i];
        const std::string& values = tokens[i + 1];
        if (label.empty() || values.empty()) break;
        for (const auto& [code, name] : kUpdateAttributeLabels)
            if (label == code) label = name;
        size_t from = 0;
        bool first = true;
        while (true) {
            const size_t bar = values.find('|', from);
            const std::string value = values.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            // Only the first value carries the label: label "A" with "4|7" gives the lines "A : 4"
            // and "7".
            lines.push_back(first ? label + " : " + value : value);
            first = false;
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
    }
    return lines;
}

}  // namespace korvan::manualupdates
