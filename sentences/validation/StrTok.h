#pragma once
// Field tokenizer that cuts a writable text in place.
//
// A token is a pointer into the caller's own text: the tokenizer writes an end mark (NUL) over
// the delimiter that follows the token and puts that delimiter back on its next call, so after
// the last token has been returned the text is whole again. It copies and allocates nothing;
// the text and the delimiter sets belong to the caller and must outlive the tokenizer's use.
//
// Two modes, chosen by setting `keepEmpty` right after construction:
//   - default (false): runs of delimiters count as one separator, leading delimiters are
//     skipped and no empty token is ever returned ("line splitter" mode: ",,A,,B,," gives
//     "A", "B");
//   - keep-empty (true): every delimiter ends a field and empty fields come back as empty
//     strings, so field n of a sentence is always the n-th token ("A,,B" gives "A", "", "B";
//     "A," gives "A", ""; the empty text gives one empty token; n delimiters give n + 1 tokens).
//     An empty field is a non-null pointer to "" and never reads as "0": callers tell a
//     missing value from a zero by the token's length.
//
// The delimiter set may change from call to call. In keep-empty mode a call steps over the
// character that ended the previous token only when that character belongs to the call's own
// set: "A,B*C" read with "," and then "*" gives "A" and ",B". Stored line formats rely on this.
//
// A token is valid until the next call. A caller that stops early leaves the end mark at the
// last cut; FirstToken, Reset or SetPosition repair it, destruction does not.

#include <cstddef>

namespace korvan::sentences {

class CStrTok {
public:
    CStrTok() = default;
    virtual ~CStrTok() = default;

    // false: empty fields vanish; true: every delimiter ends a field.
    bool keepEmpty = false;

    // Repairs any pending cut, starts on `text` (writable, NUL-terminated) and returns its first
    // token exactly as NextToken would, or null (no text; or no token in default mode).
    char* FirstToken(char* text, const char* delimiters);
    // Puts back the character cut by the previous call and returns the next token, or null
    // after the last one. A null delimiter set counts as an empty set.
    char* NextToken(const char* delimiters);
    // Repairs the pending cut, then continues at `newPosition` (null: forget the text).
    void SetPosition(char* newPosition);
    // SetPosition(null): the pending cut is repaired and the text forgotten.
    void Reset() { SetPosition(nullptr); }
    // True when no text is set or the last token has been returned.
    bool AtEnd() const { return position_ == nullptr; }

    // Where the next token begins (at the cut character), or null.
    char* Position() const { return position_; }
    // The character the last cut overwrote, 0 when nothing is cut.
    char SavedChar() const { return savedChar; }
    // The length of the token the last call returned (0 when it returned null).
    std::size_t TokenLength() const { return tokenLength_; }

private:
    char* position_ = nullptr;
    char savedChar = 0;
    std::size_t tokenLength_ = 0;
};

}  // namespace korvan::sentences
