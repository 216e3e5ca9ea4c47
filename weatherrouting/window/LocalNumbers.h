#pragma once
// Numbers of the routing window's edits and of SWRouting.ini in the system's number format
// (its decimal separator). The operator may type "." or the local separator.

#include <QString>

#include <optional>
#include <string_view>

namespace korvan::weatherrouting {

// The number an edit holds: every "." read as the local separator; a text that does not
// convert gives 0.
double EditNumber(const QString& text);
// A settings-file value in the local number format; none when it does not convert.
std::optional<double> LocalNumber(std::string_view text);
// A number as the system writes it.
QString LocalNumberText(double value);

}  // namespace korvan::weatherrouting
