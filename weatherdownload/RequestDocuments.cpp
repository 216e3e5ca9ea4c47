// The request documents of both generations: printed from the records and read back.

#include <memory>

#include "platform/win/Com.h"
#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/DownloadDates.h"
#include "weatherdownload/WeatherDocumentText.h"
#include "weatherdownload/WeatherRequest.h"
#include "xmlbinding/weather/WeatherDataCenterRequest.h"
#include "xmlbinding/weather/WeatherDcamRequest.h"
#include "xmlbinding/weather/WeatherSubscriptionRequest.h"

namespace korvan::weatherdownload {

using namespace xmlb::weather;

namespace {

constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
// Generation 2 documents carry the root name DCAM_Requests in their text, while the binding prints
// and parses that root as DataCenter_Requests. PrintNew and ParseNew swap the two names, so both
// constants must change together.
constexpr std::string_view kNewRoot = "DataCenter_Requests";
constexpr std::string_view kRoot = "DCAM_Requests";

// The limit is inclusive: version 404 still gives generation 1, 405 gives generation 2. It is
// asked anew at each save and load, nothing is remembered in the record.
bool Generation2() { return viewinggroups::CMapEngineVersion >= 405; }

// A new element of the binding's factory; none when there is no factory or no memory.
template <class T>
std::unique_ptr<T> Create(T* (WeatherxmlFactory::*create)(WeatherxmlAcceptor_*))
{
    WeatherxmlFactory* factory = WeatherxmlAcceptor().Factory();
    // The caller owns the element until it is moved into its parent. A null result must be tested
    // before use, since neither a missing factory nor a failed creation throws here.
    return std::unique_ptr<T>(factory ? (factory->*create)(nullptr) : nullptr);
}

// Fills an empty Id and an unset SendTime of a record about to be written.
template <class Record>
bool FillIdAndSendTime(Record& record, bool utc)
{
    // Both values are stored in the record itself, so saving the same record again writes the same
    // Id and time instead of new ones. An Id that is still empty afterwards makes the save fail.
    if (record.Id.empty()) record.Id = win::GuidToString(win::NewGuid());
    // Whole seconds, as the documents carry it.
    if (record.SendTime == -1.0) {
        const double now = utc ? UtcNow() : LocalNow();
        // When the current time has no whole-second form, the unrounded value is kept, so SendTime
        // does not stay at its unset mark of -1.0.
        record.SendTime = WholeSecondDate(now).value_or(now);
    }
    return !record.Id.empty();
}

// An automation date as generation 1 writes it: through its calendar form, whole seconds.
double Generation1Time(double days) { return WholeSecondDate(days).value_or(days); }

// A date without a text form becomes an empty string rather than an error.
std::string Generation2Time(double days) { return RequestDateTimeText(days).value_or(""); }

// One template serves the product elements of both generations, because they share these member
// names. On false the element is left partly filled, and the callers give up the whole document.
template <class Product>
bool FillProduct(Product& element, const WeatherRequestProduct& product)
{
    element.Period = product.Period;
    element.TimeStep = product.TimeStep;
    element.id = product.Id;
    auto coverage = Create(&WeatherxmlFactory::CreateWeather_Req_Coverage);
    if (!coverage) return false;
    coverage->East = product.East;
    coverage->North = product.North;
    coverage->South = product.South;
    coverage->West = product.West;
    // Ownership of the coverage passes to the product here, so its four sides are set beforehand.
    element.SetCoverage(std::move(coverage));
    for (int32_t id : product.Objects) {
        auto object = Create(&WeatherxmlFactory::CreateWeather_Req_Object);
        if (!object) return false;
        object->id = id;
        element.AddObject(std::move(object));
    }
    return true;
}

// The reverse of FillProduct. Without a coverage element the four sides keep the defaults of
// WeatherRequestProduct, and null object entries are skipped.
template <class Product>
WeatherRequestProduct ProductOf(const Product& element)
{
    WeatherRequestProduct product;
    product.Period = element.Period;
    product.TimeStep = element.TimeStep;
    product.Id = element.id;
    if (const Weather_Req_Coverage* coverage = element.GetCoverage()) {
        product.North = coverage->North;
        product.South = coverage->South;
        product.West = coverage->West;
        product.East = coverage->East;
    }
    for (int i = 0; i < element.GetObjectCount(); ++i)
        if (const Weather_Req_Object* object = element.GetObject(i)) product.Objects.push_back(object->id);
    return product;
}

// The type, identity, status and times every generation 2 request carries.
template <class Record>
std::unique_ptr<Weather_Req_SentRequest_New> NewSentRequest(const Record& r)
{
    // The callers add what is particular to their kind of request to the returned element and then
    // hand it to PrintNew.
    auto sent = Create(&WeatherxmlFactory::CreateWeather_Req_SentRequest_New);
    if (!sent) return nullptr;
    sent->SetType("Weather");
    sent->SetSendTime(Generation2Time(r.SendTime));
    sent->SetId(r.Id);
    // Negative means unset, so a Percentage of 0 is written and -1 is left out. The has flag is
    // set along with the number, because a plain integer cannot show that it is absent.
    if (r.Percentage >= 0) sent->Percentage = r.Percentage, sent->hasPercentage = 1;
    if (!r.Error.empty()) sent->SetError(r.Error);
    if (r.State >= 0) sent->State = r.State, sent->hasState = 1;
    // Dates use -1.0 as their unset mark: 0.0 is written, -1.0 and anything below it is omitted.
    if (r.ScheduledTime > -1.0) sent->SetScheduledTime(Generation2Time(r.ScheduledTime)), sent->hasScheduledTime = 1;
    if (r.StartDate > -1.0) sent->SetStartDate(Generation2Time(r.StartDate)), sent->hasStartDate = 1;
    return sent;
}

// Takes over the request and wraps it in a new root. The caller's text is assigned only after
// printing has succeeded, so a false result leaves it as it was.
bool PrintNew(std::unique_ptr<Weather_Req_SentRequest_New> sent, std::string& text)
{
    auto root = Create(&WeatherxmlFactory::CreateWeather_Req_Main_New);
    if (!root || !sent) return false;
    root->SetProlog(std::string(kWeatherXmlDeclaration));
    root->AddSentRequest(std::move(sent));
    // The renaming works on the printed text, not on the element tree, so it has to come after
    // printing.
    text = OneTagALine(ReplaceAll(PrintWeatherDocument(*root), kNewRoot, kRoot));
    return true;
}

// The caller's text is changed too: after a load it holds the binding's root name, even when
// parsing fails. This is why the generation 2 readers and LoadFromText take a non-const reference.
std::unique_ptr<Weather_Req_Main_New> ParseNew(std::string& text)
{
    text = ReplaceAll(text, kRoot, kNewRoot);
    return ParseWeatherText(text, &WeatherxmlAcceptor_::ParseDataCenterRequests);
}

// Both the has flag and the text are needed; if either is missing the result is -1.0, the same
// mark the writers treat as unset.
double Generation2TimeOr(const std::optional<std::string>& text, int32_t present)
{
    return present && text ? ParseRequestDateTime(*text) : -1.0;
}

// An automation date read as generation 1 reads it: kept only when it is a calendar date.
void TakeGeneration1Time(double value, double& field)
{
    // A value without a calendar form leaves the field at what it held before, it does not reset
    // it.
    if (const auto days = WholeSecondDate(value)) field = *days;
}

}  // namespace

// ---- subscription request ----

bool WeatherSubRequest::SaveToText(std::string& text) { return Generation2() ? WriteGeneration2(text) : WriteGeneration1(text); }

// Only the generation 2 path alters the text it is given.
bool WeatherSubRequest::LoadFromText(std::string& text) { return Generation2() ? ReadGeneration2(text) : ReadGeneration1(text); }

// This form carries just state, percentage and error. Id and times have no place in it, so none
// are filled in and the record stays unchanged.
bool WeatherSubRequest::WriteGeneration1(std::string& text)
{
    try {
        auto root = Create(&WeatherxmlFactory::CreateWeather_Sub_Req_Main);
        if (!root) return false;
        // The line break after the declaration is supplied here because this text does not go
        // through OneTagALine as the others do.
        root->SetProlog(std::string(kWeatherXmlDeclaration) + "\n");
        if (State >= 0) root->DCAM_State = State, root->hasDCAM_State = 1;
        if (Percentage >= 0) root->Percentage = Percentage, root->hasPercentage = 1;
        if (!Error.empty()) root->SetError(Error);
        root->SetXmlnsXsi(kSchemaInstance);
        root->SetNoNamespaceSchemaLocation("SubscriptionRequest.xsd");
        text = PrintWeatherDocument(*root);
        return true;
    } catch (...) {
        return false;
    }
}

bool WeatherSubRequest::WriteGeneration2(std::string& text)
{
    try {
        // Generation 2 stamps an unset SendTime in UTC; the data request of generation 1 uses
        // local time.
        if (!FillIdAndSendTime(*this, true)) return false;
        auto sent = NewSentRequest(*this);
        if (!sent) return false;
        // Versions 405 to 499 write generation 2 without a format; from 500 on the subscription
        // names this one.
        if (viewinggroups::CMapEngineVersion >= 500) sent->SetFormat("cm93v3"), sent->hasFormat = 1;
        return PrintNew(std::move(sent), text);
    } catch (...) {
        return false;
    }
}

bool WeatherSubRequest::ReadGeneration1(const std::string& text)
{
    // Cleared first and set again only at the very end, so every early return and every exception
    // leaves the record marked as not loaded.
    Loaded = false;
    if (text.empty()) return false;
    try {
        const auto root = ParseWeatherText(text, &WeatherxmlAcceptor_::ParseSubscription);
        if (!root) return false;
        // Values absent from the document keep what the record held. With State at 3 and no state
        // in the text, State stays 3 here, while ReadGeneration2 would set it to -1.
        if (root->hasDCAM_State) State = root->DCAM_State;
        if (root->hasPercentage) Percentage = root->Percentage;
        if (root->Error) Error = *root->Error;
        Loaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

bool WeatherSubRequest::ReadGeneration2(std::string& text)
{
    Loaded = false;
    if (text.empty()) return false;
    try {
        const auto root = ParseNew(text);
        // Only the first request of the document is read; further ones are ignored.
        const Weather_Req_SentRequest_New* sent = root ? root->GetSentRequest(0) : nullptr;
        if (!sent) return false;
        // Absent values are reset to their unset marks, so nothing from an earlier reading
        // survives a successful one.
        State = sent->hasState ? sent->State : -1;
        Percentage = sent->hasPercentage ? sent->Percentage : -1;
        Error = sent->Error.value_or("");
        Id = sent->id.value_or("");
        SendTime = ParseRequestDateTime(sent->SendTime.value_or(""));
        StartDate = Generation2TimeOr(sent->StartDate, sent->hasStartDate);
        ScheduledTime = Generation2TimeOr(sent->ScheduledTime, sent->hasScheduledTime);
        Loaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

// ---- data request ----

bool WeatherRequest::SaveToText(std::string& text) { return Generation2() ? WriteGeneration2(text) : WriteGeneration1(text); }

bool WeatherRequest::LoadFromText(std::string& text) { return Generation2() ? ReadGeneration2(text) : ReadGeneration1(text); }

bool WeatherRequest::WriteGeneration1(std::string& text)
{
    try {
        // This runs before any element is created, so the record can gain an Id and a SendTime
        // even if the save then fails.
        if (!FillIdAndSendTime(*this, false)) return false;
        auto root = Create(&WeatherxmlFactory::CreateWeather_Req_Main);
        auto sent = Create(&WeatherxmlFactory::CreateWeather_Req_SentRequest);
        if (!root || !sent) return false;
        root->SetProlog(std::string(kWeatherXmlDeclaration));
        root->SetXmlnsXsi(kSchemaInstance);
        root->SetNoNamespaceSchemaLocation("Request.xsd");
        if (Percentage >= 0) sent->Percentage = Percentage, sent->hasPercentage = 1;
        if (RequestID >= 0) sent->RequestID = RequestID, sent->hasRequestID = 1;
        if (!Error.empty()) sent->SetError(Error);
        if (State >= 0) sent->DCAM_State = State, sent->hasDCAM_State = 1;
        // SendTime is written without a has flag, unlike the two dates below, which appear only
        // when they are set and have a calendar form.
        sent->SendTime = Generation1Time(SendTime);
        if (const auto start = WholeSecondDate(StartDate); StartDate > -1.0 && start)
            sent->StartDate = *start, sent->hasStartDate = 1;
        if (const auto scheduled = WholeSecondDate(ScheduledTime); ScheduledTime > -1.0 && scheduled)
            sent->ScheduledTime = *scheduled, sent->hasScheduledTime = 1;
        sent->SetId(Id);
        for (const WeatherRequestProduct& product : Products) {
            auto element = Create(&WeatherxmlFactory::CreateWeather_Req_SentProduct);
            // One product that cannot be built abandons the whole document, so a request never
            // goes out with part of its products. The caller's text is still untouched at this
            // point.
            if (!element || !FillProduct(*element, product)) return false;
            sent->AddSentProduct(std::move(element));
        }
        // The request is moved into the root last, after all its products are attached; sent is
        // empty from here on.
        root->SetSentRequest(std::move(sent));
        text = OneTagALine(PrintWeatherDocument(*root));
        return true;
    } catch (...) {
        return false;
    }
}

// Adds the request number, historical date, format and products to the common part from
// NewSentRequest.
bool WeatherRequest::WriteGeneration2(std::string& text)
{
    try {
        if (!FillIdAndSendTime(*this, true)) return false;
        auto sent = NewSentRequest(*this);
        if (!sent) return false;
        if (RequestID >= 0) sent->RequestID = RequestID, sent->hasRequestID = 1;
        if (HistoricalDate > -1.0) sent->SetHistoricalDate(Generation2Time(HistoricalDate)), sent->hasHistoricalDate = 1;
        // The format comes from the record here, whereas the subscription derives its own from the
        // engine version.
        if (!Format.empty()) sent->SetFormat(Format), sent->hasFormat = 1;
        for (const WeatherRequestProduct& product : Products) {
            auto element = Create(&WeatherxmlFactory::CreateWeather_Req_Product);
            if (!element || !FillProduct(*element, product)) return false;
            sent->AddProduct(std::move(element));
        }
        return PrintNew(std::move(sent), text);
    } catch (...) {
        return false;
    }
}

bool WeatherRequest::ReadGeneration1(const std::string& text)
{
    Loaded = false;
    if (text.empty()) return false;
    try {
        const auto root = ParseWeatherText(text, &WeatherxmlAcceptor_::ParseDcamRequests);
        // A generation 1 root holds a single request, so there is no index as in generation 2.
        const Weather_Req_SentRequest* sent = root ? root->GetSentRequest() : nullptr;
        if (!sent) return false;
        Id = sent->id.value_or("");
        // Times pass through TakeGeneration1Time, so an unusable date in the document does not
        // overwrite the one in the record.
        TakeGeneration1Time(sent->SendTime, SendTime);
        if (sent->hasPercentage) Percentage = sent->Percentage;
        if (sent->hasRequestID) RequestID = sent->RequestID;
        if (sent->Error) Error = *sent->Error;
        if (sent->hasDCAM_State) State = sent->DCAM_State;
        if (sent->hasStartDate) TakeGeneration1Time(sent->StartDate, StartDate);
        if (sent->hasScheduledTime) TakeGeneration1Time(sent->ScheduledTime, ScheduledTime);
        for (int i = 0; i < sent->GetSentProductCount(); ++i)
            if (const auto* product = sent->GetSentProduct(i)) Products.push_back(ProductOf(*product));
        Loaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

bool WeatherRequest::ReadGeneration2(std::string& text)
{
    Loaded = false;
    // Clearing comes before the test for empty text, so even an empty document discards the
    // previous contents.
    Clear();
    if (text.empty()) return false;
    try {
        const auto root = ParseNew(text);
        const Weather_Req_SentRequest_New* sent = root ? root->GetSentRequest(0) : nullptr;
        if (!sent) return false;
        Id = sent->id.value_or("");
        SendTime = ParseRequestDateTime(sent->SendTime.value_or(""));
        // Absent values need no else branch: the record was cleared above and keeps what Clear
        // gave it.
        if (sent->hasPercentage) Percentage = sent->Percentage;
        if (sent->hasRequestID) RequestID = sent->RequestID;
        if (sent->Error) Error = *sent->Error;
        if (sent->hasFormat && sent->Format) Format = *sent->Format;
        if (sent->hasState) State = sent->State;
        StartDate = Generation2TimeOr(sent->StartDate, sent->hasStartDate);
        ScheduledTime = Generation2TimeOr(sent->ScheduledTime, sent->hasScheduledTime);
        HistoricalDate = Generation2TimeOr(sent->HistoricalDate, sent->hasHistoricalDate);
        for (int i = 0; i < sent->GetProductCount(); ++i)
            if (const auto* product = sent->GetProduct(i)) Products.push_back(ProductOf(*product));
        Loaded = true;
        return true;
    } catch (...) {
        // An exception may come after some fields or products were taken; clearing again keeps a
        // half-read request from being left behind.
        Clear();
        return false;
    }
}

}  // namespace korvan::weatherdownload
