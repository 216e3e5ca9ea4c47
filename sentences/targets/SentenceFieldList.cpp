/*
 * Split copies a sentence into the object's own buffer and records where each comma-separated
 * field starts and how long it is. The field tests and Value read those positions, so a Split that
 * returned true has to come first.
 */
#include "sentences/targets/SentenceFieldList.h"

#include <cstring>

#include "sentences/validation/FieldValidators.h"

namespace korvan::sentences {

bool SentenceFieldList::Split(std::string_view text, size_t minLength) {
    count_ = 0;
    if (text.empty() || text.size() < minLength || text.size() > kMaxText) return false;
    std::memcpy(text_, text.data(), text.size());
    text_[text.size()] = 0;
    const int length = static_cast<int>(text.size());
    if (IsBadTextField(text_, 1, length)) return false;
    // Comma positions split the copy; the tokenizer's keep-empty rule, without writing.
    const char* start = text_;
    // The loop runs on to the terminator at `length`, which closes the last field: "$A,,5" gives
    // the lengths 2, 0 and 1.
    for (int i = 0; i <= length; ++i) {
        if (text_[i] == ',' || text_[i] == 0) {
            if (count_ == kMaxFields) return false;
            fields_[count_] = start;
            lengths_[count_] = static_cast<int>(&text_[i] - start);
            ++count_;
            start = &text_[i + 1];
        }
    }
    return true;
}

// i must be a field of the last Split; unlike Field and Length, this does not check the index.
bool SentenceFieldList::IsDecimal(int i, bool allowMinus) const {
    return !IsBadDecimalField(fields_[i], 0, lengths_[i], allowMinus);
}

bool SentenceFieldList::IsAngle(int i) const { return !IsBadRealField(fields_[i], 0, lengths_[i], 0.0, 360.0); }

bool SentenceFieldList::IsOneOf(int i, const char* letters) const {
    return lengths_[i] == 1 && std::strchr(letters, fields_[i][0]) != nullptr;
}

double SentenceFieldList::Value(int i) const { return FieldRealValue(fields_[i], 0, lengths_[i]); }

}  // namespace korvan::sentences
