/*
 * Reads, prints and copies elements by walking the item table in description_, so the code here
 * holds no knowledge of a particular element. Each item's kind selects the treatment, and its
 * accessors reach the member in the concrete class. Parse handles the tags around the content and
 * ReadItem one table entry, with child elements read through the entry's accept function. Errors
 * are kept in the context and checked between steps. Table order is both the order expected when
 * reading and the order written.
 */
#include "tides/xml/TotalTideXMLElement.h"

#include <cstdio>
#include <string>

#include "tides/xml/TotalTideXMLAcceptor.h"

namespace korvan::tides::TotalTideXML {

namespace {

// Leaves the tag open, since attributes may follow the name: "Stations" gives "<Stations".
std::string StartOf(std::string_view name)
{
    std::string tag(1, '<');
    tag += name;
    return tag;
}

// Includes the ">", so its length is that of the whole end tag; ReadItem steps back by it.
std::string EndOf(std::string_view name)
{
    std::string tag("</");
    tag += name;
    tag += '>';
    return tag;
}

// After a start tag's name: its attributes, then ">" (or "/>" when `emptyAllowed`). True when
// content follows; false for "/>" or after an error.
bool ReadStartTagRest(xmlBContext& context, bool emptyAllowed)
{
    // Attributes are passed over, not stored.
    if (context.SkipSpace() || context.SkipAttributes() || context.SkipSpace()) return false;
    return context.OpenContent(emptyAllowed) != 0;
}

void ReadEndTag(xmlBContext& context, std::string_view name)
{
    if (context.SkipSpace()) return;
    const std::string end = EndOf(name);
    if (!context.MatchString(end)) context.SetErrorF("String expected: %s\n", end.c_str());
}

void PutTag(xmlBBuffer& buffer, std::string_view open, std::string_view name)
{
    buffer.PutString(open);
    buffer.PutString(name);
    buffer.PutChar('>');
}

}  // namespace

int Element::Parse(xmlBContext& context)
{
    // The end tag is read only when content was opened, because "/>" has none.
    if (ReadStartTagRest(context, description_.emptyAllowed)) {
        ParseContent(context);
        ReadEndTag(context, description_.name);
    }
    return context.ErrorFlag();
}

void Element::ParseContent(xmlBContext& context)
{
    for (const Item& item : description_.items) {
        // Stops at the first error, so later items keep their initial values.
        if (context.HasError()) return;
        ReadItem(context, item);
    }
}

const Item& Element::ItemNamed(std::string_view name) const
{
    // An unknown name falls through to the first item, so the table must not be empty.
    for (const Item& item : description_.items)
        if (item.name == name) return item;
    return description_.items.front();
}

void Element::ReadItem(xmlBContext& context, const Item& item)
{
    // Handled before SkipSpace, which would drop the leading white space that belongs to the text.
    if (item.kind == ItemKind::OwnText) {
        item.text(*this) = TotalTideXMLAcceptor_::ReadText(context);
        return;
    }
    if (context.SkipSpace()) return;
    const std::string start = StartOf(item.name);
    switch (item.kind) {
    case ItemKind::Repeated:
        for (;;) {
            // A missing tag ends the list without an error, so zero children are accepted.
            if (!context.MatchTag(start)) {
                context.SkipSpace();
                return;
            }
            Element* child = item.accept(context);
            if (!child) return;
            item.add(*this, child);
            if (context.SkipSpace()) return;
        }
    case ItemKind::Single:
    case ItemKind::Alternative:
        // Both kinds need their tag here; nothing at this point chooses between alternatives.
        if (!context.MatchRequiredTag(start)) return;
        if (Element* child = item.accept(context)) {
            item.add(*this, child);
            AdoptChild(child);
        }
        return;
    case ItemKind::RequiredText:
    case ItemKind::EventType:
        if (!context.MatchRequiredTag(start)) return;
        break;
    case ItemKind::OptionalText:
    case ItemKind::RawText:
        if (!context.MatchTag(start)) return;
        break;
    case ItemKind::OwnText: return;
    }
    // A simple child, read in place.
    if (ReadStartTagRest(context, true)) {
        if (item.kind == ItemKind::EventType) {
            // ReadEventType looks at the current character only, so white space before the name
            // must be gone.
            if (context.SkipSpace()) return;
            item.enumeration(*this) = TotalTideXMLAcceptor_::ReadEventType(context);
        } else if (item.kind == ItemKind::RawText) {
            // The content as written, from its first character that is not white space or a
            // comment up to the end tag.
            if (context.SkipSpace()) return;
            Text raw = context.SkipPast(EndOf(item.name), true);
            if (context.HasError()) return;
            // SkipPast has gone beyond the end tag. Going back by its length, 7 for "</Note>",
            // lets the shared ReadEndTag below consume it.
            context.Back(static_cast<int32_t>(EndOf(item.name).size()));
            item.text(*this) = std::move(raw);
        } else {
            item.text(*this) = TotalTideXMLAcceptor_::ReadText(context);
        }
        ReadEndTag(context, item.name);
    } else if (item.text && !context.HasError()) {
        // An empty element clears the text, whereas an error leaves the member as it was.
        item.text(*this).reset();
    }
    context.SkipSpace();
}

void Element::Print(xmlBBuffer& buffer, std::string_view, std::string_view, int) const
{
    PutTag(buffer, "<", description_.name);
    buffer.NewLine();
    PrintContent(buffer);
    PutTag(buffer, "</", description_.name);
    buffer.NewLine();
}

void Element::PrintContent(xmlBBuffer& buffer) const
{
    bool previousPrinted = false;
    for (const Item& item : description_.items) {
        // Skipping leaves previousPrinted true, so one printed child suppresses the whole run of
        // alternatives after it. With A single, B and C alternatives: A present prints A alone; A
        // absent and B present prints B and skips C.
        if (item.kind == ItemKind::Alternative && previousPrinted) continue;
        previousPrinted = (item.kind == ItemKind::Single || item.kind == ItemKind::Alternative) && item.count(*this) > 0;
        PrintItem(buffer, item);
    }
}

void Element::PrintItem(xmlBBuffer& buffer, const Item& item) const
{
    Element& self = const_cast<Element&>(*this);  // the accessors serve reading and writing
    switch (item.kind) {
    case ItemKind::Repeated:
    case ItemKind::Single:
    case ItemKind::Alternative:
        for (size_t i = 0; i < item.count(*this); ++i) xmlb::xmlBPrintChain(item.at(*this, i), buffer);
        return;
    case ItemKind::OptionalText:
    case ItemKind::RawText:
        // An absent optional value writes no tags at all, so it reads back as absent.
        if (!item.text(self)) return;
        break;
    case ItemKind::OwnText:
        if (item.text(self)) TotalTideXMLAcceptor_::WriteEscaped(buffer, *item.text(self));
        return;
    case ItemKind::RequiredText:
    case ItemKind::EventType: break;
    }
    // Required text without a value still gets its pair of tags, because ReadItem insists on the
    // start tag.
    PutTag(buffer, "<", item.name);
    if (item.kind == ItemKind::EventType) buffer.PutString(TotalTideXMLAcceptor_::EventTypeName(item.enumeration(self)));
    else if (item.kind == ItemKind::RawText) buffer.PutString(*item.text(self));
    else if (item.text(self)) TotalTideXMLAcceptor_::WriteEscaped(buffer, *item.text(self));
    PutTag(buffer, "</", item.name);
    buffer.NewLine();
}

xmlBBase* Element::DeepClone(xmlBBase* target) const
{
    // A given target must be of this element's own class, since the same accessors are applied to
    // both.
    Element* copy = target ? static_cast<Element*>(target) : description_.create();
    if (!copy) {
        // The class name is a string view, so its length is passed along and no terminator is
        // assumed.
        std::printf("Warning!!! Cannot allocate an instance of %.*s\n", static_cast<int>(description_.className.size()),
                    description_.className.data());
        return nullptr;
    }
    ClearLinks(*copy);
    Element& self = const_cast<Element&>(*this);
    for (const Item& item : description_.items) {
        switch (item.kind) {
        case ItemKind::Repeated:
        case ItemKind::Single:
        case ItemKind::Alternative:
            // Children are cloned in turn, so the copy shares none with the source.
            for (size_t i = 0; i < item.count(*this); ++i)
                item.add(*copy, static_cast<Element*>(item.at(*this, i)->DeepClone()));
            break;
        case ItemKind::EventType: item.enumeration(*copy) = item.enumeration(self); break;
        // Assigned even when none, which overwrites text a given target already had.
        default: item.text(*copy) = item.text(self); break;
        }
    }
    return copy;
}

}  // namespace korvan::tides::TotalTideXML
