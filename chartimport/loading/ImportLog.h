#pragma once
// One line of a chart import log: "dd.mm.yy hh:nn", a blank and the text when stamped; as many
// blanks as the stamp has and a blank before the text when indented (a continuation); the text
// alone otherwise. Lines end in CR LF and are appended to the file (made, with its folder, when
// missing); a log that cannot be written loses the line without a report. An empty path
// writes nothing.

#include <string>

namespace korvan::chartimport {

void AppendImportLogLine(const std::string& logPath, const std::string& text, bool stamp, bool indent);

}  // namespace korvan::chartimport
