/*
 * Reads the value elements of the chart report and passes over unknown attributes and elements,
 * moving one shared context forward through the text. A value reader goes through EndOfStartTag,
 * takes its value and finishes with EndTag, giving false, 0 or no text when a step fails. Those
 * results also occur for good input, so a caller has to ask the context whether an error was
 * recorded. SkipElement uses the same attribute and text readers to pass over a whole subtree.
 */
#include "apps/repolin/binding/ChartReportXmlValues.h"

#include "xmlbinding/xmlBText.h"

namespace korvan::repolin::ChartReportXml {

using xmlb::xmlBContext;

namespace {

// Numbers shown when an entity is not accepted: ChartReportXmlTest gets 155 for "&ax;" and 156 for
// "&#38;".
constexpr xmlb::EntityErrorNumbers kEntityErrors{155, 156};

// Consumes `rest` of a boolean spelling; records what was expected when it does not follow.
bool Rest(xmlBContext& context, std::string_view rest)
{
    if (context.MatchString(rest)) return true;
    // The message quotes the whole remainder, not the differing character: "fals" fails with
    // "String expected: alse", as its "f" was already taken.
    switch (rest.size()) {
    case 1: context.SetErrorF("Char expected: %c\n", rest[0]); break;
    case 2: context.SetErrorF("String expected: %c%c\n", rest[0], rest[1]); break;
    case 3: context.SetErrorF("String expected: %c%c%c\n", rest[0], rest[1], rest[2]); break;
    default: context.SetErrorF("String expected: %.*s\n", int(rest.size()), rest.data());
    }
    return false;
}

// Takes the next character when it is `c`.
bool Next(xmlBContext& context, char c)
{
    if (context.Current() != c) return false;
    context.Advance();
    return true;
}

// One of the spellings of true and false; reading stops right after it.
bool ReadBool(xmlBContext& context)
{
    const char first = context.Current();
    context.Advance();
    switch (first) {
    case '1': return true;
    case '0': return false;
    case 't': return Rest(context, "rue");
    // Rest's result is dropped because the value is false either way; the error in the context is
    // what tells a misspelling from a real false.
    case 'f': Rest(context, "alse"); return false;
    case 'T':
        if (Next(context, 'R')) return Rest(context, "UE");
        if (Next(context, 'r')) return Rest(context, "ue");
        context.SetError("Other character expected (132)");
        return false;
    case 'F':
        if (Next(context, 'A')) Rest(context, "LSE");
        else if (Next(context, 'a')) Rest(context, "lse");
        else context.SetError("Other character expected (144)");
        return false;
    // After "Y" a capital "E" is the only continuation, so "Yes" gives true with "es" left over,
    // on which EndTag then fails. "No" fails the same way at its "o".
    case 'Y':  // YES, YE, Y
        if (Next(context, 'E')) Next(context, 'S');
        return true;
    case 'y':
        if (Next(context, 'e')) Next(context, 's');
        return true;
    case 'N': Next(context, 'O'); return false;
    case 'n': Next(context, 'o'); return false;
    case 'O':
        if (Next(context, 'N') || Next(context, 'n')) return true;
        if (Next(context, 'F')) Rest(context, "F");
        else if (Next(context, 'f')) Rest(context, "f");
        else context.SetError("Other character expected (138)");
        return false;
    case 'o':
        if (Next(context, 'n')) return true;
        if (Next(context, 'f')) Rest(context, "f");
        else context.SetError("Other character expected (123)");
        return false;
    default:
        // The character was taken before it was judged; stepping back puts the error mark in front
        // of it.
        context.Back(1);
        context.SetError("Other character expected (147)");
        return false;
    }
}

}  // namespace

// Besides stopping a read, this picks the message: callers ask it first, so that a cut document
// reports its end instead of a missing character or tag.
bool TextEnded(xmlBContext& context)
{
    if (context.HasPos(context.GetPos() + 1)) return false;
    context.SetError("Unexpected end of file");
    return true;
}

bool RequiredTag(xmlBContext& context, std::string_view tag)
{
    if (context.SkipSpace() || TextEnded(context)) return false;
    return context.MatchRequiredTag(tag) != 0;
}

// False means either that another tag follows or that the read failed. In the first case only
// white space has been passed, so the caller can try the next tag at the same place.
bool OptionalTag(xmlBContext& context, std::string_view tag)
{
    if (context.SkipSpace()) return false;
    return context.MatchTag(tag) != 0;
}

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool SkipAttribute(xmlBContext& context)
{
    // Everything up to "=" counts as the name, including white space before the "=".
    context.SkipTo('=');
    if (context.HasError()) return false;
    context.Advance();
    context.SkipSpace();
    const char quote = context.Current();
    if (quote != '"' && quote != '\'') {
        context.SetError("Quote expected");
        return false;
    }
    context.Advance();
    // The value ends at the same kind of quote that opened it; the Advance below steps over that
    // closing quote.
    context.ReadAttributeValue(-1, quote);
    if (context.HasError()) return false;
    context.Advance();
    return true;
}

// A "/" is neither a name nor the ">" required here, so an element read through this function
// cannot be written in the short "/>" form.
bool EndOfStartTag(xmlBContext& context)
{
    for (;;) {
        if (context.SkipSpace()) return false;
        if (!IsLetterOrDigit(context.Current())) break;
        if (!SkipAttribute(context)) return false;
    }
    if (context.Current() != '>') {
        if (!TextEnded(context)) context.SetErrorF("Char expected: %c\n", '>');
        return false;
    }
    context.Advance();
    return true;
}

bool EndTag(xmlBContext& context, std::string_view endTag)
{
    if (context.SkipSpace()) return false;
    if (context.MatchString(endTag)) return true;
    if (!TextEnded(context)) context.SetErrorF("String expected: %.*s\n", int(endTag.size()), endTag.data());
    return false;
}

std::optional<std::string> ReadText(xmlBContext& context) { return xmlb::xmlBReadText(context, -1, 0, xmlb::TextMode::Keep, kEntityErrors); }

// No text comes back both for an empty element and after an error.
std::optional<std::string> ReadTextElement(xmlBContext& context, std::string_view endTag)
{
    if (!EndOfStartTag(context)) return std::nullopt;
    std::optional<std::string> text = ReadText(context);
    if (!EndTag(context, endTag)) return std::nullopt;
    return text;
}

int32_t ReadIntElement(xmlBContext& context, std::string_view endTag)
{
    if (!EndOfStartTag(context) || context.SkipSpace()) return 0;
    // White space is passed before the number here and after it by EndTag, so " 7 " gives 7.
    // Without digits the value is 0.
    const int32_t value = context.ReadInt();
    return EndTag(context, endTag) ? value : 0;
}

bool ReadBoolElement(xmlBContext& context, std::string_view endTag)
{
    if (!EndOfStartTag(context) || context.SkipSpace() || TextEnded(context)) return false;
    const bool value = ReadBool(context);
    if (context.HasError()) return false;
    // EndTag has to stand first: with the operands swapped, a false value would leave the end tag
    // unread and the next element would fail on it.
    return EndTag(context, endTag) && value;
}

int32_t ReadProductsTxtElement(xmlBContext& context, std::string_view endTag)
{
    if (!EndOfStartTag(context) || context.SkipSpace()) return 0;
    int32_t value = 0;
    // "NO" is tried before the lone "N", which would otherwise leave an "O" behind. Other words
    // match nothing, or in part as in "FULLY", and fail at EndTag. The numbers are those of the
    // ProductsTxt enumeration.
    if (context.MatchString("NO")) value = 1;
    else if (context.MatchString("PARTIAL")) value = 2;
    else if (context.MatchString("FULL")) value = 3;
    else if (context.Current() == 'N') context.Advance();  // a lone "N" reads as no value
    return EndTag(context, endTag) ? value : 0;
}

bool AtStartTag(xmlBContext& context)
{
    return context.Current() == '<' && IsLetterOrDigit(context.CharAt(context.GetPos() + 1));
}

// Works with a depth count instead of recursion. For a Compression element holding a Level element
// the depth goes 1, 2, then back to 1 and 0 at the two end tags, and the skip ends there.
void SkipElement(xmlBContext& context)
{
    int depth = 0;
    for (;;) {
        // At the "<" of a start tag.
        context.Advance();
        while (IsLetterOrDigit(context.Current()) || context.Current() == '_' || context.Current() == '-' ||
               context.Current() == '.' || context.Current() == ':')
            context.Advance();
        for (;;) {
            if (context.SkipSpace()) return;
            if (!IsLetterOrDigit(context.Current())) break;
            if (!SkipAttribute(context)) return;
        }
        // An empty element leaves the depth as it is. At depth 0 it is the skipped element itself;
        // deeper down, the content of its parent goes on.
        if (context.Match2('/', '>')) {
            if (depth == 0) return;
        } else if (context.Current() == '>') {
            context.Advance();
            ++depth;
        } else {
            if (!TextEnded(context)) context.SetErrorF("Char expected: %c\n", '>');
            return;
        }
        // The content up to the next start tag, or the end tags that close the element.
        for (;;) {
            // Reading the text properly, instead of searching for "<", keeps a "<" inside a CDATA
            // section from being taken for a tag.
            ReadText(context);
            if (context.SkipSpace()) return;
            if (context.Match2('<', '/')) {
                // The end tag's name is not compared; the count alone decides what it closes.
                context.SkipTo('>');
                if (context.HasError()) return;
                context.Advance();
                if (--depth == 0) return;
                continue;
            }
            if (AtStartTag(context)) break;
            if (!TextEnded(context)) context.SetErrorF("Char expected: %c\n", '<');
            return;
        }
    }
}

}  // namespace korvan::repolin::ChartReportXml
