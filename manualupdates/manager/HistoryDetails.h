#pragma once
// The details of a history node in the memo of the Manual Update form: a data set's
// information, or an object's attributes.

#include <string>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class ChartObject;
class DataSet;
class Dictionary;
}  // namespace ce

namespace korvan::manualupdates {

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
