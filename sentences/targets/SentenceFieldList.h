#pragma once
// The rules the radar and TTD parsers share: the sentence is copied (at most 77 characters),
// checked as sentence text after its start character and split at every comma with empty
// fields kept. Field 0 is the address; the data fields follow from 1.

#include <cstddef>
#include <string_view>

namespace korvan::sentences {

class SentenceFieldList {
public:
    static constexpr size_t kMaxText = 77;
    // Every field but the last ends at a comma: a text of kMaxText characters has room for no
    // more fields than this, so a sentence is never refused for the count of its fields.
    static constexpr int kMaxFields = static_cast<int>(kMaxText) + 1;

    // False for an empty text, a text shorter than minLength or longer than kMaxText, or a
    // character that is not valid sentence text.
    bool Split(std::string_view text, size_t minLength);

    int DataFieldCount() const { return count_ - 1; }
    std::string_view Field(int i) const {
        return i >= 0 && i < count_ ? std::string_view(fields_[i], static_cast<size_t>(lengths_[i])) : std::string_view{};
    }
    const char* Data(int i) const { return fields_[i]; }
    int Length(int i) const { return i >= 0 && i < count_ ? lengths_[i] : 0; }
    bool Empty(int i) const { return Length(i) == 0; }

    // Field tests; every one answers true for a GOOD field.
    bool IsDecimal(int i, bool allowMinus) const;          // IsBadDecimalField passes
    bool IsAngle(int i) const;                             // real in [0, 360)
    bool IsOneOf(int i, const char* letters) const;        // exactly one of the letters
    double Value(int i) const;

private:
    char text_[kMaxText + 1] = {};
    const char* fields_[kMaxFields] = {};
    int lengths_[kMaxFields] = {};
    int count_ = 0;
};

}  // namespace korvan::sentences
