#pragma once
// The stand-in routing service at an exchange folder: every <request id>.req (a GUID name)
// there is answered once, after a set delay, with <id>.prc (the request as processed) and
// <id>.rsp (the answer), the .prc first. Modes: answer normally; "half" writes the .prc
// only; "malformed" writes a .rsp that is no response document; "slow" writes the .rsp in
// parts over a second, its closing tag last. Requests are read by the routing binding's strict
// reader: one that does not parse is answered with a response of status CompletedWithError and
// the parser's message. Files are written as UTF-8.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "routingformats/SWRoutingElement.h"
#include "routingformats/SWRoutingResponse.h"
#include "tools/routingsvc/LegWeather.h"

namespace korvan::routingsvc {

enum class AnswerMode { Normal, Half, Malformed, Slow };

struct ServiceOptions {
    std::filesystem::path folder;
    std::chrono::milliseconds delay{0};  // from the moment a request is first seen
    AnswerMode mode = AnswerMode::Normal;
};

class ExchangeService {
public:
    ExchangeService(ServiceOptions options, LegWeatherSource& weather);
    // Answers the requests whose delay has passed; the ids answered.
    std::vector<std::string> Scan();
    // `pause` runs between the parts of a slow answer (a test may let time pass there).
    std::function<void()> pause;

private:
    void Answer(const std::filesystem::path& request, const std::string& id);
    void WriteSlowly(const std::filesystem::path& file, const std::string& text);

    ServiceOptions options_;
    LegWeatherSource& weather_;
    std::map<std::string, std::chrono::steady_clock::time_point> seen_;
    std::set<std::string> answered_;
};

// The answer's document as the service writes it.
std::string Printed(const routingformats::SWRouting::Response& response);

// "slow", "half", "malformed", anything else normal.
AnswerMode AnswerModeNamed(const std::string& name);

}  // namespace korvan::routingsvc
