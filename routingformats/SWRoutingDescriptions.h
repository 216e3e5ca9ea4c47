#pragma once
// Building blocks of the element descriptions, for the binding's own .cpp files: member
// entries bound to a class's fields, and the element description with its constructor.
// Member entries name the field after the schema element ("Lat" reads and writes field Lat).

#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingElement.h"
#include "xmlbinding/xmlBMember.h"

namespace korvan::routingformats::SWRouting::descriptions {

template <auto M>
void* MemberField(SWRoutingElement& element)
{
    return xmlb::MemberOf<M>(element);
}

template <auto M>
int32_t* MemberFlag(SWRoutingElement& element)
{
    return xmlb::MemberOf<M>(element);
}

// A new element of the class through the global factory.
template <auto Create>
SWRoutingElement* CreateElement()
{
    return (SWRoutingAcceptor().Factory().*Create)(nullptr);
}

inline constexpr bool kMandatory = true;
inline constexpr bool kOptional = false;
inline constexpr Written kAlways = Written::Always;
inline constexpr Written kPresent = Written::WhenPresent;

}  // namespace korvan::routingformats::SWRouting::descriptions

// A value child: SW_VALUE(Double, Route, RouteSpeedSetting, kMandatory, kAlways).
#define SW_VALUE(Kind, Class, Name, mandatory, written)                                          \
    MemberDescription { "<" #Name, "</" #Name ">", ValueKind::Kind, mandatory, written,          \
                        &descriptions::MemberField<&Class::Name> }
// A number with its is-set flag Has<Name>.
#define SW_FLAGGED(Class, Name, mandatory, written)                                              \
    MemberDescription { "<" #Name, "</" #Name ">", ValueKind::Double, mandatory, written,        \
                        &descriptions::MemberField<&Class::Name>,                                \
                        &descriptions::MemberFlag<&Class::Has##Name> }
#define SW_ENUM(Class, Name, Type, mandatory, written)                                           \
    MemberDescription { "<" #Name, "</" #Name ">", ValueKind::Enumeration, mandatory, written,   \
                        &descriptions::MemberField<&Class::Name>, nullptr, &Type }
// A child element of class Child under the element name Name.
#define SW_CHILD(Name, Child, mandatory, written)                                                \
    MemberDescription { "<" #Name, "</" #Name ">", ValueKind::Element, mandatory, written,       \
                        nullptr, nullptr, nullptr, &Child::kDescription }
// A list in its wrapper element, items of class Child under the name Item.
#define SW_LIST(Wrapper, Item, Child)                                                            \
    MemberDescription { "<" #Wrapper, "</" #Wrapper ">", ValueKind::List, false,                 \
                        Written::WhenPresent, nullptr, nullptr, nullptr, &Child::kDescription,   \
                        "<" #Item, "</" #Item ">", true }
// Items standing one after the other, without a wrapper.
#define SW_ITEMS(Item, Child)                                                                    \
    MemberDescription { "<" #Item, "</" #Item ">", ValueKind::List, false, Written::WhenPresent, \
                        nullptr, nullptr, nullptr, &Child::kDescription }

// The description and constructor of a class: own tag, content model, empty form accepted,
// tag arguments honoured, attributes, members.
#define SW_ELEMENT(Class, Tag, content, emptyAllowed, honoursTags, attributes, members)          \
    const ElementDescription Class::kDescription{#Class,                                         \
                                                 "<" Tag,                                        \
                                                 "</" Tag ">",                                   \
                                                 kTypeCode_##Class,                              \
                                                 Content::content,                               \
                                                 emptyAllowed,                                   \
                                                 honoursTags,                                    \
                                                 attributes,                                     \
                                                 members,                                        \
                                                 &descriptions::CreateElement<&SWRoutingFactory::Create##Class>}; \
    Class::Class() : SWRoutingElement(kDescription) {}
