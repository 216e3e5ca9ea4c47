#pragma once
// The pattern every element class of the tide prediction binding follows, driven by one static
// description per class: its element name, its type code, whether it may be written empty, and
// its content in document order. Every value is held as the text that was read (the tide
// records convert them); a text child that is absent, empty or written as "<X/>" is held as
// none. Reading is one forward pass whose first error the context keeps; the acceptor destroys
// a failed element, so a document yields its whole tree or none. Writing puts each element on
// a line of its own, without attributes or indentation.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xmlbinding/xmlBBase.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::tides::TotalTideXML {

using xmlb::xmlBBase;
using xmlb::xmlBBuffer;
using xmlb::xmlBContext;

// Type codes, in the binding's class order.
enum TypeCode : int32_t {
    kTideStationsType = 7801,
    kTideStationType,
    kTidePredictionsType,
    kTideDetailsType,
    kTidePredictionType,
    kTidePortDataType,
    kTideStreamDataType,
    kTideHeightsType,
    kTideHeightEventsType,
    kTideStreamRatesType,
    kTideStreamMaxEbbFloodsType,
    kTideStreamSlackWaterTimesType,
    kTideHeightType,
    kTideHeightEventType,
    kTideStreamRateType,
    kTideStreamMaxEbbFloodType,
    kTideStreamSlackWaterTimeType,
    kStationNumber,
};

// The event types of "Event" inside "Events".
enum EventType : int32_t { kEventNone = 0, kHighWater = 1, kLowWater = 2 };

// A text member: none while absent.
using Text = std::optional<std::string>;

class Element;

// A list member: none until its first child is added; children in document order.
template <class Child>
using List = std::optional<std::vector<std::unique_ptr<Child>>>;

enum class ItemKind : uint8_t {
    RequiredText,  // a simple child that must be there
    OptionalText,  // a simple child that may be missing
    RawText,       // an optional child whose content is kept as written, markup and all ("Note")
    EventType,     // the "Type" of a tide event, held as its number
    Repeated,      // zero or more complex children
    Single,        // one complex child; Alternative: written only when the one before is absent
    Alternative,
    OwnText,       // the element's own content (StationNumber)
};

struct Item {
    std::string_view name;
    ItemKind kind;
    Text& (*text)(Element&) = nullptr;
    int32_t& (*enumeration)(Element&) = nullptr;
    // Repeated and single children.
    size_t (*count)(const Element&) = nullptr;
    const Element* (*at)(const Element&, size_t) = nullptr;
    void (*add)(Element&, Element*) = nullptr;  // takes ownership; a single child replaces
    // Reads a child from just after its name; none after an error.
    Element* (*accept)(xmlBContext&) = nullptr;
};

struct Description {
    std::string_view name;       // "TideStations"
    std::string_view className;  // "TideStationsType"
    int32_t typeCode;
    bool emptyAllowed;           // "<name/>" is read
    std::span<const Item> items;
    // A new element through the acceptor's factory; none when it cannot be allocated.
    Element* (*create)();
};

class Element : public xmlBBase {
public:
    const Description& GetDescription() const { return description_; }

