#pragma once
// The comma-separated fields of a sentence whose length is known, read one after the other as
// views into the text. Writes nothing and scans each character once: the sentence check walks
// its fields with it instead of cutting the text.
//
// "A,,B" gives "A", "", "B"; "A," gives "A", ""; the empty text gives one empty field; n commas
// give n + 1 fields.

#include <cstring>
#include <string_view>

namespace korvan::sentences {

class FieldCursor {
public:
    explicit FieldCursor(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}

    // The next field, or false after the last one.
    bool Next(std::string_view& field) {
        if (next_ == nullptr) return false;
        const char* comma = static_cast<const char*>(std::memchr(next_, ',', static_cast<std::size_t>(end_ - next_)));
        const char* stop = comma == nullptr ? end_ : comma;
        field = std::string_view(next_, static_cast<std::size_t>(stop - next_));
        next_ = comma == nullptr ? nullptr : comma + 1;
        return true;
    }

private:
    const char* next_;  // null once the last field is taken
    const char* end_;
};

}  // namespace korvan::sentences
