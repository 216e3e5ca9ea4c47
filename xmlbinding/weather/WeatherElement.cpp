/*
 * Reads, writes and clones elements by walking the tables of their description, so a class needs
 * code of its own only for content the tables cannot express. Parse takes the attributes first,
 * then the content, then the end tag, and stops at the first error held by the context.
 * ParseContent and PrintContent both go through the child slots in table order, which keeps
 * written documents readable by the same tables. Each element owns its children through the slots.
 * The member hooks in the tables give access to the fields, and DeepClone uses them to copy one
 * element into another.
 */
#include "xmlbinding/weather/WeatherElement.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "xmlbinding/xmlBText.h"

namespace korvan::xmlb::weather {

namespace {

// Compares ASCII ranges, so the result does not depend on the locale. A name that begins with
// another character, such as "_", ends the attribute loop.
bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Consumes the quote that opens a value and returns it; a blank stands for a missing one.
char OpenQuote(xmlBContext& context)
{
    const char quote = context.Current();
    if (quote == '"' || quote == '\'') {
        context.Advance();
        return quote;
    }
    // Callers check the error flag before they use the returned blank.
    context.SetError("Quote expected");
    return ' ';
}

// Consumes the closing quote and the white space after it.
void CloseQuote(xmlBContext& context, char quote)
{
    if (context.Current() == quote) context.Advance();
    else context.SetErrorF("Char expected: %c\n", quote);
    context.SkipSpace();
}

// An attribute this element does not have: its name up to "=", then its quoted value.
void SkipAttribute(xmlBContext& context)
{
    context.SkipTo('=');
    if (context.HasError()) return;
    context.Advance();
    // White space around "=" is accepted here, unlike for names from the table. So Period = "3" is
    // skipped as unknown, and the mandatory Period is then reported missing.
    if (context.SkipSpace()) return;
    const char quote = OpenQuote(context);
    if (context.HasError()) return;
    // The search is for the same quote that opened the value, so the other kind of quote, "=" or
    // ">" inside it does no harm.
    context.SkipTo(quote);
    if (context.HasError()) return;
    CloseQuote(context, quote);
}

std::string EndTagOf(std::string_view name)
{
    std::string tag = "</";
    tag += name;
    tag += '>';
    return tag;
}

void PutAttributeName(xmlBBuffer& buffer, std::string_view name)
{
    buffer.PutChar(' ');
    buffer.PutString(name);
    buffer.PutString("=\"");
}

}  // namespace

// Makes one empty list per child row, so a slot number is valid only below the number of rows.
// Only a reference to the description is kept, so it must outlive the element.
WeatherElement::WeatherElement(const ElementDescription& description)
    : xmlBBase(description.typeCode), description_(description), children_(description.children.size())
{
}

WeatherElement::~WeatherElement() = default;

// Passing none empties the slot. Code that wants the child adopted must do so before the call, as
// ParseContent does.
void WeatherElement::SetChild(size_t slot, std::unique_ptr<WeatherElement> child)
{
    auto& list = children_[slot];
    list.clear();
    if (child) list.push_back(std::move(child));
}

void WeatherElement::AddChild(size_t slot, std::unique_ptr<WeatherElement> child)
{
    if (!child) return;
    // Adoption comes before the move, which leaves the pointer empty.
    AdoptChild(child.get());
    children_[slot].push_back(std::move(child));
}

// ---- reading ----

int WeatherElement::SkipAttributes(xmlBContext& context)
{
    while (!context.SkipSpace() && IsLetterOrDigit(context.Current())) SkipAttribute(context);
    return context.ErrorFlag();
}

void WeatherElement::ReadAttribute(xmlBContext& context, const AttributeDescription& attribute)
{
    const char quote = OpenQuote(context);
    if (context.HasError()) return;
    // The flag is set before the value is read, so it records that the attribute was present, even
    // with the value 0.
    if (attribute.flag) *attribute.flag(*this) = 1;
    switch (attribute.type) {
    case AttrType::Text:
        *attribute.text(*this) = xmlBDecodeAttribute(context.ReadAttributeValue(-1, quote));
        break;
    case AttrType::Double: {
        const double value = context.ReadDouble();
        // A value beyond the double range would reach date and area arithmetic as infinity.
        if (!std::isfinite(value)) {
            context.SetError("Number out of range");
            return;
        }
        *attribute.real(*this) = value;
        break;
    }
    case AttrType::Int: *attribute.integer(*this) = context.ReadInt(); break;
    case AttrType::FixedOne:
        if (context.Current() == '1') context.Advance();
        else context.SetErrorF("Char expected: %c\n", '1');
        break;
    }
    if (context.HasError()) return;
    // Anything the value reader left before the closing quote is an error here.
    CloseQuote(context, quote);
}

bool WeatherElement::ReadAttributes(xmlBContext& context)
{
    // Runs parallel to the attribute table and serves both the duplicate check and the mandatory
    // check.
    std::vector<bool> read(description_.attributes.size(), false);
    for (;;) {
        if (context.SkipSpace()) return false;
        if (!IsLetterOrDigit(context.Current())) break;
        // A name is matched together with its "=": no blank before it or after it.
        size_t known = description_.attributes.size();
        for (size_t i = 0; i < description_.attributes.size(); ++i) {
            // The "=" keeps a name from matching the start of a longer one: "id=" does not match
            // "idx=".
            const std::string withEq = std::string(description_.attributes[i].name) + "=";
            if (context.MatchString(withEq)) {
                known = i;
                break;
            }
        }
        if (known == description_.attributes.size()) {
            // Unknown attributes are passed over without an error, and repeats of them are not
            // noticed.
            SkipAttribute(context);
        } else {
            const AttributeDescription& attribute = description_.attributes[known];
            if (read[known]) {
                context.SetError("Duplicate attribute: " + std::string(attribute.name));
                return false;
            }
            read[known] = true;
            ReadAttribute(context, attribute);
        }
        if (context.HasError()) return false;
    }
    // Runs only after all attributes are read, since they may come in any order. The first missing
    // one in table order is reported.
    for (size_t i = 0; i < description_.attributes.size(); ++i) {
        const AttributeDescription& attribute = description_.attributes[i];
        if (attribute.presence == Presence::Mandatory && !read[i]) {
            context.SetError("Mandatory attribute missing: " + std::string(attribute.name) + " in " +
                             std::string(description_.owner));
            return false;
        }
    }
    return true;
}

int WeatherElement::Parse(xmlBContext& context, std::string_view, int)
{
    if (!ReadAttributes(context)) return context.ErrorFlag();
    if (context.SkipSpace()) return context.ErrorFlag();
    // An element closed by an accepted "/>" has no content or end tag to read, so it returns here
    // with no error set.
    if (!context.OpenContent(description_.emptyAllowed)) return context.ErrorFlag();
    ParseContent(context);
    if (context.HasError() || context.SkipSpace()) return context.ErrorFlag();
    const std::string end = EndTagOf(description_.name);
    // The end tag must match exactly, with no blank before ">". A child that is unknown or out of
    // order also surfaces here, because ParseContent leaves it unread.
    if (!context.MatchString(end)) context.SetErrorF("String expected: %s\n", end.c_str());
    return context.ErrorFlag();
}

void WeatherElement::ParseContent(xmlBContext& context)
{
    if (context.SkipSpace()) return;
    // Each slot is visited once and the input never goes back, so children must come in table
    // order.
    for (size_t slot = 0; slot < description_.children.size(); ++slot) {
        const ChildDescription& child = description_.children[slot];
        switch (child.kind) {
        case ChildKind::Single: {
            if (!context.MatchRequiredTag(child.tag)) return;
            // The accept hook returns a raw pointer; the unique_ptr takes ownership at once, so
            // the child is freed on an early return.
            std::unique_ptr<WeatherElement> element(child.accept(context));
            if (!element) return;
            AdoptChild(element.get());
            SetChild(slot, std::move(element));
            break;
        }
        case ChildKind::Optional: {
            // An absent optional child is no error: its flag stays as it was and the next slot is
            // tried at the same place.
            if (!context.MatchTag(child.tag)) break;
            *child.flag(*this) = 1;
            std::unique_ptr<WeatherElement> element(child.accept(context));
            if (!element) return;
            AdoptChild(element.get());
            SetChild(slot, std::move(element));
            break;
        }
        case ChildKind::Repeated:
            while (context.MatchTag(child.tag)) {
                std::unique_ptr<WeatherElement> element(child.accept(context));
                if (!element) return;
                AddChild(slot, std::move(element));
                // Moves to the next tag, which the loop condition then tests without skipping
                // blanks itself.
                if (context.SkipSpace()) return;
            }
            // With a minCount of 1, no matching child gives a count of 0 and an error; one is
            // enough.
            if (static_cast<int>(children_[slot].size()) < child.minCount) {
                context.SetError("At least one element expected in repetition");
                return;
            }
            break;
        }
        if (context.HasError() || context.SkipSpace()) return;
    }
}

// ---- writing ----

void WeatherElement::PrintAttributes(xmlBBuffer& buffer) const
{
    auto& self = const_cast<WeatherElement&>(*this);  // the member hooks take the element
    for (const AttributeDescription& attribute : description_.attributes) {
        if (attribute.presence == Presence::Flagged && *attribute.flag(self) == 0) continue;
        switch (attribute.type) {
        case AttrType::Text: {
            // An absent text is not written, whatever its presence rule.
            const auto& text = *attribute.text(self);
            if (!text) continue;
            PutAttributeName(buffer, attribute.name);
            xmlBWriteEscapedAttribute(buffer, *text);
            break;
        }
        case AttrType::Double: {
            const double value = *attribute.real(self);
            // An optional 0 is dropped, but a mandatory or flagged one gets past this test and is
            // written.
            if (attribute.presence == Presence::Optional && value == 0) continue;
            PutAttributeName(buffer, attribute.name);
            xmlBPrintDouble(buffer, value);
            break;
        }
        case AttrType::Int: {
            const int32_t value = *attribute.integer(self);
            if (attribute.presence == Presence::Optional && value == 0) continue;
            PutAttributeName(buffer, attribute.name);
            buffer.PutString(std::to_string(value));
            break;
        }
        case AttrType::FixedOne:
            PutAttributeName(buffer, attribute.name);
            buffer.PutChar('1');
            break;
        }
        // Closes the value for every type. The "continue" statements above go to the next
        // attribute before a name is put out, so no stray quote is left.
        buffer.PutChar('"');
    }
}

void WeatherElement::Print(xmlBBuffer& buffer, std::string_view, std::string_view, int) const
{
    buffer.PutChar('<');
    buffer.PutString(description_.name);
    PrintAttributes(buffer);
    // An element written this way never reaches PrintContent, so children it might hold would not
    // appear.
    if (description_.writtenEmpty) {
        buffer.PutString("/>");
        return;
    }
    buffer.PutChar('>');
    PrintContent(buffer);
    buffer.PutString(EndTagOf(description_.name));
}

void WeatherElement::PrintContent(xmlBBuffer& buffer) const
{
    auto& self = const_cast<WeatherElement&>(*this);
    for (size_t slot = 0; slot < description_.children.size(); ++slot) {
        const ChildDescription& child = description_.children[slot];
        // The flag decides, not the slot: a child that is present but has flag 0 is not written.
        if (child.kind == ChildKind::Optional && *child.flag(self) == 0) continue;
        for (const auto& element : children_[slot]) xmlBPrintChain(element.get(), buffer);
    }
}

void WeatherRootElement::Print(xmlBBuffer& buffer, std::string_view tag, std::string_view endTag,
                               int withType) const
{
    // The prolog goes out exactly as stored, without escaping.
    if (prolog) buffer.PutString(*prolog);
    WeatherElement::Print(buffer, tag, endTag, withType);
}

// ---- cloning ----

xmlBBase* WeatherElement::DeepClone(xmlBBase* target) const
{
    // A given target must be of the same class as this element, because the cast is unchecked and
    // the hooks write straight into its members.
    WeatherElement* copy = target ? static_cast<WeatherElement*>(target) : description_.create();
    if (!copy) {
        WarnCannotAllocate(description_.className);
        return nullptr;
    }
    ClearLinks(*copy);
    auto& self = const_cast<WeatherElement&>(*this);
    for (const AttributeDescription& attribute : description_.attributes) {
        // Copies through whichever hooks a row has; a FixedOne row has none, so nothing is copied
        // for it.
        if (attribute.text) *attribute.text(*copy) = *attribute.text(self);
        if (attribute.real) *attribute.real(*copy) = *attribute.real(self);
        if (attribute.integer) *attribute.integer(*copy) = *attribute.integer(self);
        if (attribute.flag) *attribute.flag(*copy) = *attribute.flag(self);
    }
    for (size_t slot = 0; slot < description_.children.size(); ++slot) {
        const ChildDescription& child = description_.children[slot];
        if (child.flag) *child.flag(*copy) = *child.flag(self);
        // Drops the children a given target already had, so the copy does not mix old and new
        // ones.
        copy->children_[slot].clear();
        for (const auto& element : children_[slot]) {
            // Each child clones itself in turn, so the whole subtree is duplicated and no child is
            // shared with the source.
            std::unique_ptr<WeatherElement> clone(static_cast<WeatherElement*>(element->DeepClone()));
            if (child.kind == ChildKind::Repeated) copy->AddChild(slot, std::move(clone));
            else copy->SetChild(slot, std::move(clone));
        }
    }
    // Runs last, for members the tables do not know, such as the prolog of a root.
    CopyExtraTo(*copy);
    return copy;
}

void WeatherRootElement::CopyExtraTo(WeatherElement& target) const
{
    // The cast holds because DeepClone passes a copy of the same class as the source.
    static_cast<WeatherRootElement&>(target).SetProlog(prolog);
}

}  // namespace korvan::xmlb::weather
