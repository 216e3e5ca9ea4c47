#include "tools/equipsim/Scenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sentences/NmeaChecksum.h"

namespace korvan::equipsim {
namespace {

std::string Trimmed(std::string s)
{
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

double Seconds(const std::string& word, int line)
{
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !(value >= 0.0))
        throw std::runtime_error("line " + std::to_string(line) + ": \"" + word + "\" is not a time in seconds");
    return value;
}

}  // namespace

Scenario ParseScenario(const std::string& text)
{
    Scenario scenario;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, device;
        words >> first;
        if (first == "repeat") {
            std::string seconds;
            words >> seconds;
            scenario.repeatSeconds = Seconds(seconds, number);
            continue;
        }
        ScenarioEvent event;
        event.atSeconds = Seconds(first, number);
        words >> event.device;
        std::string rest;
        std::getline(words, rest);
        rest = Trimmed(rest);
        if (event.device.empty() || rest.empty())
            throw std::runtime_error("line " + std::to_string(number) + ": a device and a sentence are needed");
        if (rest.rfind("raw ", 0) == 0) {
            event.bytes = rest.substr(4) + "\r\n";
        } else {
            event.bytes = sentences::WithNmeaChecksum(rest);
        }
        if (!scenario.events.empty() && event.atSeconds < scenario.events.back().atSeconds)
            throw std::runtime_error("line " + std::to_string(number) + ": the events are not in time order");
        scenario.events.push_back(std::move(event));
    }
    return scenario;
}

Scenario LoadScenario(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str());
}

}  // namespace korvan::equipsim