    // The arguments beyond the buffer are not used by this binding.
    void Print(xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;
    xmlBBase* DeepClone(xmlBBase* target = nullptr) const override;

    // Reads the element from just after its name up to and including its end tag (or "/>").
    // Returns the context's error flag.
    virtual int Parse(xmlBContext& context);
    virtual void ParseContent(xmlBContext& context);
    virtual void PrintContent(xmlBBuffer& buffer) const;

protected:
    explicit Element(const Description& description) : xmlBBase(description.typeCode), description_(description) {}

    // The reading and writing of one item of the content.
    void ReadItem(xmlBContext& context, const Item& item);
    void PrintItem(xmlBBuffer& buffer, const Item& item) const;
    const Item& ItemNamed(std::string_view name) const;

private:
    const Description& description_;
};

// Every element class declares these: its description and the Accept of its class through the
// program's acceptor.
#define KORVAN_TT_ELEMENT(Class)                           \
    Class() : Element(kDescription) {}                     \
    static const Description kDescription;                 \
    static Element* AcceptNew(xmlBContext& context);

// A list child: appended and adopted (made a child of `owner` for the links); nothing for none.
template <class Child>
void AddToList(xmlBBase& owner, List<Child>& list, Child* child)
{
    if (!child) return;
    if (!list) list.emplace();
    owner.AdoptChild(child);
    list->emplace_back(child);
}

// The item accessors of a description, from member pointers.
template <class Owner, Text Owner::*M>
Text& TextOf(Element& e)
{
    return static_cast<Owner&>(e).*M;
}

template <class Owner, class Child, List<Child> Owner::*M>
struct ListAccess {
    static size_t Count(const Element& e)
    {
        const auto& list = static_cast<const Owner&>(e).*M;
        return list ? list->size() : 0;
    }
    static const Element* At(const Element& e, size_t i) { return ((static_cast<const Owner&>(e).*M)->at(i)).get(); }
    static void Add(Element& e, Element* child) { AddToList(e, static_cast<Owner&>(e).*M, static_cast<Child*>(child)); }
};

template <class Owner, class Child, std::unique_ptr<Child> Owner::*M>
struct ChildAccess {
    static size_t Count(const Element& e) { return (static_cast<const Owner&>(e).*M) ? 1 : 0; }
    static const Element* At(const Element& e, size_t) { return (static_cast<const Owner&>(e).*M).get(); }
    static void Add(Element& e, Element* child) { (static_cast<Owner&>(e).*M).reset(static_cast<Child*>(child)); }
};

template <class Owner, int32_t Owner::*M>
int32_t& EnumerationOf(Element& e)
{
    return static_cast<Owner&>(e).*M;
}

template <class Owner, Text Owner::*M>
constexpr Item TextItem(std::string_view name, ItemKind kind)
{
    return {.name = name, .kind = kind, .text = &TextOf<Owner, M>};
}

template <class Owner, class Child, List<Child> Owner::*M>
constexpr Item RepeatedItem(std::string_view name)
{
    using A = ListAccess<Owner, Child, M>;
    return {.name = name, .kind = ItemKind::Repeated, .count = &A::Count, .at = &A::At, .add = &A::Add,
            .accept = &Child::AcceptNew};
}

template <class Owner, class Child, std::unique_ptr<Child> Owner::*M>
constexpr Item SingleItem(std::string_view name, ItemKind kind = ItemKind::Single)
{
    using A = ChildAccess<Owner, Child, M>;
    return {.name = name, .kind = kind, .count = &A::Count, .at = &A::At, .add = &A::Add, .accept = &Child::AcceptNew};
}

// Accessors named after the child, as the binding's users call them.
// The list member of children named Name is Name##List.
#define KORVAN_TT_LIST(Child, Name)                                                                     \
    List<Child> Name##List;                                                                             \
    void Add##Name(Child* child) { AddToList(*this, Name##List, child); }                               \
    int Get##Name##Count() const { return Name##List ? static_cast<int>(Name##List->size()) : 0; }      \
    Child* Get##Name(int index) const                                                                   \
    {                                                                                                   \
        const bool inside = Name##List && index >= 0 && static_cast<size_t>(index) < Name##List->size(); \
        return inside ? (*Name##List)[static_cast<size_t>(index)].get() : nullptr;                      \
    }

#define KORVAN_TT_TEXT(Name) \
    Text Name;               \
    void Set##Name(Text value) { Name = std::move(value); }

#define KORVAN_TT_CHILD(Child, Name)   \
    std::unique_ptr<Child> Name;       \
    void Set##Name(Child* child) { Name.reset(child); }

}  // namespace korvan::tides::TotalTideXML
