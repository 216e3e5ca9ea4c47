/*
 * Adds entries to Qt's application-wide substitution table, used when a requested family is
 * missing.
 */
#include "platform/print/ReportFonts.h"

#include <QFont>

namespace korvan::print {

void UseReportFonts()
{
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
}

}  // namespace korvan::print
