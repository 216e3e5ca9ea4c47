#pragma once
// The details of a history node in the memo of the Manual Update form: a data set's
// information, or an object's attributes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class ChartObject;
class DataSet;
class Dictionary;
}  // namespace ce

namespace korvan::manualupdates {

// The name and abbreviation of a producing agency by its code, as the object inspector gives
// them: false, with neither set, when the dictionary does not know the agency.
bool HOCode2Name(const ce::Dictionary& dictionary, int32_t code, std::string* name, std::string* abbreviation);

// What an information record tells of a data set's source: its source producing agency code
// and its source identification code (the chart's name); none when the record is short.
struct DataSetSource {
    int32_t agency = 0;
    std::string identification;
};
std::optional<DataSetSource> ReadDataSetSource(const std::vector<uint8_t>& record);

// The eleven lines of a data set's information record, from "DataSet filename : " to
// "Update number : "; none when the record cannot be read or is short.
std::vector<std::string> DataSetDetailLines(const ce::DataSet& dataSet);

// An object's attributes as a text of label and values pairs, each ended by a carriage return:
// the label is the attribute's name ("Class code:<n> " for the update attributes and for codes
// the dictionary does not know), list values are joined by "|".
std::string FormatAttributes(const ce::ChartObject& object, const ce::Dictionary* dictionary);

// The lines of such a text: pairs until the first with an empty label or empty values; the
// update attributes' labels named; the first value after "label : ", every further value on
// a line of its own.
std::vector<std::string> AttributeTextLines(const std::string& text);

}  // namespace korvan::manualupdates
