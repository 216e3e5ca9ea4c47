#pragma once
// The pattern every element class of the routing-service binding follows, driven by one static
// description per class: its element name, its content model (a sequence in member order, a
// permutation of members in any order, or a single value), the few attributes it reads and its
// members in document order, each a value child (text, number, boolean, enumeration), an owned
// child element or a list of them, with the rule by which it is written.
//
// Reading is one forward pass; the first error is kept by the context, a failed element is
// destroyed by its reader, so a document yields its whole tree or none. Nothing is thrown.
// Writing puts the whole document on one line, without blanks between elements; texts are
// written with the five predefined entities.
//
// Absent values: a text is absent when it holds none, a number when it is 0 (or is not a
// number), an enumeration or three-state boolean when its code is 0, a plain boolean when it is
// false. A few numbers carry an is-set flag (Has<Element>), set by the ">" of the element's
// start tag. A mandatory text, number or plain boolean is written also when it is absent (as an
// empty text, 0.0 or FALSE), in a permutation too, so that every document printed reads back.
//
// A list holds at most 100000 items: one more ends the read with "Too many elements in list".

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

namespace korvan::routingformats::SWRouting {

class SWRoutingElement;

enum class ValueKind : uint8_t {
    Text,         // std::optional<std::string>, entities decoded, blanks kept
    Double,       // double
    Int,          // int32_t
    Boolean,      // int32_t 0/1; reads many words, writes "TRUE"/"FALSE"
    TriState,     // int32_t 0 unset, 1 false, 2 true; exactly "false"/"true"
    Enumeration,  // int32_t code, 0 unset
    Element,      // one owned child element
    List,         // owned child elements in document order
};

enum class Written : uint8_t {
    Always,          // also when absent: an empty content, or 0.0
    WhenPresent,     // only when not absent (see above)
    OnFlag,          // exactly when the is-set flag is 1
    OnFlagAndValue,  // when the flag is 1 and the number is not 0
};

using FieldAccess = void* (*)(SWRoutingElement&);
using FlagAccess = int32_t* (*)(SWRoutingElement&);

struct EnumerationType {
    // Reads one word: its code, 0 when not recognised (the end-tag test then fails).
    int32_t (*lex)(xmlb::xmlBContext&);
    // The word of a code; empty for 0 and unknown codes.
    std::string_view (*name)(int32_t);
};

struct ElementDescription;

struct MemberDescription {
    std::string_view open;   // "<Lat"; for a wrapped list the wrapper's, else the items'
    std::string_view close;  // "</Lat>"
    ValueKind kind;
    bool mandatory;          // reading: must be there (sequence) or must have been seen
    Written written;
    FieldAccess field = nullptr;     // value kinds
    FlagAccess flag = nullptr;       // Has<Element>
    const EnumerationType* enumeration = nullptr;
    const ElementDescription* element = nullptr;  // class of the child or of the list items
    std::string_view itemOpen = {};  // wrapped list: "<Waypoint"
    std::string_view itemClose = {};
    bool wrapped = false;
};

enum class Content : uint8_t {
    Sequence,     // members in order
    Permutation,  // members in any order, each at most once
    Value,        // one value member, the element's own content
};

enum class AttrKind : uint8_t {
    RawText,      // kept and written exactly as it stands
    BooleanWord,  // int32_t flag; any boolean word read, written as "true" when 1
};

struct AttributeDescription {
    std::string_view name;  // "xsi:nil"
    AttrKind kind;
    FieldAccess field;
};

struct ElementDescription {
    std::string_view className;  // in the clone warning
    std::string_view open;       // own tag: "<route"
    std::string_view close;      // "</route>"
    int32_t typeCode;
    Content content;
    bool emptyAllowed;  // "/>" accepted when read
    bool honoursTags;   // the holder names the element (tag arguments of Print and Parse)
    std::span<const AttributeDescription> attributes;
    std::span<const MemberDescription> members;
    // A new element through the global factory.
    SWRoutingElement* (*create)();
};

class SWRoutingElement : public xmlb::xmlBBase {
public:
    ~SWRoutingElement() override;

    const ElementDescription& Description() const { return description_; }

