/*
 * Reads, writes and copies XML elements by walking the tables of an ElementDescription. Parse
 * takes the attributes, then the content, then the end tag; ParseContent hands over to the
 * sequence, permutation or value reader, and nested elements come back in through ReadElement.
 * Print follows the same tables in member order, and DeepClone copies fields and child elements by
 * them. The readers share the context's position and error state and give up once an error is set.
 * A member's index in the description is also its slot in children_ and, in a permutation, its bit
 * in the mask of members seen.
 */
#include "routingformats/SWRoutingElement.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "routingformats/SWRoutingAcceptor.h"
#include "xmlbinding/xmlBText.h"

namespace korvan::routingformats::SWRouting {

using xmlb::xmlBBuffer;
using xmlb::xmlBContext;

namespace {

// Plain range tests do not depend on the locale and are defined for negative char values, which
// isalnum is not.
bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool HasElementMembers(const ElementDescription& description)
{
    for (const MemberDescription& member : description.members) {
        if (member.kind == ValueKind::Element || member.kind == ValueKind::List) return true;
    }
    return false;
}

// The tag carries its own ">", so "</Lat>" does not accept "</Latitude>". It is copied into a
// string for the message because %s needs a terminating zero, which a string_view does not
// promise.
void RequireEndTag(xmlBContext& context, std::string_view tag)
{
    if (context.SkipSpace()) return;
    if (!context.MatchString(tag)) context.SetErrorF("String expected: %s\n", std::string(tag).c_str());
}

// The accessor returns an untyped pointer, so T must be the type that ValueKind lists for the
// member's kind; nothing checks this at run time.
template <class T>
T& Field(SWRoutingElement& element, const MemberDescription& member)
{
    return *static_cast<T*>(member.field(element));
}

// Both comparisons are false for NaN as well as for 0.0 and -0.0, so a number that is not a number
// counts as absent.
bool NonZero(double value) { return value < 0 || value > 0; }

// More items than any list of the service holds (a route of many thousand waypoints, an advice
// table of many thousand values) end the read rather than the memory.
constexpr size_t kMaxListItems = 100000;

}  // namespace

SWRoutingElement::SWRoutingElement(const ElementDescription& description)
    : xmlBBase(description.typeCode), description_(description)
{
    // One slot per member, value members included, so that a member's index can be used directly.
    // A class with value members only keeps the vector empty, which ChildCount answers with 0;
    // SetChild and AddChild index without that test and need a class that has child members.
    if (HasElementMembers(description)) children_.resize(description.members.size());
}

SWRoutingElement::~SWRoutingElement()
{
    // The newest child heads the child list: destroying from the back unlinks each at once.
    for (auto& slot : children_) {
        while (!slot.empty()) slot.pop_back();
    }
}

// The slot takes ownership of the child. The old child is destroyed before the new one is stored,
// so the two must be different objects; null just empties the slot. Linking the child to this
// element is left to the caller.
void SWRoutingElement::SetChild(size_t slot, SWRoutingElement* child)
{
    auto& list = children_[slot];
    list.clear();
    if (child) list.emplace_back(child);
}

void SWRoutingElement::AddChild(size_t slot, SWRoutingElement* child)
{
    if (!child) return;
    AdoptChild(child);
    children_[slot].emplace_back(child);
}

// The unique_ptr destroys a half-read element, with the children it already holds, when the
// context has an error; release hands a complete one to the caller. The length argument has no
// effect in the base Parse, which leaves that parameter unnamed.
SWRoutingElement* ReadElement(const ElementDescription& description, xmlBContext& context,
                              std::string_view closeTag)
{
    std::unique_ptr<SWRoutingElement> element(description.create());
    element->Parse(context, closeTag, static_cast<int>(closeTag.size()));
    if (context.HasError()) return nullptr;
    return element.release();
}

// ---- reading ----

void SWRoutingElement::ReadAttribute(xmlBContext& context, const AttributeDescription& attribute)
{
    // The opening quote is remembered because XML allows either kind, and the value must end with
    // the same one.
    const char quote = context.Current();
    if (quote != '"' && quote != '\'') {
        context.SetError("Quote expected");
        return;
    }
    context.Advance();
    if (attribute.kind == AttrKind::RawText) {
        *static_cast<std::optional<std::string>*>(attribute.field(*this)) = context.ReadAttributeValue(-1, quote);
    } else {
        *static_cast<int32_t*>(attribute.field(*this)) = SWRoutingAcceptor_::ReadBooleanWord(context);
    }
    if (context.HasError()) return;
    // The value readers stop in front of the closing quote. For a boolean this test also catches
    // text left over behind the word.
    if (context.Current() == quote) context.Advance();
    else context.SetErrorF("Char expected: %c\n", quote);
}

void SWRoutingElement::ReadAttributes(xmlBContext& context)
{
    // One bit per known attribute, so a description may list at most 32 of them.
    uint32_t seen = 0;
    for (;;) {
        // The character ">" or "/" that ends the start tag is neither letter nor digit, so it ends
        // the loop and stays unread for OpenContent.
        if (context.SkipSpace() || !IsLetterOrDigit(context.Current())) return;
        size_t known = description_.attributes.size();
        for (size_t i = 0; i < description_.attributes.size(); ++i) {
            // The "=" belongs to the match: without it a known name "nil" would also match the
            // beginning of "nillable".
            if (context.MatchString(std::string(description_.attributes[i].name) + "=")) {
                known = i;
                break;
            }
        }
        if (known == description_.attributes.size()) {
            // One attribute the class does not read.
            context.SkipAttribute();
        } else {
            const AttributeDescription& attribute = description_.attributes[known];
            // With "xsi:nil" at index 0 its first occurrence sets bit 0; a second one finds the
            // bit set and ends the read before its value could replace the first.
            if (seen & (1u << known)) {
                context.SetError("Duplicate attribute: " + std::string(attribute.name));
                return;
            }
            seen |= 1u << known;
            ReadAttribute(context, attribute);
        }
        if (context.HasError()) return;
    }
}

int SWRoutingElement::Parse(xmlBContext& context, std::string_view closeTag, int)
{
    if (context.SkipSpace()) return context.ErrorFlag();
    ReadAttributes(context);
    if (context.HasError() || context.SkipSpace()) return context.ErrorFlag();
    // A false result means that there is neither content nor an end tag left to read. The error
    // flag then tells an accepted "/>" from a failure.
    if (!context.OpenContent(description_.emptyAllowed)) return context.ErrorFlag();
    ParseContent(context);
    if (context.HasError()) return context.ErrorFlag();
    // The holder's tag counts only for a class that honours tags. Given "</To>", such a class must
    // end with "</To>", while another still ends with its own close tag. Print chooses by the same
    // condition, which keeps both directions in step.
    RequireEndTag(context, description_.honoursTags && !closeTag.empty() ? closeTag : description_.close);
    return context.ErrorFlag();
}

void SWRoutingElement::ParseContent(xmlBContext& context)
{
    switch (description_.content) {
    case Content::Sequence: ParseSequence(context); break;
    case Content::Permutation: ParsePermutation(context); break;
    case Content::Value:
        // A Value class has its single value member at index 0. That member's own tags are not
        // read, since the element's tags enclose the value.
        ReadValue(context, description_.members[0]);
        if (!context.HasError()) context.SkipSpace();
        break;
    }
}

void SWRoutingElement::ReadValue(xmlBContext& context, const MemberDescription& member)
{
    // A text begins right behind the ">"; its blanks are part of it.
    if (member.kind != ValueKind::Text && context.SkipSpace()) return;
    switch (member.kind) {
    case ValueKind::Text:
        Field<std::optional<std::string>>(*this, member) =
            xmlb::xmlBReadText(context, 0, 0, xmlb::TextMode::Keep, SWRoutingAcceptor_::kEntityErrors);
        break;
    case ValueKind::Double: {
        const double value = context.ReadDouble();
        // A value beyond the double range would reach the tables and the chart as infinity.
        if (!std::isfinite(value)) {
            // Returning before the assignment leaves the field at its former value.
            context.SetError("Number out of range");
            return;
        }
        Field<double>(*this, member) = value;
        break;
    }
    case ValueKind::Int: Field<int32_t>(*this, member) = context.ReadInt(); break;
    case ValueKind::Boolean: Field<int32_t>(*this, member) = SWRoutingAcceptor_::ReadBooleanWord(context); break;
    case ValueKind::TriState: Field<int32_t>(*this, member) = SWRoutingAcceptor_::LexBoolean(context); break;
    case ValueKind::Enumeration: Field<int32_t>(*this, member) = member.enumeration->lex(context); break;
    case ValueKind::Element:
    case ValueKind::List: break;
    }
}

void SWRoutingElement::ReadValueChild(xmlBContext& context, const MemberDescription& member)
{
    // Attributes on a value child are passed over without being stored; only the element's own
    // start tag goes through ReadAttributes.
    if (context.SkipSpace() || context.SkipAttributes()) return;
    if (!context.OpenContent(true)) return;
    // Set once the content is open and before the value is read, so "<WindDir>0</WindDir>" gives
    // flag 1 with value 0, while "<WindDir/>" has returned above and leaves both untouched.
    if (member.flag) *member.flag(*this) = 1;
    ReadValue(context, member);
    if (context.HasError()) return;
    RequireEndTag(context, member.close);
}

void SWRoutingElement::ReadElementChild(xmlBContext& context, size_t slot)
{
    const MemberDescription& member = description_.members[slot];
    SWRoutingElement* child = ReadElement(*member.element, context, member.close);
    // Stored before the error test: after a failed read the null empties the slot, so no earlier
    // child remains in it.
    SetChild(slot, child);
    if (!child) return;
    AdoptChild(child);
}

void SWRoutingElement::ReadList(xmlBContext& context, size_t slot)
{
    const MemberDescription& member = description_.members[slot];
    // The wrapper's start-tag text was matched by ReadMember; what remains of it is skipped here
    // up to its content. An empty wrapper "/>" returns with no items and no end tag to require.
    if (member.wrapped) {
        if (context.SkipSpace() || context.SkipAttributes()) return;
        if (!context.OpenContent(true)) return;
    }
    const std::string_view itemOpen = member.wrapped ? member.itemOpen : member.open;
    const std::string_view itemClose = member.wrapped ? member.itemClose : member.close;
    for (;;) {
        if (context.SkipSpace()) return;
        // The first tag that is not an item ends the list. In a wrapped list it must be the
        // wrapper's end tag; otherwise it is left unread for the next member.
        if (!context.MatchTag(itemOpen)) break;
        // Tested after an item tag has matched, so a list of exactly 100000 items is accepted and
        // only a further one fails. The count includes the first unwrapped item, which ReadMember
        // adds.
        if (ChildCount(slot) == kMaxListItems) {
            context.SetError("Too many elements in list: " + std::string(itemOpen));
            return;
        }
        SWRoutingElement* item = ReadElement(*member.element, context, itemClose);
        if (!item) return;
        AddChild(slot, item);
    }
    if (member.wrapped) RequireEndTag(context, member.close);
}

void SWRoutingElement::ReadMember(xmlBContext& context, size_t slot, bool required)
{
    const MemberDescription& member = description_.members[slot];
    if (context.SkipSpace()) return;
    if (required) {
        if (!context.MatchRequiredTag(member.open)) return;
    } else if (!context.MatchTag(member.open)) {
        // An optional member that is not there is no error: the position stays on the tag, which
        // the next member then tries.
        return;
    }
    switch (member.kind) {
    case ValueKind::Element: ReadElementChild(context, slot); break;
    case ValueKind::List:
        // Unwrapped items: the first one's tag is matched already.
        if (!member.wrapped) {
            // Of three unwrapped items this reads the first, and ReadList finds the other two by
            // their own start tags.
            SWRoutingElement* item = ReadElement(*member.element, context, member.close);
            if (!item) return;
            AddChild(slot, item);
        }
        ReadList(context, slot);
        break;
    default: ReadValueChild(context, member); break;
    }
    // ParsePermutation tests the current character for "<" without skipping blanks, so the
    // position must already be on the next tag.
    if (!context.HasError()) context.SkipSpace();
}

void SWRoutingElement::ParseSequence(xmlBContext& context)
{
    for (size_t slot = 0; slot < description_.members.size(); ++slot) {
        const MemberDescription& member = description_.members[slot];
        // A list is never required here, even when marked mandatory, because no items is a valid
        // list.
        ReadMember(context, slot, member.mandatory && member.kind != ValueKind::List);
        if (context.HasError()) return;
    }
}

// Only looks ahead and consumes nothing; ReadMember matches the tag afterwards. With members
// "<Lat" and "<Lon", the input "<Lo>" shares one letter with the first and two with the second and
// selects the second, whereas "<L>" shares one with both and selects none.
size_t SWRoutingElement::SelectPermutationMember(const xmlBContext& context) const
{
    // The name behind "<" is told letter by letter: the one member it spells in full (the
    // longer where one name begins another), else the one member that shares more of its
    // first letters than any other.
    const int32_t at = context.GetPos() + 1;
    const size_t none = description_.members.size();
    size_t full = none, best = none;
    size_t bestLength = 0;
    bool tie = false;
    for (size_t i = 0; i < description_.members.size(); ++i) {
        const std::string_view name = description_.members[i].open.substr(1);
        size_t n = 0;
        while (n < name.size() && context.CharAt(at + static_cast<int32_t>(n)) == name[n]) ++n;
        // The "- 1" takes off the "<" that open still carries and name does not, so that both
        // lengths count letters of the name.
        if (n == name.size() && (full == none || name.size() > description_.members[full].open.size() - 1)) full = i;
        if (n > bestLength) {
            bestLength = n;
            best = i;
            tie = false;
        } else if (n == bestLength && n > 0) {
            tie = true;
        }
    }
    if (full != none) return full;
    return tie ? none : best;
}

void SWRoutingElement::ParsePermutation(xmlBContext& context)
{
    // One bit per member, which limits a permutation to 32 members.
    uint32_t seen = 0;
    for (;;) {
        if (context.Current() != '<') break;
        const size_t slot = SelectPermutationMember(context);
        // This is also the normal way out: in an end tag the character behind "<" is "/", which
        // begins no member name, so nothing is selected and the tag is left for Parse.
        if (slot == description_.members.size()) break;
        const MemberDescription& member = description_.members[slot];
        if (seen & (1u << slot)) {
            context.SetError("Duplicate element in permutation: " + std::string(member.open));
            return;
        }
        seen |= 1u << slot;
        ReadMember(context, slot, member.mandatory);
        if (context.HasError()) return;
    }
    // Members may come in any order, so absence can be told only after the loop. The error names
    // the first missing member in description order.
    for (size_t slot = 0; slot < description_.members.size(); ++slot) {
        const MemberDescription& member = description_.members[slot];
        if (member.mandatory && !(seen & (1u << slot))) {
            context.SetError("Missing mandatory element in permutation: " + std::string(member.open) + " [0]");
            return;
        }
    }
    context.SkipSpace();
}

// ---- writing ----

bool SWRoutingElement::IsPresent(const MemberDescription& member, size_t slot) const
{
    auto& self = const_cast<SWRoutingElement&>(*this);  // the member hooks take the element
    switch (member.kind) {
    case ValueKind::Text: return Field<std::optional<std::string>>(self, member).has_value();
    case ValueKind::Double: return NonZero(Field<double>(self, member));
    case ValueKind::Int:
    case ValueKind::Boolean:
    case ValueKind::TriState:
    case ValueKind::Enumeration: return Field<int32_t>(self, member) != 0;
    case ValueKind::Element:
    // For child kinds the slot decides, since their descriptions have no field to look at.
    case ValueKind::List: return ChildCount(slot) > 0;
    }
    return false;
}

void SWRoutingElement::PrintValue(xmlBBuffer& buffer, const MemberDescription& member) const
{
    auto& self = const_cast<SWRoutingElement&>(*this);
    switch (member.kind) {
    case ValueKind::Text:
        if (const auto& text = Field<std::optional<std::string>>(self, member)) {
            SWRoutingAcceptor_::WriteEscaped(buffer, *text);
        }
        break;
    case ValueKind::Double: xmlb::xmlBPrintDouble(buffer, Field<double>(self, member)); break;
    case ValueKind::Int: buffer.PutString(std::to_string(Field<int32_t>(self, member))); break;
    // Any code other than 0 is written as TRUE, in agreement with IsPresent, which takes any
    // nonzero value as present.
    case ValueKind::Boolean: buffer.PutString(Field<int32_t>(self, member) ? "TRUE" : "FALSE"); break;
    case ValueKind::TriState: buffer.PutString(SWRoutingAcceptor_::BooleanName(Field<int32_t>(self, member))); break;
    case ValueKind::Enumeration: buffer.PutString(member.enumeration->name(Field<int32_t>(self, member))); break;
    case ValueKind::Element:
    case ValueKind::List: break;
    }
}

// A mandatory text, number or boolean has a value that reads back when it is absent (an empty
// text, 0.0, FALSE): it is written always, so that a waypoint on the equator or a leg without
// boil-off reads back. Enumerations and three-state booleans have no word for code 0.
namespace {
bool WrittenWhenAbsent(const MemberDescription& member)
{
    if (!member.mandatory) return false;
    switch (member.kind) {
    case ValueKind::Text:
    case ValueKind::Double:
    case ValueKind::Int:
    case ValueKind::Boolean: return true;
    default: return false;
    }
}
}  // namespace

void SWRoutingElement::PrintMember(xmlBBuffer& buffer, size_t slot) const
{
    const MemberDescription& member = description_.members[slot];
    auto& self = const_cast<SWRoutingElement&>(*this);
    // This switch decides whether the member is written at all, the one below how. The two flag
    // rules call the flag accessor without a null test, so a member that uses them must have one.
    switch (member.written) {
    case Written::Always: break;
    case Written::WhenPresent:
        // A mandatory number of 0 fails the first test but passes the second and is written; an
        // optional one is left out.
        if (!IsPresent(member, slot) && !WrittenWhenAbsent(member)) return;
        break;
    case Written::OnFlag:
        if (*member.flag(self) != 1) return;
        break;
    case Written::OnFlagAndValue:
        if (*member.flag(self) != 1 || !IsPresent(member, slot)) return;
        break;
    }
    switch (member.kind) {
    case ValueKind::Element:
        // A mandatory child that a caller left out is skipped: the document stays well formed.
        if (const SWRoutingElement* child = Child(slot)) child->Print(buffer, member.open, member.close, 0);
        return;
    case ValueKind::List: {
        // An empty list writes no wrapper either, even under Written::Always.
        if (ChildCount(slot) == 0) return;
        if (member.wrapped) {
            buffer.PutString(member.open);
            buffer.PutChar('>');
        }
        const std::string_view open = member.wrapped ? member.itemOpen : member.open;
        const std::string_view close = member.wrapped ? member.itemClose : member.close;
        for (const auto& item : children_[slot]) xmlb::xmlBPrintChain(item.get(), buffer, open, close, 0);
        if (member.wrapped) buffer.PutString(member.close);
        return;
    }
    default:
        // The open text has no ">" of its own, because the same text is matched on reading where
        // attributes may follow the name.
        buffer.PutString(member.open);
        buffer.PutChar('>');
        PrintValue(buffer, member);
        buffer.PutString(member.close);
        return;
    }
}

void SWRoutingElement::PrintAttributes(xmlBBuffer& buffer) const
{
    auto& self = const_cast<SWRoutingElement&>(*this);
    for (const AttributeDescription& attribute : description_.attributes) {
        std::string_view value;
        if (attribute.kind == AttrKind::RawText) {
            // Raw text goes out without escaping, so a caller that sets it must supply it in the
            // form it has inside the quotes. The view taken of it stays valid because printing
            // does not change the field.
            const auto& text = *static_cast<std::optional<std::string>*>(attribute.field(self));
            if (!text) continue;
            value = *text;
        } else {
            if (*static_cast<int32_t*>(attribute.field(self)) != 1) continue;
            value = "true";
        }
        buffer.PutChar(' ');
        buffer.PutString(attribute.name);
        buffer.PutString("=\"");
        buffer.PutString(value);
        buffer.PutChar('"');
    }
}

void SWRoutingElement::Print(xmlBBuffer& buffer, std::string_view openTag, std::string_view closeTag, int) const
{
    const bool named = description_.honoursTags && !closeTag.empty();
    buffer.PutString(named ? openTag : description_.open);
    PrintAttributes(buffer);
    buffer.PutChar('>');
    PrintContent(buffer);
    buffer.PutString(named ? closeTag : description_.close);
}

void SWRoutingElement::PrintContent(xmlBBuffer& buffer) const
{
    // The value stands directly between the element's own tags, as ParseContent reads it, so the
    // member's tags are not written.
    if (description_.content == Content::Value) {
        PrintValue(buffer, description_.members[0]);
        return;
    }
    for (size_t slot = 0; slot < description_.members.size(); ++slot) PrintMember(buffer, slot);
}

// ---- cloning ----

xmlb::xmlBBase* SWRoutingElement::DeepClone(xmlb::xmlBBase* target) const
{
    // A given target must be of the same class: the accessors of this description are applied to
    // it through an unchecked cast.
    auto* copy = target ? static_cast<SWRoutingElement*>(target) : description_.create();
    if (!copy) {
        WarnCannotAllocate(description_.className);
        return nullptr;
    }
    ClearLinks(*copy);
    auto& self = const_cast<SWRoutingElement&>(*this);
    for (const AttributeDescription& attribute : description_.attributes) {
        if (attribute.kind == AttrKind::RawText) {
            *static_cast<std::optional<std::string>*>(attribute.field(*copy)) =
                *static_cast<std::optional<std::string>*>(attribute.field(self));
        } else {
            *static_cast<int32_t*>(attribute.field(*copy)) = *static_cast<int32_t*>(attribute.field(self));
        }
    }
    for (size_t slot = 0; slot < description_.members.size(); ++slot) {
        const MemberDescription& member = description_.members[slot];
        // The flag is copied apart from the value, so a number received as 0 remains distinct from
        // one that never came.
        if (member.flag) *member.flag(*copy) = *member.flag(self);
        switch (member.kind) {
        case ValueKind::Text: Field<std::optional<std::string>>(*copy, member) = Field<std::optional<std::string>>(self, member); break;
        case ValueKind::Double: Field<double>(*copy, member) = Field<double>(self, member); break;
        case ValueKind::Int:
        case ValueKind::Boolean:
        case ValueKind::TriState:
        case ValueKind::Enumeration: Field<int32_t>(*copy, member) = Field<int32_t>(self, member); break;
        case ValueKind::Element: {
            const SWRoutingElement* child = Child(slot);
            // The child is cloned recursively into a new element owned by the copy. Where this
            // element has no child, null clears the slot in the target.
            copy->SetChild(slot, child ? static_cast<SWRoutingElement*>(child->DeepClone()) : nullptr);
            break;
        }
        case ValueKind::List:
            for (const auto& item : children_[slot]) copy->AddChild(slot, static_cast<SWRoutingElement*>(item->DeepClone()));
            break;
        }
    }
    CopyExtraTo(*copy);
    return copy;
}

}  // namespace korvan::routingformats::SWRouting
