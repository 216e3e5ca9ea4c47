#include "apps/translators/transvik/SelfTest.h"

#include <json/json.h>

#include <QDateTime>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/win/ExceptionClass.h"
#include "iec450/Tagparser.h"
#include "iec450/TransmissionGroups.h"
#include "sentences/validation/ValidateSentence.h"

namespace korvan::transvik {

namespace {
constexpr int kManualSlot = 0;
constexpr int32_t kManualGroupPort = iec450::kFirstGroupPort;  // MISC
constexpr int kManualDrainCapacity = 4096;
constexpr size_t kMinTagBlock = 6;
constexpr size_t kMaxTagBlock = 78;
constexpr size_t kMaxTestData = 1023;
constexpr char kColumns[] =
    "-TEST-RESULT--VALIDATOR ACTION----------------------------------DESCRIPTION------VALIDITY----TEST DATA----";

bool EndsWithPlaceholder(const std::string& s) { return s.size() >= 3 && s.compare(s.size() - 3, 3, "*hh") == 0; }

std::string Hex2(unsigned v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

std::string FillSentence(const std::string& sentence) {
    std::vector<char> out(sentence.size() + 1);
    sentences::FillChecksum(sentence.c_str(), out.data(), out.size());
    return out.data();
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

std::string Format(const char* format, int a, int b, const char* c, const char* d, const char* e, const char* f,
                   const char* g) {
    char line[2048];
    std::snprintf(line, sizeof line, format, a, b, c, d, e, f, g);
    return line;
}
}  // namespace

bool FillTagBlockChecksum(const std::string& block, std::string& out) {
    out = block;
    if (block.size() < kMinTagBlock || block.size() > kMaxTagBlock || !EndsWithPlaceholder(block)) return false;
    unsigned x = 0;
    for (size_t i = 0; i + 3 < block.size(); ++i) x ^= static_cast<unsigned char>(block[i]);
    out.replace(block.size() - 2, 2, Hex2(x));
    return true;
}

bool FillTagBlockChecksums(const std::string& line, std::string& out) {
    out.clear();
    if (line.size() < 2 || line[0] != '\\') return false;
    bool inside = false;
    int backslashes = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') continue;
        if (!inside && i + 1 < line.size() && line[i + 1] == '\\') return false;
        inside = !inside;
        ++backslashes;
    }
    if (backslashes % 2 != 0) return false;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == '\\') ++at;
        if (at >= line.size()) break;
        size_t end = line.find('\\', at);
        if (end == std::string::npos) end = line.size();
        const std::string piece = line.substr(at, end - at);
        at = end;
        if (piece[0] == '$' || (piece[0] == '!' && piece.size() >= 6)) break;
        if (piece == "\r" || piece.rfind("\r\n", 0) == 0) continue;
        std::string filled;
        FillTagBlockChecksum(piece, filled);
        out += "\\" + filled + "\\";
    }
    return true;
}

std::string FillLineChecksums(const std::string& line) {
    std::string result = line;
    std::string prefix;
    // A prefix longer than the tag blocks it replaces (text that is not taken for the sentence
    // after the blocks) is not written over the line.
    if (FillTagBlockChecksums(line, prefix) && prefix.size() <= result.size())
        result.replace(0, prefix.size(), prefix);
    size_t start = result.find('$');
    if (start == std::string::npos) start = result.find('!');
    if (start != std::string::npos) result = result.substr(0, start) + FillSentence(result.substr(start));
    return result;
}

