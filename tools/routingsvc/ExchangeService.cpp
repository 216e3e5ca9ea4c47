/*
 * Polls a folder for request files and writes the answers beside them. Scan notes when each
 * request id first appeared, picks those whose delay has passed and hands them to Answer, which
 * parses the request, has AnswerRequest evaluate it and writes the files according to the mode. An
 * id goes into answered_ once Answer returns, so a file of the same name that turns up later is
 * ignored by this object. Failures to write come out of Scan as exceptions, while a request that
 * does not parse becomes an error response.
 */
#include "tools/routingsvc/ExchangeService.h"

#include <QRegularExpression>
#include <QString>

#include <fstream>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/win/AtomicWrite.h"
#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingElement.h"
#include "routingformats/SWRoutingValues.h"
#include "tools/routingsvc/RoutingAnswer.h"
#include "weatherrouting/RoutingRequestBuilder.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::routingsvc {

namespace fs = std::filesystem;
namespace SW = routingformats::SWRouting;

namespace {

constexpr int kSlowParts = 4;

bool IsGuid(const std::string& name)
{
    static const QRegularExpression guid("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    return guid.match(QString::fromStdString(name)).hasMatch();
}


void Write(const fs::path& file, const std::string& text)
{
    const win::WriteResult written = win::AtomicWriteFile(file, text);
    if (!written) throw std::runtime_error(written.error);
}

}  // namespace

std::string Printed(const SW::Response& response)
{
    xmlb::xmlBStringBuffer buffer;
    response.Print(buffer);
    return buffer.TakeText();
}

AnswerMode AnswerModeNamed(const std::string& name)
{
    if (name == "slow") return AnswerMode::Slow;
    if (name == "half") return AnswerMode::Half;
    if (name == "malformed") return AnswerMode::Malformed;
    return AnswerMode::Normal;
}

ExchangeService::ExchangeService(ServiceOptions options, LegWeatherSource& weather)
    : options_(std::move(options)), weather_(weather)
{
}

std::vector<std::string> ExchangeService::Scan()
{
    std::vector<std::string> answered;
    const auto now = std::chrono::steady_clock::now();
    std::error_code error;
    // Collected before any is answered, because Answer removes and creates files in the folder
    // this loop is walking.
    std::vector<std::pair<fs::path, std::string>> due;
    for (fs::directory_iterator it(options_.folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        const std::string id = file.stem().string();
        if (file.extension() != ".req" || !IsGuid(id) || answered_.count(id)) continue;
        // emplace keeps the time of an id already known, so the delay runs from the first
        // sighting: with a delay of 1000 ms and a scan every 200 ms, the request waits for the
        // first scan at or after 1000 ms.
        const auto [at, fresh] = seen_.emplace(id, now);
        if (now - at->second >= options_.delay) due.emplace_back(file, id);
    }
    for (const auto& [file, id] : due) {
        Answer(file, id);
        answered_.insert(id);
        answered.push_back(id);
    }
    return answered;
}

void ExchangeService::Answer(const fs::path& requestFile, const std::string& id)
{
    std::string text;
    std::unique_ptr<SW::Response> response;
    std::string processed;
    if (xmlb::LoadTextFile(requestFile, text)) {
        xmlb::xmlBStringContext context;
        context.Append(text);
        std::unique_ptr<SW::Request> request(SW::SWRoutingAcceptor().AcceptRequest(context));
        if (request) {
            response = AnswerRequest(*request, weather_);
            processed = weatherrouting::PrintRoutingRequest(*request);
        }
        // Reached both when the text did not parse and when AnswerRequest found nothing to
        // evaluate. The id comes from the file name, since there may be no parsed request to take
        // it from.
        if (!response) {
            response = std::make_unique<SW::Response>();
            response->SetRequestID(id);
            response->status = SW::kStatusCompletedWithError;
            response->SetErrorMessage(request ? std::string("The request has no route to evaluate")
                                              : "The request does not parse: " + context.ErrorText());
        }
    }
    if (processed.empty()) processed = text;
    const fs::path prc = options_.folder / (id + ".prc"), rsp = options_.folder / (id + ".rsp");
    Write(prc, processed);
    std::error_code error;
    // A failed removal is ignored: answered_ keeps the request from being answered again.
    fs::remove(requestFile, error);
    switch (options_.mode) {
    case AnswerMode::Half: return;
    case AnswerMode::Malformed: return Write(rsp, "<Response><requestID>" + id + "</requestID><evaluatedRoute>");
    case AnswerMode::Slow: return WriteSlowly(rsp, response ? Printed(*response) : std::string());
    case AnswerMode::Normal: return Write(rsp, response ? Printed(*response) : std::string());
    }
}

void ExchangeService::WriteSlowly(const fs::path& file, const std::string& text)
{
    // In place and in parts, as a slow writer on a shared folder leaves it while it writes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The added 1 keeps the count at four parts or fewer and the step above zero: 1000 bytes go
    // out as 251, 251, 251 and 247.
    const size_t part = text.size() / kSlowParts + 1;
    for (size_t at = 0; at < text.size(); at += part) {
        out.write(text.data() + at, std::streamsize(std::min(part, text.size() - at)));
        out.flush();
        if (at + part < text.size()) {
            if (pause) pause();
            else std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    // A stream keeps its error state, so one check here covers the writes of all parts.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace korvan::routingsvc