    // `openTag`/`closeTag` name the element for classes that honour them (when closeTag is
    // given); other classes write their own tag. `reserved` has no effect.
    void Print(xmlb::xmlBBuffer& buffer, std::string_view openTag = {}, std::string_view closeTag = {},
               int reserved = 0) const override;
    // A deep copy into `target` (a new element of the class when none); links cleared.
    xmlb::xmlBBase* DeepClone(xmlb::xmlBBase* target = nullptr) const override;

    // Reads the element from just after its start-tag text up to and including its end tag
    // (`closeTag` for classes that honour it, else their own). Returns the error flag.
    virtual int Parse(xmlb::xmlBContext& context, std::string_view closeTag = {}, int closeTagLength = 0);
    virtual void ParseContent(xmlb::xmlBContext& context);
    virtual void PrintContent(xmlb::xmlBBuffer& buffer) const;

protected:
    explicit SWRoutingElement(const ElementDescription& description);

    // The child element or list of member `slot` (its index in the description's members).
    size_t ChildCount(size_t slot) const { return children_.empty() ? 0 : children_[slot].size(); }
    SWRoutingElement* Child(size_t slot, size_t index = 0) const
    {
        return index < ChildCount(slot) ? children_[slot][index].get() : nullptr;
    }
    // Destroys the present child and stores the new one; not adopted.
    void SetChild(size_t slot, SWRoutingElement* child);
    // Appends to a list and adopts the child; nothing for null.
    void AddChild(size_t slot, SWRoutingElement* child);

    // Members beside the description's (the request's prolog).
    virtual void CopyExtraTo(SWRoutingElement&) const {}

private:
    void ReadAttributes(xmlb::xmlBContext& context);
    void ReadAttribute(xmlb::xmlBContext& context, const AttributeDescription& attribute);
    void PrintAttributes(xmlb::xmlBBuffer& buffer) const;
    // The member's content behind its start-tag text, up to its end tag.
    void ReadValueChild(xmlb::xmlBContext& context, const MemberDescription& member);
    void ReadValue(xmlb::xmlBContext& context, const MemberDescription& member);
    void ReadElementChild(xmlb::xmlBContext& context, size_t slot);
    void ReadList(xmlb::xmlBContext& context, size_t slot);
    // One member from its start-tag text on; `required`: the tag must be there.
    void ReadMember(xmlb::xmlBContext& context, size_t slot, bool required);
    void ParseSequence(xmlb::xmlBContext& context);
    void ParsePermutation(xmlb::xmlBContext& context);
    // The member a permutation child names, members.size() when none.
    size_t SelectPermutationMember(const xmlb::xmlBContext& context) const;
    bool IsPresent(const MemberDescription& member, size_t slot) const;
    void PrintValue(xmlb::xmlBBuffer& buffer, const MemberDescription& member) const;
    void PrintMember(xmlb::xmlBBuffer& buffer, size_t slot) const;

    const ElementDescription& description_;
    std::vector<std::vector<std::unique_ptr<SWRoutingElement>>> children_;
};

// Reads one element of the class after its start-tag text: the new element, owned by the
// caller, or null with the error in the context.
SWRoutingElement* ReadElement(const ElementDescription& description, xmlb::xmlBContext& context,
                              std::string_view closeTag);

// Accessors of a child element, a list and a text member; each use names its accessors in full.
#define KORVAN_SW_CHILD(Type, Getter, Setter, slot)                                    \
    Type* Getter() const { return static_cast<Type*>(Child(slot)); }                 \
    void Setter(Type* child) { SetChild(slot, child); }

#define KORVAN_SW_LIST(Type, Adder, Counter, Indexer, slot)                            \
    void Adder(Type* child) { AddChild(slot, child); }                               \
    int Counter() const { return static_cast<int>(ChildCount(slot)); }               \
    Type* Indexer(int index) const                                                   \
    {                                                                                \
        return index < 0 ? nullptr : static_cast<Type*>(Child(slot, static_cast<size_t>(index))); \
    }

#define KORVAN_SW_TEXT(Setter, Name) \
    void Setter(std::optional<std::string> text) { Name = std::move(text); }

}  // namespace korvan::routingformats::SWRouting
