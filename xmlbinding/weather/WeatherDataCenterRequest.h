#pragma once
// The data-centre request document ("DataCenter_Requests"): an optional "Admin" block naming
// the system and its software, then one or more weather requests. A request holds its type,
// send time, start date, scheduled and historical dates as texts ("2010-03-01T06:30:00Z"), the
// progress, state, number and error text the download control reported, and zero or more
// products (period, time step, area, parameters). Optional attributes of "SentRequest" with an
// is-set flag are written exactly when the flag is nonzero.

#include "xmlbinding/weather/WeatherDcamRequest.h"
#include "xmlbinding/weather/WeatherElement.h"

namespace korvan::xmlb::weather {

class Weather_Req_Product : public Weather_Req_ProductContent {
public:
    Weather_Req_Product();
    static const ElementDescription kDescription;
};

class Weather_Req_SentRequest_New : public WeatherElement {
public:
    Weather_Req_SentRequest_New();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_REPEATED(Weather_Req_Product, Product, 0)
    KORVAN_WEATHER_TEXT(Type, Type)
    KORVAN_WEATHER_TEXT(Id, id)
    KORVAN_WEATHER_TEXT(SendTime, SendTime)
    KORVAN_WEATHER_TEXT(Error, Error)
    KORVAN_WEATHER_TEXT(ScheduledTime, ScheduledTime)
    KORVAN_WEATHER_TEXT(StartDate, StartDate)
    KORVAN_WEATHER_TEXT(HistoricalDate, HistoricalDate)
    KORVAN_WEATHER_TEXT(Format, Format)

    std::optional<std::string> Type;  // "Weather"
    std::optional<std::string> id;
    std::optional<std::string> SendTime;
    int32_t Percentage = 0;
    std::optional<std::string> Error;
    int32_t State = 0;
    std::optional<std::string> ScheduledTime;
    std::optional<std::string> StartDate;
    int32_t RequestID = 0;
    std::optional<std::string> HistoricalDate;
    std::optional<std::string> Format;  // "grib", "cm93v3"
    int32_t hasPercentage = 0;
    int32_t hasState = 0;
    int32_t hasStartDate = 0;
    int32_t hasScheduledTime = 0;
    int32_t hasRequestID = 0;
    int32_t hasHistoricalDate = 0;
    int32_t hasFormat = 0;
};

// "Admin": six text children in a fixed order, then an optional attachment size and creation
// date. The texts are character data: entities decoded when read, escaped when written, blanks
// and line breaks kept.
class Weather_Req_Admin : public WeatherElement {
public:
    Weather_Req_Admin();
    static const ElementDescription kDescription;
    KORVAN_WEATHER_TEXT(SystemId, SystemId)
    KORVAN_WEATHER_TEXT(OSName, OSName)
    KORVAN_WEATHER_TEXT(OSVersion, OSVersion)
    KORVAN_WEATHER_TEXT(SWName, SWName)
    KORVAN_WEATHER_TEXT(SWVersion, SWVersion)
    KORVAN_WEATHER_TEXT(Protocol, Protocol)
    KORVAN_WEATHER_TEXT(CreatedDate, CreatedDate)

    void ParseContent(xmlBContext& context) override;
    void PrintContent(xmlBBuffer& buffer) const override;

    std::optional<std::string> SystemId;
    std::optional<std::string> OSName;
    std::optional<std::string> OSVersion;
    std::optional<std::string> SWName;
    std::optional<std::string> SWVersion;
    std::optional<std::string> Protocol;
    int32_t AttachmentMaxSize = 0;  // 0: not written
    std::optional<std::string> CreatedDate;

protected:
    void CopyExtraTo(WeatherElement& target) const override;
};

class Weather_Req_Main_New : public WeatherRootElement {
public:
    Weather_Req_Main_New();
    static const ElementDescription kDescription;
    Weather_Req_Admin* GetAdmin() const { return static_cast<Weather_Req_Admin*>(Child(0)); }
    // Replaces the "Admin" block (hasAdmin decides whether it is written); returns it.
    Weather_Req_Admin* SetAdmin(std::unique_ptr<Weather_Req_Admin> admin)
    {
        SetChild(0, std::move(admin));
        return GetAdmin();
    }
    KORVAN_WEATHER_REPEATED(Weather_Req_SentRequest_New, SentRequest, 1)
    KORVAN_WEATHER_TEXT(XmlnsXsi, xmlnsXsi)
    KORVAN_WEATHER_TEXT(NoNamespaceSchemaLocation, xsiNoNamespaceSchemaLocation)

    std::optional<std::string> xmlnsXsi;
    std::optional<std::string> xsiNoNamespaceSchemaLocation;
    int32_t hasAdmin = 0;
};

}  // namespace korvan::xmlb::weather
