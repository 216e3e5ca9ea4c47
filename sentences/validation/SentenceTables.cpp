/*
 * Hands C texts to the header's lookups, testing for null before a string_view reads the text.
 */
#include "sentences/validation/SentenceTables.h"

namespace korvan::sentences {

std::int32_t TalkerCodeOf(const char* talker)
{
    // The explicit string_view selects the lookup overload; the bare pointer would call this
    // function again.
    return talker == nullptr ? 0 : TalkerCodeOf(std::string_view(talker));
}

std::uint32_t FormatterCodeOf(const char* formatter)
{
    return formatter == nullptr ? 0 : FormatterCodeOf(std::string_view(formatter));
}

}  // namespace korvan::sentences
