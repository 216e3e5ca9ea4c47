#pragma once
// The front of the weather data-centre binding: the factory that creates every element class
// and the acceptor that parses them, one operation per class in the binding's class order, a
// root parser per document kind and a dispatcher that reads whichever kind comes first. One
// global acceptor serves every caller: it holds no state that a parse changes.
//
// Reading a document: put its text (WeatherDocumentText) into an xmlBStringContext and call
// the root parser of the kind expected; none means the document is missing or damaged, and the
// context's ErrorText then holds the first error with the text around it. Writing: create the
// root through Factory(), fill it, Print it into an xmlBStringBuffer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlBText.h"

namespace korvan::xmlb::weather {

class WeatherRootElement;
class WeatherxmlAcceptor_;
class Weather_Sub_Coverage;
class Weather_Sub_Object;
class Weather_Sub_Period;
class Weather_Sub_TimeStep;
class Weather_Sub_Product;
class Weather_Sub;
class Weather_Sub_Main;
class Weather_File_Info;
class Weather_Req_Coverage;
class Weather_Req_Object;
class Weather_Req_SentProduct;
class Weather_Req_SentRequest;
class Weather_Req_Main;
class Weather_Req_Product;
class Weather_Req_SentRequest_New;
class Weather_Req_Admin;
class Weather_Req_Main_New;
class Weather_Sub_Req_Main;
class Weather_Cfg_Group;
class Weather_Cfg_Item;
class Weather_Cfg_Field;
class Weather_Cfg_Main;

// Each create operation returns a new element in its constructed state, or none when it
// cannot be allocated.
class WeatherxmlFactory {
public:
    virtual ~WeatherxmlFactory() = default;
    virtual Weather_Sub_Coverage* CreateWeather_Sub_Coverage(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub_Object* CreateWeather_Sub_Object(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub_Period* CreateWeather_Sub_Period(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub_TimeStep* CreateWeather_Sub_TimeStep(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub_Product* CreateWeather_Sub_Product(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub* CreateWeather_Sub(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub_Main* CreateWeather_Sub_Main(WeatherxmlAcceptor_* asking);
    virtual Weather_File_Info* CreateWeather_File_Info(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_Coverage* CreateWeather_Req_Coverage(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_Object* CreateWeather_Req_Object(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_SentProduct* CreateWeather_Req_SentProduct(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_SentRequest* CreateWeather_Req_SentRequest(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_Main* CreateWeather_Req_Main(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_Product* CreateWeather_Req_Product(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_SentRequest_New* CreateWeather_Req_SentRequest_New(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_Admin* CreateWeather_Req_Admin(WeatherxmlAcceptor_* asking);
    virtual Weather_Req_Main_New* CreateWeather_Req_Main_New(WeatherxmlAcceptor_* asking);
    virtual Weather_Sub_Req_Main* CreateWeather_Sub_Req_Main(WeatherxmlAcceptor_* asking);
    virtual Weather_Cfg_Group* CreateWeather_Cfg_Group(WeatherxmlAcceptor_* asking);
    virtual Weather_Cfg_Item* CreateWeather_Cfg_Item(WeatherxmlAcceptor_* asking);
    virtual Weather_Cfg_Field* CreateWeather_Cfg_Field(WeatherxmlAcceptor_* asking);
    virtual Weather_Cfg_Main* CreateWeather_Cfg_Main(WeatherxmlAcceptor_* asking);
};

class WeatherxmlAcceptor_ {
public:
    WeatherxmlAcceptor_();

    // Called with the context just after the element's tag name; the new element, owned by
    // the caller, or none after an error (the partly read element is destroyed).
    virtual Weather_Sub_Coverage* AcceptWeather_Sub_Coverage(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub_Object* AcceptWeather_Sub_Object(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub_Period* AcceptWeather_Sub_Period(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub_TimeStep* AcceptWeather_Sub_TimeStep(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub_Product* AcceptWeather_Sub_Product(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub* AcceptWeather_Sub(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub_Main* AcceptWeather_Sub_Main(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_File_Info* AcceptWeather_File_Info(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_Coverage* AcceptWeather_Req_Coverage(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_Object* AcceptWeather_Req_Object(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_SentProduct* AcceptWeather_Req_SentProduct(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_SentRequest* AcceptWeather_Req_SentRequest(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_Main* AcceptWeather_Req_Main(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_Product* AcceptWeather_Req_Product(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_SentRequest_New* AcceptWeather_Req_SentRequest_New(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_Admin* AcceptWeather_Req_Admin(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Req_Main_New* AcceptWeather_Req_Main_New(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Sub_Req_Main* AcceptWeather_Sub_Req_Main(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Cfg_Group* AcceptWeather_Cfg_Group(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Cfg_Item* AcceptWeather_Cfg_Item(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Cfg_Field* AcceptWeather_Cfg_Field(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual Weather_Cfg_Main* AcceptWeather_Cfg_Main(xmlBContext& context, std::string_view endTag = {}, int spare = 0);

    virtual ~WeatherxmlAcceptor_();

    // A whole document of one kind, from its start: the text in front of the root becomes the
    // root's prolog. None after any error.
    virtual std::unique_ptr<Weather_Sub_Main> ParseSavedWeatherDownloadSubscription(xmlBContext& context);
    virtual std::unique_ptr<Weather_File_Info> ParseWeatherFileInfo(xmlBContext& context);
    virtual std::unique_ptr<Weather_Req_Main> ParseDcamRequests(xmlBContext& context);
    virtual std::unique_ptr<Weather_Req_Main_New> ParseDataCenterRequests(xmlBContext& context);
    virtual std::unique_ptr<Weather_Sub_Req_Main> ParseSubscription(xmlBContext& context);
    virtual std::unique_ptr<Weather_Cfg_Main> ParseSavedConfiguration(xmlBContext& context);

    // Whichever of the six roots the document begins with; its TypeCode() tells the class.
    virtual std::unique_ptr<WeatherRootElement> ParseAnyDocument(xmlBContext& context);

    // Character data services (the "Admin" block's text children use them).
    static std::optional<std::string> ReadText(xmlBContext& context, int32_t maximum, char stop, TextMode mode)
    {
        return xmlBReadText(context, maximum, stop, mode);
    }
    static char DecodeEntity(xmlBContext& context) { return xmlBDecodeEntity(context); }
    static void WriteEscaped(xmlBBuffer& buffer, std::string_view text) { xmlBWriteEscaped(buffer, text); }

    WeatherxmlFactory* Factory() const { return factory_.get(); }

private:
    template <class Root>
    std::unique_ptr<Root> ParseRoot(xmlBContext& context, std::string_view startTag,
                                    Root* (WeatherxmlAcceptor_::*accept)(xmlBContext&, std::string_view, int));

    std::unique_ptr<WeatherxmlFactory> factory_;
};

// The one acceptor of the program.
WeatherxmlAcceptor_& WeatherxmlAcceptor();

}  // namespace korvan::xmlb::weather
