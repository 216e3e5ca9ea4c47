#pragma once
// A scenario of equipment sentences: one event a line, "<seconds> <device> <sentence>", in
// time order. The sentence is written as given with its checksum and CR LF added; a sentence
// after "raw " goes out exactly as written (a broken sentence, a wrong checksum). Empty lines
// and lines from "#" on are comments. With "repeat <seconds>" on a line of its own the whole
// scenario starts again after that time.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::equipsim {

struct ScenarioEvent {
    double atSeconds = 0.0;
    std::string device;
    std::string bytes;  // exactly what goes on the line
};

struct Scenario {
    std::vector<ScenarioEvent> events;  // in time order
    double repeatSeconds = 0.0;         // 0: played once
};

// Throws std::runtime_error naming the line of the first fault.
Scenario ParseScenario(const std::string& text);
Scenario LoadScenario(const std::filesystem::path& file);

}  // namespace korvan::equipsim
