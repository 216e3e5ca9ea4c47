#pragma once
// One line of the day's import log of the chart loading jobs: "dd.mm.yy hh:nn text" when
// stamped, blanks of the stamp's width, a blank and the text when indented, else the text;
// CR LF. The log's folder is made when missing; a log that cannot be opened loses the line.

#include <string>

namespace korvan::chartimport {

void AppendImportLogLine(const std::string& logPath, const std::string& text, bool stamp, bool indent);

}  // namespace korvan::chartimport
