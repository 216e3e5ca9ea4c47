/*
 * Carries rules between the manager's list and a text file, one record a line, and words the
 * outcome for the status line. Export builds the whole text before writing it in one call; import
 * reads the whole file before it parses a line, so a file that cannot be read leaves the rule list
 * unchanged. Both report failure through the result.
 */
#include "apps/translators/transvik/RuleFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/win/ExceptionClass.h"
#include "platform/win/AtomicWrite.h"

namespace korvan::transvik {

namespace {
// `s` selects the argument set: when empty, the format may hold one %d only; otherwise it needs
// %d, %s and %d in that order. Texts beyond 511 characters are cut.
std::string Printf(const char* format, int a, const std::string& s = {}, int b = 0) {
    char text[512];
    if (s.empty())
        std::snprintf(text, sizeof text, format, a);
    else
        std::snprintf(text, sizeof text, format, a, s.c_str(), b);
    return text;
}
}  // namespace

RuleFileResult ExportRules(const std::filesystem::path& file, const nmea_manager& manager, int first, int last) {
    RuleFileResult r;
    std::string text;
    // Indexes outside the list are skipped, so a range that matches no rule writes an empty file.
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(manager.rules.size()); ++i) {
        text += FormatRule(manager.rules[static_cast<size_t>(i)]) + "\r\n";
        ++r.accepted;
    }
    const win::WriteResult written = win::AtomicWriteFile(file, text);
    if (!written) {
        r.failed = true;
        r.statusText = "Error QVE-NRL-100: std::ios_base::failure";
        return r;
    }
    char status[512];
    std::snprintf(status, sizeof status, "%d rules exported to %s", r.accepted, file.filename().string().c_str());
    r.statusText = status;
    return r;
}

RuleFileResult ImportRules(const std::filesystem::path& file, nmea_manager& manager) {
    RuleFileResult r;
    std::string bytes;
    try {
        std::ifstream in(file, std::ios::binary);
        // Throwing here sends a failed open down the same path as a failed read.
        if (!in) throw std::ios_base::failure("cannot open " + file.string());
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        r.failed = true;
        r.statusText = "Error QVE-NRL-102: " + win::ExceptionClassName(e);
        return r;
    }
    // Lines end at CR, LF or CR LF; a break at the very end makes no extra line.
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        at = end;
        // Taking one CR and then one LF makes CR LF a single break. In "a", CR LF, CR LF, "b" the
        // middle line is empty and still goes to ParseRule.
        if (at < bytes.size() && bytes[at] == '\r') ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
        nmea_rule rule;
        if (ParseRule(line, rule)) {
            manager.rules.push_back(rule);
            ++r.accepted;
        } else {
            ++r.refused;
        }
    }
    const std::string name = file.filename().string();
    if (r.accepted == 0 && r.refused == 0)
        r.statusText = "No valid rules found in " + name;
    else if (r.refused == 0)
        r.statusText = Printf("%d rules imported successfully", r.accepted);
    else
        r.statusText = Printf("%d invalid rules found in %s (%d rules imported successfully)", r.refused, name, r.accepted);
    return r;
}

}  // namespace korvan::transvik
