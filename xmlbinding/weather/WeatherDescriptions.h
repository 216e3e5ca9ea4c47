#pragma once
// Building blocks of the element descriptions (for the binding's own .cpp files): attribute
// entries bound to a class member, and the accept and create hooks of the global acceptor.

#include "xmlbinding/weather/WeatherElement.h"
#include "xmlbinding/weather/WeatherxmlAcceptor.h"
#include "xmlbinding/xmlBMember.h"

namespace korvan::xmlb::weather::descriptions {

// The member M of the element, which must be of M's class.
template <auto M>
auto* Member(WeatherElement& element)
{
    return MemberOf<M>(element);
}

template <auto M>
constexpr AttributeDescription Text(std::string_view name, Presence presence = Presence::Optional)
{
    return {name, AttrType::Text, presence, &Member<M>};
}

template <auto M>
constexpr AttributeDescription Real(std::string_view name, Presence presence = Presence::Optional)
{
    return {name, AttrType::Double, presence, nullptr, &Member<M>};
}

template <auto M>
constexpr AttributeDescription Int(std::string_view name, Presence presence = Presence::Optional)
{
    return {name, AttrType::Int, presence, nullptr, nullptr, &Member<M>};
}

template <auto M, auto Flag>
constexpr AttributeDescription FlaggedText(std::string_view name)
{
    return {name, AttrType::Text, Presence::Flagged, &Member<M>, nullptr, nullptr, &Member<Flag>};
}

template <auto M, auto Flag>
constexpr AttributeDescription FlaggedReal(std::string_view name)
{
    return {name, AttrType::Double, Presence::Flagged, nullptr, &Member<M>, nullptr, &Member<Flag>};
}

template <auto M, auto Flag>
constexpr AttributeDescription FlaggedInt(std::string_view name)
{
    return {name, AttrType::Int, Presence::Flagged, nullptr, nullptr, &Member<M>, &Member<Flag>};
}

constexpr AttributeDescription FixedOne(std::string_view name)
{
    return {name, AttrType::FixedOne, Presence::Mandatory};
}

inline constexpr Presence M = Presence::Mandatory;

// The accept operation of a class, as a child's reader.
template <auto Accept>
WeatherElement* AcceptChild(xmlBContext& context)
{
    return (WeatherxmlAcceptor().*Accept)(context, {}, 0);
}

// The create operation of a class, as DeepClone's source of new elements.
template <auto Create>
WeatherElement* CreateElement()
{
    return (WeatherxmlAcceptor().Factory()->*Create)(nullptr);
}

}  // namespace korvan::xmlb::weather::descriptions
