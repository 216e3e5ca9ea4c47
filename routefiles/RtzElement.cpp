/*
 * Reads, writes and clones route elements from a table, the ElementSpec, that lists a class's
 * attributes, child slots and layout. Parse starts behind the tag name, reads the attributes, lets
 * ParseContent go through the child slots in table order and then demands the end tag. Errors are
 * recorded in the context, which each step checks before going on, so callers look there to learn
 * why a child is absent. Print and DeepClone walk the same attribute and slot order, so the
 * table's order is also the order of the written document.
 */
#include "routefiles/RtzElement.h"

#include "routefiles/RtzAcceptor.h"

namespace korvan::routefiles::RTZ {

namespace {

// Plain ASCII on purpose of the two uses: it tells whether an attribute name starts here, and
// whether a matched tag goes on into a longer name.
bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// An attribute name ends at white space, "=", "/", ">" or the end of the text.
bool IsNameEnd(char c)
{
    // The cast gives the same answer on platforms where char is signed and where it is not. Bytes
    // from 128 up become negative and so end a name too.
    return static_cast<signed char>(c) <= 32 || c == '=' || c == '/' || c == '>';
}

// Consumes the quote that opens a value and returns it; a blank stands for a missing one.
char OpenQuote(xmlb::xmlBContext& context)
{
    const char quote = context.Current();
    if (quote == '"' || quote == '\'') {
        context.Advance();
        return quote;
    }
    // Nothing is consumed here. Callers carry on with the blank as the closing mark and test the
    // context's error state afterwards.
    context.SetError("Quote expected");
    return ' ';
}

// Consumes the closing quote and the white space after it.
void CloseQuote(xmlb::xmlBContext& context, char quote)
{
    if (context.Current() == quote) context.Advance();
    else context.SetErrorF("Char expected: %c\n", quote);
    context.SkipSpace();
}

// Turns "route" into "</route>".
std::string EndTagOf(std::string_view name)
{
    std::string tag = "</";
    tag += name;
    tag += '>';
    return tag;
}

}  // namespace

// For id and 7 this writes the line ' id="7"'. The value goes out as it is, so it must already be
// escaped.
void PrintAttributeLine(xmlb::xmlBBuffer& buffer, std::string_view name, std::string_view value)
{
    buffer.PutChar(' ');
    buffer.PutString(name);
    buffer.PutString("=\"");
    buffer.PutString(value);
    buffer.PutString("\"");
    buffer.NewLine();
}

// Both vectors get their full size here and keep it, so an attribute index or slot number is valid
// exactly when the spec has an entry for it. The accessors' numbers must match the spec's order.
Element::Element(const ElementSpec& spec)
    : xmlBBase(spec.typeCode), spec_(spec), attributes_(spec.attributes.size()),
      children_(spec.children.size())
{
}

Element::~Element() = default;

// Keeps at most one child in the slot. Null just empties it, so no null pointer gets into a list.
void Element::SetChild(size_t slot, std::unique_ptr<Element> child)
{
    auto& list = children_[slot];
    list.clear();
    if (child) list.push_back(std::move(child));
}

void Element::AddChild(size_t slot, std::unique_ptr<Element> child)
{
    // Skipping null lets the reader pass on a failed child unchecked, and lets the printing and
    // cloning loops use each pointer without a test.
    if (!child) return;
    // Must come before the move, after which child is null.
    AdoptChild(child.get());
    children_[slot].push_back(std::move(child));
}

// ---- reading ----

void Element::ReadKnownAttribute(xmlb::xmlBContext& context, size_t i)
{
    // The context stands on the first character after "=" and its white space, where the quote
    // should be.
    const AttributeSpec& attribute = spec_.attributes[i];
    const char quote = OpenQuote(context);
    if (attribute.kind == AttrKind::GeometryType) {
        // "Loxodrome" or "Orthodrome" (or nothing, which leaves it not set); after any other
        // text the closing quote check below reports the stray text.
        SetEnumAttribute(i, RTZAcceptor_::ReadGeometryType(context));
    } else {
        // Entities are not resolved: 'N &amp; M' is stored with its "&amp;".
        attributes_[i] = context.ReadAttributeValue(-1, quote);
    }
    if (context.HasError()) return;
    CloseQuote(context, quote);
}

// Returns true with the context on the first character that cannot start a name, usually "/" or
// ">", and false when reading must stop.
bool Element::ReadAttributes(xmlb::xmlBContext& context)
{
    std::vector<bool> read(spec_.attributes.size(), false);
    for (;;) {
        if (context.SkipSpace()) return false;
        if (!IsLetterOrDigit(context.Current())) break;
        // The name, then "=" with optional white space on either side (XML's Eq rule).
        const int32_t nameStart = context.GetPos();
        while (!IsNameEnd(context.Current())) context.Advance();
        const std::string name = context.Extract(nameStart, context.GetPos() - nameStart);
        if (context.SkipSpace()) return false;
        if (context.Current() != '=') {
            context.SetErrorF("Char expected: %c\n", '=');
            return false;
        }
        context.Advance();
        if (context.SkipSpace()) return false;
        const size_t known = FindAttribute(name);
        if (known < spec_.attributes.size()) {
            // A name and its alias share one index, so using both spellings in the same tag counts
            // as a duplicate too.
            if (read[known]) {
                context.SetError("Duplicate attribute: " + std::string(spec_.attributes[known].name));
                return false;
            }
            read[known] = true;
            ReadKnownAttribute(context, known);
        } else {
            // A foreign attribute: its value is dropped.
            const char quote = OpenQuote(context);
            context.SkipTo(quote);
            CloseQuote(context, quote);
        }
        if (context.HasError()) return false;
    }
    for (size_t i = 0; i < spec_.attributes.size(); ++i) {
        const AttributeSpec& attribute = spec_.attributes[i];
        // Asks whether the attribute was present, not whether it has content: id="" satisfies a
        // mandatory id.
        if (attribute.mandatory && !read[i]) {
            context.SetError("Mandatory attribute missing: " + std::string(attribute.name) + " in " +
                             std::string(spec_.className));
            return false;
        }
    }
    return true;
}

// The comparison is exact, including case. The number of attributes serves as the answer for "not
// found", which callers test with "<".
size_t Element::FindAttribute(std::string_view name) const
{
    for (size_t i = 0; i < spec_.attributes.size(); ++i) {
        const AttributeSpec& attribute = spec_.attributes[i];
        if (name == attribute.name || (!attribute.alias.empty() && name == attribute.alias)) return i;
    }
    return spec_.attributes.size();
}

int Element::Parse(xmlb::xmlBContext& context, std::string_view endTag)
{
    // An empty endTag means the element's own name. ParseContent passes another one when the start
    // tag used the alternative spelling.
    const std::string end = endTag.empty() ? EndTagOf(WrittenName()) : std::string(endTag);
    if (!ReadAttributes(context)) return context.ErrorFlag();
    if (context.SkipSpace()) return context.ErrorFlag();
    // The short form skips ParseContent, so required children are not demanded. Where it is not
    // allowed, the slash falls through to the check for ">" and is reported there.
    if (spec_.emptyTagAllowed && context.Current() == '/') {
        context.Advance();
        if (context.Current() == '>') context.Advance();
        else context.SetErrorF("Char expected: %c\n", '>');
        return context.ErrorFlag();
    }
    if (context.Current() != '>') {
        context.SetErrorF("Char expected: %c\n", '>');
        return context.ErrorFlag();
    }
    context.Advance();
    ParseContent(context);
    if (context.HasError()) return context.ErrorFlag();
    if (context.SkipSpace()) return context.ErrorFlag();
    // Children that no slot accepted end up here: a foreign element inside routeInfo is reported
    // as "</routeInfo>" expected.
    if (!context.MatchString(end)) context.SetErrorF("String expected: %s\n", end.c_str());
    return context.ErrorFlag();
}

// The accept function hands over ownership of a new element, or null after an error. The slot then
// stays empty and ParseContent stops on the recorded error.
void Element::ReadSingleChild(xmlb::xmlBContext& context, size_t slot)
{
    std::unique_ptr<Element> element(spec_.children[slot].accept(context, {}));
    if (!element) return;
    AdoptChild(element.get());
    SetChild(slot, std::move(element));
}

// One pass over the slots in table order, without going back. A second copy of an optional child,
// or one that comes too late, is left unread for the next required tag or the end tag check to
// report.
void Element::ParseContent(xmlb::xmlBContext& context)
{
    if (context.SkipSpace()) return;
    for (size_t slot = 0; slot < spec_.children.size(); ++slot) {
        const ChildSpec& child = spec_.children[slot];
        switch (child.kind) {
        case ChildKind::Required: {
            if (!context.MatchString(child.tag)) {
                context.SetErrorF("String expected: %s\n", std::string(child.tag).c_str());
                return;
            }
            // The tag is compared without its end, so "<positionX" would otherwise pass as
            // "<position".
            if (IsLetterOrDigit(context.Current())) {
                context.SetError("White space expected after TAG");
                return;
            }
            ReadSingleChild(context, slot);
            break;
        }
        case ChildKind::Optional:
            if (context.MatchTag(child.tag)) ReadSingleChild(context, slot);
            break;
        case ChildKind::Repeated: {
            // The tag includes its "<", which substr(1) removes: "<scheduleElement" gives
            // "</scheduleElement>". The string lives outside the loop because endTag only points
            // into it. The test for an empty tag matters, since substr(1) throws on an empty view.
            const std::string altEnd = child.altTag.empty() ? std::string() : EndTagOf(child.altTag.substr(1));
            for (;;) {
                std::string_view endTag;
                if (context.MatchTag(child.tag)) {
                    endTag = {};
                } else if (!child.altTag.empty() && context.MatchTag(child.altTag)) {
                    endTag = altEnd;
                } else {
                    break;
                }
                AddChild(slot, std::unique_ptr<Element>(child.accept(context, endTag)));
                if (context.HasError() || context.SkipSpace()) return;
            }
            // Counted once the run of equal elements has ended, so a waypoints element holding
            // just a defaultWaypoint fails with a minimum of 1.
            if (static_cast<int>(children_[slot].size()) < child.minCount) {
                context.SetError("At least one element expected in repetition");
                return;
            }
            break;
        }
        }
        if (context.HasError() || context.SkipSpace()) return;
    }
}

// ---- writing ----

void Element::PrintAttributes(xmlb::xmlBBuffer& buffer) const
{
    // Attributes come out in table order, whatever order they were read in. Unset ones are
    // skipped, but an empty text is written. The geometry type never enters attributes_ while
    // reading, so LegType has its own version of this method.
    for (size_t i = 0; i < attributes_.size(); ++i) {
        if (attributes_[i]) PrintAttributeLine(buffer, WrittenAttributeName(i), *attributes_[i]);
    }
}

bool Element::HasContentToWrite() const
{
    for (const auto& list : children_) {
        if (!list.empty()) return true;
    }
    return false;
}

// The tag arguments are ignored; the name and the end tag both come from WrittenName, so they
// agree.
void Element::Print(xmlb::xmlBBuffer& buffer, std::string_view, std::string_view, int) const
{
    const std::string_view name = WrittenName();
    buffer.PutChar('<');
    buffer.PutString(name);
    // These two layouts write no attributes. Extensions also omits the line break after ">", so
    // its raw text follows the tag directly.
    if (spec_.layout == Layout::Plain || spec_.layout == Layout::Extensions) {
        buffer.PutChar('>');
        if (spec_.layout == Layout::Plain) buffer.NewLine();
        PrintContent(buffer);
    } else {
        buffer.NewLine();
        PrintAttributes(buffer);
        // Only this layout uses "/>", and only without children. The others write both tags even
        // when empty, as in "<schedules>" followed by "</schedules>".
        if (spec_.layout == Layout::Empty && !HasContentToWrite()) {
            buffer.PutString("/>");
            buffer.NewLine();
            return;
        }
        buffer.PutChar('>');
        buffer.NewLine();
        PrintContent(buffer);
    }
    buffer.PutString(EndTagOf(name));
    buffer.NewLine();
}

void Element::PrintContent(xmlb::xmlBBuffer& buffer) const
{
    for (const auto& list : children_) {
        for (const auto& child : list) xmlb::xmlBPrintChain(child.get(), buffer);
    }
}

// ---- cloning ----

xmlb::xmlBBase* Element::DeepClone(xmlb::xmlBBase* target) const
{
    // A given target must be of the same class as this element: the cast is unchecked, and the
    // slots below are indexed by this element's count. The caller owns a newly created copy.
    Element* copy = target ? static_cast<Element*>(target) : spec_.create();
    if (!copy) {
        WarnCannotAllocate(spec_.className);
        return nullptr;
    }
    ClearLinks(*copy);
    copy->attributes_ = attributes_;
    for (size_t slot = 0; slot < children_.size(); ++slot) {
        // A reused target may already hold children, and AddChild would append to them.
        copy->children_[slot].clear();
        for (const auto& child : children_[slot]) {
            // The call is virtual and each child creates its copy from its own spec, so the whole
            // subtree is copied with its classes.
            std::unique_ptr<Element> clone(static_cast<Element*>(child->DeepClone()));
            if (spec_.children[slot].kind == ChildKind::Repeated) copy->AddChild(slot, std::move(clone));
            else copy->SetChild(slot, std::move(clone));
        }
    }
    // Copies what a class keeps outside the two vectors, such as a leg's geometryType or the
    // route's prolog. A new member of that kind needs its line in CopyExtraTo, or clones lose it.
    CopyExtraTo(*copy);
    return copy;
}

}  // namespace korvan::routefiles::RTZ
