#pragma once
// The numbers the target side's windows read from a typed field: the value of its leading
// digits (after blanks), 0 when it begins with none, so that "12.5 kn" reads 12.5.

#include <QString>

namespace korvan::targets {

// Leading digits with at most one decimal point.
double LeadingDecimal(const QString& text);
// Leading digits only; a run of digits too long for the table's fields stops at 100001 or more.
int LeadingWholeNumber(const QString& text);

}  // namespace korvan::targets
