#pragma once
// Character data services every binding's acceptor uses: reading text with entity decoding
// and CDATA sections, and writing text with the five special characters escaped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::xmlb {

class xmlBBuffer;
class xmlBContext;

// How white space in character data is kept.
enum class TextMode : int {
    Keep = 0,      // every character unchanged
    Replace = 1,   // tab, line feed and carriage return become blanks
    Collapse = 2,  // as Replace, runs of blanks become one, leading and trailing blanks dropped
};

// The numbers in the messages "Other character expected (n)" for an entity a binding does not
// know: a letter after "&a" other than "m" or "p", and any other first letter (numeric
// character references among them). Each generated binding has its own.
struct EntityErrorCodes {
    int afterA = 145;
    int first = 146;
};

// Reads character data up to the next "<" (not consumed) or `stop` (0: none). Entities
// (&amp; &apos; &gt; &lt; &nbsp; &quot;) are decoded, CDATA sections taken unchanged. None when
// nothing was collected or on error; with maximum > 0 a longer text records "Maximum length
// exceeded".
std::optional<std::string> xmlBReadText(xmlBContext& context, int32_t maximum, char stop,
                                        TextMode mode, EntityErrorCodes codes = {});

// Decodes one entity; the context stands just after "&". 0 after an error.
char xmlBDecodeEntity(xmlBContext& context, EntityErrorCodes codes = {});

// Writes `text` with ", &, ', <, > as &quot; &amp; &apos; &lt; &gt;.
void xmlBWriteEscaped(xmlBBuffer& buffer, std::string_view text);

// The text an attribute value stands for: the entities above and numeric character references
// (&#38; or &#x26;, written as UTF-8) decoded; an "&" that begins none of them stays as it is.
std::string xmlBDecodeAttribute(std::string_view raw);

// Writes an attribute value as xmlBWriteEscaped does, and tab, line feed and carriage return
// as character references, which a reader's attribute-value normalisation keeps.
void xmlBWriteEscapedAttribute(xmlBBuffer& buffer, std::string_view text);

}  // namespace korvan::xmlb