void ProcessManualInput(const std::string& text, nmea_manager& manager, std::vector<std::string>& output) {
    if (!text.empty()) {
        std::string filled;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            filled += FillLineChecksums(line) + "\r\n";
        }
        manager.ParseSentences(kManualSlot, kManualGroupPort, filled.data());
    }
    if (manager.HasQueuedData(0)) {
        output.emplace_back();
        output.emplace_back("Accepted:");
        char buffer[kManualDrainCapacity + 1];
        for (int size = kManualDrainCapacity; manager.DrainQueue(0, buffer, size); size = kManualDrainCapacity) {
            std::string block(buffer, static_cast<size_t>(size));
            for (size_t end; (end = block.find("\r\n")) != std::string::npos; block.erase(0, end + 2))
                output.push_back(block.substr(0, end));
        }
    }
    nmea_rejected r;
    while (manager.PopRejected(r)) {
        output.push_back("Rejected, " + nmea_manager::CategoryText(r.category) + ":");
        output.push_back(r.text);
    }
}

namespace {
// Strings: absent or null gives empty; another type makes jsoncpp throw.
std::string Text(const Json::Value& object, const char* key) {
    const Json::Value& v = object[key];
    return v.isNull() ? std::string() : v.asString();
}
std::string Caption(const Json::Value& object) {
    const Json::Value& v = object["caption"];
    if (!v.isString()) throw Json::LogicError("caption is missing or not a string");
    return v.asString();
}
int Integer(const Json::Value& object, const char* key) {
    const Json::Value& v = object[key];
    if (v.isString()) throw Json::LogicError(std::string(key) + " is a string");
    return v.isNull() ? 0 : v.asInt();
}
bool Boolean(const Json::Value& object, const char* key) {
    const Json::Value& v = object[key];
    if (v.isString()) throw Json::LogicError(std::string(key) + " is a string");
    return v.isNull() ? false : v.asBool();
}
const Json::Value& List(const Json::Value& object, const char* key) {
    const Json::Value& v = object[key];
    if (!v.isNull() && !v.isArray()) throw Json::LogicError(std::string(key) + " is not an array");
    return v;
}
std::string Pick(const std::string& outer, const std::string& middle, const std::string& inner) {
    if (!inner.empty()) return inner;
    if (!middle.empty()) return middle;
    return outer;
}
}  // namespace

