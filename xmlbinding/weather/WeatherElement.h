#pragma once
// The pattern every element class of the weather data-centre binding follows, driven by one
// static description per class: its element name, its attributes in declaration order (the
// order of the mandatory check and of writing) bound to the class's members, and its children
// in content order. Reading is one forward pass; the first error is kept by the context and a
// failed element is destroyed by the acceptor, so a document yields its whole tree or none.
// Writing puts no line breaks or indentation of its own.
//
// Attribute texts are held as the text they stand for: entity references are decoded when read
// and the special characters are escaped when written, so a value typed with a quote, "<", "&"
// or a line break survives the round trip and the written document stays well formed.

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

namespace korvan::xmlb::weather {

class WeatherElement;

// Type codes: 7801 + the class's index in the binding's class order.
enum WeatherTypeCode : int32_t {
    kWeather_Sub_Coverage = 7801,
    kWeather_Sub_Object,
    kWeather_Sub_Period,
    kWeather_Sub_TimeStep,
    kWeather_Sub_Product,
    kWeather_Sub,
    kWeather_Sub_Main,
    kWeather_File_Info,
    kWeather_Req_Coverage,
    kWeather_Req_Object,
    kWeather_Req_SentProduct,
    kWeather_Req_SentRequest,
    kWeather_Req_Main,
    kWeather_Req_Product,
    kWeather_Req_SentRequest_New,
    kWeather_Req_Admin,
    kWeather_Req_Main_New,
    kWeather_Sub_Req_Main,
    kWeather_Cfg_Group,
    kWeather_Cfg_Item,
    kWeather_Cfg_Field,
    kWeather_Cfg_Main,
};

enum class AttrType : uint8_t {
    Text,
    Double,
    Int,
    FixedOne,  // carries no value: reading requires "1", writing always writes it
};

enum class Presence : uint8_t {
    Mandatory,  // checked on reading, always written
    Optional,   // a text is written when present, a number when it is not 0
    Flagged,    // written exactly when its is-set flag is nonzero
};

using TextMember = std::optional<std::string>* (*)(WeatherElement&);
using DoubleMember = double* (*)(WeatherElement&);
using IntMember = int32_t* (*)(WeatherElement&);

struct AttributeDescription {
    std::string_view name;
    AttrType type;
    Presence presence;
    TextMember text = nullptr;
    DoubleMember real = nullptr;
    IntMember integer = nullptr;
    IntMember flag = nullptr;  // Flagged only
};

enum class ChildKind : uint8_t {
    Single,    // exactly one
    Optional,  // at most one; its flag is set when read and decides whether it is written
    Repeated,  // minCount or more
};

struct ChildDescription {
    std::string_view tag;  // "<Coverage"
    ChildKind kind;
    int minCount;
    // Reads the child from just after its tag name; none after an error.
    WeatherElement* (*accept)(xmlBContext&);
    IntMember flag = nullptr;  // Optional only
};

struct ElementDescription {
    std::string_view name;       // "Product"
    std::string_view className;  // "Weather_Sub_Product"
    std::string_view owner;      // as named in "Mandatory attribute missing: X in <owner>"
    int32_t typeCode;
    bool emptyAllowed;  // "/>" accepted when read
    bool writtenEmpty;  // written as "<name .../>"
    std::span<const AttributeDescription> attributes;
    std::span<const ChildDescription> children;
    // A new element through the global factory; none when it cannot be allocated.
    WeatherElement* (*create)();
};

class WeatherElement : public xmlBBase {
public:
    ~WeatherElement() override;

    const ElementDescription& Description() const { return description_; }

    // The arguments beyond the buffer are not used by this binding.
    void Print(xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;
    xmlBBase* DeepClone(xmlBBase* target = nullptr) const override;

    // Reads the element from just after its tag name up to and including its end tag (or its
    // "/>"). Returns the context's error flag.
    virtual int Parse(xmlBContext& context, std::string_view endTag = {}, int spare = 0);
    virtual void ParseContent(xmlBContext& context);
    virtual void PrintContent(xmlBBuffer& buffer) const;

    // Skips attributes this element does not have, each with its value, and the white space
    // after them; stops at the first character that cannot begin a name. Returns the error flag.
    static int SkipAttributes(xmlBContext& context);

protected:
    explicit WeatherElement(const ElementDescription& description);

    size_t ChildCount(size_t slot) const { return children_[slot].size(); }
    WeatherElement* Child(size_t slot, size_t index = 0) const
    {
        return index < children_[slot].size() ? children_[slot][index].get() : nullptr;
    }
    // Destroys the present child of a single slot and stores the new one (not adopted).
    void SetChild(size_t slot, std::unique_ptr<WeatherElement> child);
    // Appends to a repeated slot and adopts the child; nothing for none.
    void AddChild(size_t slot, std::unique_ptr<WeatherElement> child);

    // Members that are neither attributes nor children (prolog, character-data children).
    virtual void CopyExtraTo(WeatherElement&) const {}

private:
    bool ReadAttributes(xmlBContext& context);
    void ReadAttribute(xmlBContext& context, const AttributeDescription& attribute);
    void PrintAttributes(xmlBBuffer& buffer) const;

    const ElementDescription& description_;
    std::vector<std::vector<std::unique_ptr<WeatherElement>>> children_;
};

// A document's root: it also keeps the text in front of its start tag and writes it back first.
class WeatherRootElement : public WeatherElement {
public:
    const std::optional<std::string>& GetProlog() const { return prolog; }
    void SetProlog(std::optional<std::string> text) { prolog = std::move(text); }

    void Print(xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;

    std::optional<std::string> prolog;

protected:
    using WeatherElement::WeatherElement;
    void CopyExtraTo(WeatherElement& target) const override;
};

// Accessors of a single child, of a repeated child and of a text member.
#define KORVAN_WEATHER_SINGLE(Type, Name, slot)                                                   \
    Type* Get##Name() const { return static_cast<Type*>(Child(slot)); }                            \
    void Set##Name(std::unique_ptr<Type> child) { SetChild(slot, std::move(child)); }

#define KORVAN_WEATHER_REPEATED(Type, Name, slot)                                                 \
    void Add##Name(std::unique_ptr<Type> child) { AddChild(slot, std::move(child)); }             \
    int Get##Name##Count() const { return static_cast<int>(ChildCount(slot)); }                   \
    Type* Get##Name(int index) const                                                              \
    {                                                                                             \
        return index < 0 ? nullptr : static_cast<Type*>(Child(slot, static_cast<size_t>(index))); \
    }

#define KORVAN_WEATHER_TEXT(Setter, member) \
    void Set##Setter(std::optional<std::string> text) { member = std::move(text); }

}  // namespace korvan::xmlb::weather
