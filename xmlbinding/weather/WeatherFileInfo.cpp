/*
 * Binds the classes of the file information document to their XML form through constant tables.
 * Attribute rows tie an attribute name to a data member, and child rows tie a start tag to an
 * acceptor operation. Each class has one static description that joins its tables to the factory
 * operation creating it, and the constructor hands that description to the base class.
 */
#include "xmlbinding/weather/WeatherFileInfo.h"

#include "xmlbinding/weather/WeatherDescriptions.h"

namespace korvan::xmlb::weather {

using namespace descriptions;
using A = WeatherxmlAcceptor_;
using F = WeatherxmlFactory;

namespace {

constexpr AttributeDescription kCoverageAttributes[] = {
    Real<&Weather_Req_Coverage::East>("East", M),
    Real<&Weather_Req_Coverage::North>("North", M),
    Real<&Weather_Req_Coverage::South>("South", M),
    Real<&Weather_Req_Coverage::West>("West", M),
};

constexpr AttributeDescription kInfoAttributes[] = {
    Text<&Weather_File_Info::xmlnsXsi>("xmlns:xsi"),
    Text<&Weather_File_Info::xsiNoNamespaceSchemaLocation>("xsi:noNamespaceSchemaLocation"),
    Text<&Weather_File_Info::FileName>("FileName", M),
    Real<&Weather_File_Info::SendTime>("SendTime", M),
    Real<&Weather_File_Info::StartDate>("StartDate", M),
    Text<&Weather_File_Info::Description>("Description", M),
    Text<&Weather_File_Info::Name>("Name", M),
    Int<&Weather_File_Info::Period>("Period", M),
    Int<&Weather_File_Info::TimeStep>("TimeStep", M),
};

// Row order follows the index given to the KORVAN_WEATHER_ macros in the class: Coverage is 0 and
// Object is 1, so both places change together. Object elements become Weather_Sub_Object, the
// class subscription products use too.
constexpr ChildDescription kInfoChildren[] = {
    {"<Coverage", ChildKind::Single, 1, &AcceptChild<&A::AcceptWeather_Req_Coverage>},
    {"<Object", ChildKind::Repeated, 0, &AcceptChild<&A::AcceptWeather_Sub_Object>},
};

}  // namespace

const ElementDescription Weather_Req_Coverage::kDescription = {
    "Coverage", "Weather_Req_Coverage", "Req_Coverage", kWeather_Req_Coverage, true, true,
    kCoverageAttributes, {}, &CreateElement<&F::CreateWeather_Req_Coverage>};
const ElementDescription Weather_File_Info::kDescription = {
    "Weather_File_Info", "Weather_File_Info", "Weather_File_Info", kWeather_File_Info, false, false,
    kInfoAttributes, kInfoChildren, &CreateElement<&F::CreateWeather_File_Info>};

Weather_Req_Coverage::Weather_Req_Coverage() : WeatherElement(kDescription) {}
Weather_File_Info::Weather_File_Info() : WeatherRootElement(kDescription) {}

}  // namespace korvan::xmlb::weather
