#pragma once
// The generated pattern every element class of the RTZ binding follows, driven by one static
// description per class (its tag, attributes in written order, children in content order):
// attributes held as raw text (no entity decoding or escaping), children owned by their
// parent, reading in one forward pass with the first error kept by the context, writing one
// attribute to a line.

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

namespace korvan::routefiles::RTZ {

class Element;

enum class AttrKind : uint8_t { Text, GeometryType };

struct AttributeSpec {
    std::string_view name;
    bool mandatory = false;
    AttrKind kind = AttrKind::Text;
    // Another spelling read into the same attribute (RTZ 1.1 renamed absFuelSace).
    std::string_view alias = {};
};

enum class ChildKind : uint8_t { Required, Optional, Repeated };

struct ChildSpec {
    std::string_view tag;       // "<position"
    ChildKind kind;
    int minCount;               // for Repeated
    // Reads the child from just after its tag; `endTag` is given for the alternative spelling.
    Element* (*accept)(xmlb::xmlBContext&, std::string_view endTag);
    std::string_view altTag = {};  // another spelling read as the same child
};

// How an element is written (and whether "/>" is accepted when reading).
enum class Layout : uint8_t {
    Root,        // prolog, "<route", attribute lines, ">", content, "</route>"
    Full,        // "<name", attribute lines, ">", content, "</name>"
    Empty,       // "<name", attribute lines, "/>" (a full form when it holds children)
    Plain,       // "<name>", content, "</name>"; attributes read and dropped
    Extensions,  // "<extensions>", kept text, "</extensions>"
};

struct ElementSpec {
    std::string_view name;       // element name
    std::string_view className;  // in messages
    int32_t typeCode;
    Layout layout;
    bool emptyTagAllowed;        // "/>" ends the element at once
    std::span<const AttributeSpec> attributes;
    std::span<const ChildSpec> children;
    Element* (*create)();
};

class Element : public xmlb::xmlBBase {
public:
    ~Element() override;

    const ElementSpec& Spec() const { return spec_; }

    void Print(xmlb::xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;

    // Reads the element from just after its tag name up to and including its end tag.
    // Returns the context's error flag.
    virtual int Parse(xmlb::xmlBContext& context, std::string_view endTag = {});
    virtual void ParseContent(xmlb::xmlBContext& context);
    virtual void PrintContent(xmlb::xmlBBuffer& buffer) const;

    // Attribute i of Spec().attributes; none when not set (an empty value is set).
    const std::optional<std::string>& Attr(size_t i) const { return attributes_[i]; }
    void SetAttr(size_t i, std::optional<std::string> value) { attributes_[i] = std::move(value); }

protected:
    explicit Element(const ElementSpec& spec);

    // Children of Spec().children[slot], in order.
    size_t ChildCount(size_t slot) const { return children_[slot].size(); }
    Element* Child(size_t slot, size_t index = 0) const
    {
        return index < children_[slot].size() ? children_[slot][index].get() : nullptr;
    }
    // Replaces the single child of `slot` (the new one is not linked to this element).
    void SetChild(size_t slot, std::unique_ptr<Element> child);
    // Appends a repeated child; nothing for none.
    void AddChild(size_t slot, std::unique_ptr<Element> child);

    // Members beyond attributes and children (prolog, kept text, enumerations) are copied by
    // the class itself.
    virtual void CopyExtraTo(Element&) const {}
    // The name written and expected in the end tag.
    virtual std::string_view WrittenName() const { return spec_.name; }
    virtual std::string_view WrittenAttributeName(size_t i) const { return spec_.attributes[i].name; }
    virtual void PrintAttributes(xmlb::xmlBBuffer& buffer) const;
    // Stores an attribute read as an enumeration (AttrKind other than Text); 0 = not set.
    virtual void SetEnumAttribute(size_t, int32_t) {}

    bool ReadAttributes(xmlb::xmlBContext& context);

private:
    void ReadKnownAttribute(xmlb::xmlBContext& context, size_t i);
    // Reads the single child of `slot` after its tag, links it here and keeps it.
    void ReadSingleChild(xmlb::xmlBContext& context, size_t slot);
    // Index of the attribute named `name` (or its alias); attributes.size() when unknown.
    size_t FindAttribute(std::string_view name) const;
    bool HasContentToWrite() const;

    const ElementSpec& spec_;
    std::vector<std::optional<std::string>> attributes_;
    std::vector<std::vector<std::unique_ptr<Element>>> children_;
};

// Writes one attribute line: blank, name, "=", the value between double quotes, line feed.
void PrintAttributeLine(xmlb::xmlBBuffer& buffer, std::string_view name, std::string_view value);

}  // namespace korvan::routefiles::RTZ