ScriptRunResult RunTestScript(const std::string& fileName, const std::string& json, nmea_manager& manager,
                              std::vector<std::string>& output) {
    ScriptRunResult run;
    output.push_back("Running test script " + fileName + "...");
    Json::CharReaderBuilder builder;
    Json::Value script;
    std::string errors;
    std::istringstream in(json);
    if (!Json::parseFromStream(builder, in, &script, &errors)) {
        output.push_back("Test script is not valid JSON");
        return run;
    }
    if (!script.isObject()) throw Json::LogicError("the script is not an object");
    output.emplace_back();
    output.push_back(Caption(script));
    // The short date, then the time with its seconds.
    const QDateTime now = QDateTime::currentDateTime();
    output.push_back("Test performed " + QLocale().toString(now.date(), QLocale::ShortFormat).toStdString() + " " +
                     now.time().toString("HH:mm:ss").toStdString());
    const int type = Integer(script, "test_type");
    const std::string scriptTag = Text(script, "tag");
    const std::string scriptNmea = Text(script, "nmea");
    const Json::Value& sections = List(script, "sections");
    if (sections.empty()) {
        output.push_back("No test sections defined in test script");
        return run;
    }
    std::vector<std::string> failedLines;
    try {
        for (Json::ArrayIndex s = 0; s < sections.size(); ++s) {
            const Json::Value& section = sections[s];
            if (!section.isObject()) throw Json::LogicError("a section is not an object");
            output.emplace_back();
            output.push_back("Section " + std::to_string(s + 1) + ": " + Caption(section));
            const std::string sectionTag = Text(section, "tag");
            const std::string sectionNmea = Text(section, "nmea");
            const std::string source = Text(section, "tag_s");
            const Json::Value& tests = List(section, "tests");
            if (tests.empty()) {
                output.push_back("No tests defined in section");
                continue;
            }
            if (type == 1 || type == 2) output.push_back(kColumns);
            for (Json::ArrayIndex t = 0; t < tests.size(); ++t) {
                const Json::Value& test = tests[t];
                if (!test.isObject()) throw Json::LogicError("a test is not an object");
                const std::string description = Caption(test);
                const bool wanted = Boolean(test, "wanted_result");
                std::string tag = Pick(scriptTag, sectionTag, Text(test, "tag"));
                std::string sentence = Pick(scriptNmea, sectionNmea, Text(test, "nmea"));
                if (tag.empty() && !source.empty()) tag = "\\s:" + source + ",n:" + std::to_string(t + 1) + "*hh\\";
                if (!tag.empty() && tag.find("*hh") != std::string::npos) {
                    std::string filled;
                    FillTagBlockChecksums(tag, filled);
                    if (!filled.empty()) tag = filled;
                }
                if (!sentence.empty()) sentence = FillSentence(sentence);
                ReplaceAll(tag, "\\\"", "\"");
                ReplaceAll(sentence, "\\\"", "\"");
                std::string data = (tag + sentence).substr(0, kMaxTestData);
                if (type != 1 && type != 2) continue;

                Statistics e;
                bool accepted = false;
                bool otherDestination = false;
                if (type == 1) {
                    sentences::SentenceIdentity id;
                    sentences::SentenceErrorCounts counts;
                    std::vector<char> work(sentence.begin(), sentence.end());
                    work.push_back(0);
                    accepted = sentences::ValidateSentence(work.data(), work.data(), work.size(), id, counts, manager.switches);
                    e.nmea_syntax += static_cast<uint32_t>(counts.nmeaSyntaxErrors);
                    e.nmea_checksum += static_cast<uint32_t>(counts.nmeaChecksumErrors);
                } else {
                    nmea_message_out m;
                    std::vector<char> work(data.begin(), data.end());
                    work.push_back(0);
                    accepted = iec450::ParseTagBlocks(work.data(), work.data(), m.message.tag, e, manager.own_sfi, false);
                    if (accepted) {
                        sentences::SentenceErrorCounts counts;
                        accepted = sentences::ValidateSentence(work.data(), work.data(), work.size(), m.message.info,
                                                               counts, manager.switches);
                        e.nmea_syntax += static_cast<uint32_t>(counts.nmeaSyntaxErrors);
                        e.nmea_checksum += static_cast<uint32_t>(counts.nmeaChecksumErrors);
                    }
                    if (accepted) accepted = manager.CheckTagContent(m, e);
                    otherDestination = !accepted && nmea_manager::ErrorCategory(e) == kCategoryUnknown &&
                                       m.message.tag.for_other && !m.message.tag.for_us;
                }
                std::string result;
                if (accepted) {
                    result = "(Accepted)";
                } else if (otherDestination) {
                    result = "(Rejected, other destination)";
                    accepted = true;
                } else {
                    result = "(Rejected, " + nmea_manager::CategoryText(nmea_manager::ErrorCategory(e)) + ")";
                }
                const bool pass = accepted == wanted;
                const std::string line =
                    Format("%2d.%02d [%s] %-31s %30s %14s: %-80s", static_cast<int>(s + 1), static_cast<int>(t + 1),
                           pass ? "pass" : "FAIL", result.c_str(), description.c_str(),
                           wanted ? "(valid data)" : "(invalid data)", data.c_str());
                output.push_back(line);
                if (pass) {
                    ++run.passed;
                } else {
                    ++run.failed;
                    failedLines.push_back(line);
                }
            }
        }
    } catch (const Json::Exception&) {
        throw;
    } catch (const std::exception& e) {
        output.push_back("Exception while running test script: " + win::ExceptionClassName(e));
        return run;
    }
    output.emplace_back();
    output.push_back("Tests completed");
    output.push_back("Successful tests: " + std::to_string(run.passed));
    output.push_back("Failed tests:     " + std::to_string(run.failed));
    if (run.failed > 0) {
        output.emplace_back();
        output.push_back("List of failed tests:");
        if (type == 1) output.push_back(kColumns);
        for (const std::string& l : failedLines) output.push_back(l);
    }
    return run;
}

}  // namespace korvan::transvik
