/*
 * Reads the number at the start of a typed text and stops at the first character that does not
 * fit.
 */
#include "targets/FieldNumbers.h"

namespace korvan::targets {

double LeadingDecimal(const QString& text) {
    QString number;
    for (QChar c : text.trimmed()) {
        if (c.isDigit() || (c == '.' && !number.contains('.'))) number += c;
        else break;
    }
    return number.toDouble();
}

int LeadingWholeNumber(const QString& text) {
    int value = 0;
    for (QChar c : text.trimmed()) {
        // Tested before each digit is added, so the value cannot pass 1000009 or overflow.
        if (!c.isDigit() || value > 100000) break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

}  // namespace korvan::targets
