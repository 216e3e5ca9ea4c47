#pragma once
// The date attributes of S-57 and their two forms. In the cells and in the chart database a
// date is the text S-57 gives it: "CCYYMMDD"; a periodic date (PERSTA, PEREND: the period of a
// seasonal object, the same each year) is written "--MMDD" (that day each year), "--MM" (that
// month each year, the day left out) or, with its month left out, "---DD" (ISO 8601's day of
// every month), and read in those forms and as "CCYYMMDD". While the Attributes page edits it, a date is an
// attribute date: the OLE date of the day at midnight plus the flag milliseconds of
// chartsupport/ChartDates.h (32 periodic, 16 month ignored, 8 day ignored, 4 and 2 always).

#include <optional>
#include <string>
#include <string_view>

namespace korvan::manualupdates {

// CPDATE, DATEND, DATSTA, NMDATE, PEREND, PERSTA, RECDAT, SORDAT, SUREND and SURSTA (case
// ignored): the attributes whose values are dates.
bool IsDateAttribute(std::string_view acronym);
// PERSTA and PEREND (case ignored): dates whose day or month may be left out.
bool IsPeriodicDateAttribute(std::string_view acronym);

// The attribute date of a stored text; nullopt for a text that is no date of the attribute's
// kind ("20240230", "2024", "--04" for an ordinary date). A periodic "--MM" gives the first of
// that month with the day ignored, "---DD" that day of January with the month ignored; a year
// that the text leaves out is 2000 (a leap year, so that 29 February is a day). A periodic
// attribute given with its year ("CCYYMMDD") is a date of that year, not marked periodic.
std::optional<double> AttributeDateFromText(std::string_view text, bool periodic);
// Whether an attribute date carries the periodic flag (32): the same day or month every year.
bool MarksEveryYear(double attributeDate);
// The text stored for an attribute date of an attribute that is periodic or not: the periodic
// forms only for a date that marks every year; nullopt when the value is no calendar day.
std::optional<std::string> TextOfAttributeDate(double attributeDate, bool periodic);

}  // namespace korvan::manualupdates
