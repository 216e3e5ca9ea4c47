/*
 * Checks a whole equipment sentence before cutting it into fields, so callers get either all
 * fields or none.
 */
#include "sentences/validation/EquipmentSentence.h"

#include "sentences/validation/FieldValidators.h"
#include "sentences/validation/StrTok.h"

namespace korvan::sentences {

std::vector<std::string> EquipmentSentenceFields(std::string_view sentence)
{
    if (sentence.size() < kEquipmentSentenceMinLength || sentence.size() > kEquipmentSentenceMaxLength) return {};
    std::string text(sentence);
    if (IsBadTextField(text.c_str(), 1, int(text.size()))) return {};
    std::vector<std::string> fields;
    // The tokens point into the local text, so each is copied into fields before that text goes
    // away.
    CStrTok tok;
    tok.keepEmpty = true;
    for (const char* f = tok.FirstToken(text.data(), ","); f != nullptr; f = tok.NextToken(",")) fields.emplace_back(f);
    return fields;
}

const std::string& FieldOrEmpty(const std::vector<std::string>& fields, std::size_t i)
{
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return i < fields.size() ? fields[i] : kNone;
}

}  // namespace korvan::sentences
