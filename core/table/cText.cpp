/*
 * Keeps an 8-bit text in a vector of bytes together with its length, and edits, converts, searches
 * and tokenizes it. Assigning and appending end in AssignView and AppendView, which copy the
 * source, have Reserve grow the buffer, then write the characters, the NUL and the new length.
 * Format and SetBlank fill the buffer themselves after calling Reserve. The token functions share
 * NextToken, which reads the separators and quotes, while Token alone moves the cursor forward.
 * Replacing the text sends that cursor back to 0, since its position belongs to the old
 * characters.
 */
#include "core/table/cText.h"

#include "core/table/CaseFold.h"
#include "core/table/WideText.h"
#include "platform/win/Paths.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace korvan::core {

cText::cText(const char* text) {
    // Null also goes through Assign(""), so this text owns a buffer with just a NUL; a
    // default-constructed text has none and its Data() is null.
    if (text) Assign(text);
    else Assign("");
}

cText::cText(std::int32_t number) { Format("%d", number); }

cText::cText(const char16_t* wide) {
    if (wide) AssignView(WideToText(std::u16string_view(wide, WideLength(wide))));
    else Assign("");
}

cText::cText(const cText& other) : cObject() { AssignView(other.View()); }

cText::cText(cText&& other) noexcept
    : cObject(),
      buffer_(std::move(other.buffer_)),
      separators_(std::move(other.separators_)),
      quotes_(std::move(other.quotes_)),
      length_(std::exchange(other.length_, 0)),
      cursor_(std::exchange(other.cursor_, 0)) {
    // A moved-from std::string may hold anything valid, so the members are cleared explicitly to
    // leave the other without data, separators and quotes.
    other.buffer_.clear();
    other.separators_.clear();
    other.quotes_.clear();
}

// Unlike the copy assignment, this also replaces the separators, quotes and cursor with the
// other's.
cText& cText::operator=(cText&& other) noexcept {
    if (this != &other) {
        buffer_ = std::move(other.buffer_);
        separators_ = std::move(other.separators_);
        quotes_ = std::move(other.quotes_);
        length_ = std::exchange(other.length_, 0);
        cursor_ = std::exchange(other.cursor_, 0);
        other.buffer_.clear();
        other.separators_.clear();
        other.quotes_.clear();
    }
    return *this;
}

cText& cText::operator=(const cText& other) {
    // Self-assignment is skipped because AssignView would send the token cursor back to 0.
    if (this != &other) AssignView(other.View());
    return *this;
}

cText& cText::operator+=(const cText& other) {
    // Copy first: the other may be this text.
    const std::string copy(other.View());
    AppendView(copy);
    return *this;
}

bool cText::Reserve(int bytes) {
    // A request for nothing allocates nothing and just tells whether a buffer exists.
    if (bytes <= 0) return !buffer_.empty();
    if (buffer_.size() >= static_cast<std::size_t>(bytes)) return true;
    try {
        buffer_.resize(static_cast<std::size_t>(bytes), '\0');
        // What an earlier, longer text left behind its end is cleared too: a caller writing
        // into the grown buffer finds zeros after the text.
        std::fill(buffer_.begin() + length_, buffer_.end(), '\0');
    } catch (const std::bad_alloc&) {
        // Out of memory drops the old text as well, so the object reads as empty and length and
        // cursor never point past a missing buffer.
        buffer_.clear();
        buffer_.shrink_to_fit();
        length_ = 0;
        cursor_ = 0;
        return false;
    }
    return true;
}

void cText::AssignView(std::string_view text) {
    cursor_ = 0;
    // The NUL needs one more byte and sizes are int, so a text of INT_MAX characters or more is
    // refused; the old characters then stay, with the cursor at 0.
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
    const std::string copy(text);  // the source may lie in this text's own buffer
    if (!Reserve(static_cast<int>(copy.size()) + 1)) return;
    std::memcpy(buffer_.data(), copy.data(), copy.size());
    buffer_[copy.size()] = '\0';
    length_ = static_cast<int>(copy.size());
}

void cText::AppendView(std::string_view text) {
    if (text.empty()) return;
    if (text.size() + length_ >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
    const std::string copy(text);
    // Growing may move the buffer, which would leave a view into this text dangling; the copy
    // above is read instead.
    if (!Reserve(length_ + static_cast<int>(copy.size()) + 1)) return;
    std::memcpy(buffer_.data() + length_, copy.data(), copy.size());
    length_ += static_cast<int>(copy.size());
    buffer_[length_] = '\0';
}

void cText::Assign(const char* text, int count) {
    if (!text) {
        cursor_ = 0;
        length_ = 0;
        if (!buffer_.empty()) buffer_[0] = '\0';
        return;
    }
    // strnlen looks at no more than count bytes, so Token can pass a pointer into the middle of a
    // buffer. A count of 5 on "ab" gives 2.
    const std::size_t available = count < 0 ? std::strlen(text) : strnlen(text, count);
    AssignView(std::string_view(text, available));
}

void cText::Append(const char* text) {
    if (!text) return;
    // Assign resets the cursor, AppendView leaves it, so text added to a non-empty one continues
    // the tokenizing under way.
    if (length_ == 0) Assign(text);
    else AppendView(text);
}

void cText::AppendChar(char c) {
    if (c == 0) return;
    AppendView(std::string_view(&c, 1));
}

char* cText::SetBlank(int n) {
    // INT_MAX is refused before n + 1 could overflow.
    if (n < 0 || n == std::numeric_limits<int>::max() || !Reserve(n + 1)) return nullptr;
    std::memset(buffer_.data(), ' ', n);
    buffer_[n] = '\0';
    length_ = n;
    cursor_ = 0;
    return buffer_.data();
}

int cText::Length() {
    // Needed after a caller wrote through Data or SetBlank: the stored length knows nothing of
    // such writes. The search is bounded by the buffer in case the NUL was overwritten.
    length_ = buffer_.empty() ? 0 : static_cast<int>(strnlen(buffer_.data(), buffer_.size()));
    if (!buffer_.empty() && static_cast<std::size_t>(length_) == buffer_.size()) {
        // The caller filled the whole buffer: keep the NUL inside it.
        --length_;
        buffer_[length_] = '\0';
    }
    return length_;
}

void cText::Truncate(int position) {
    if (position < 0 || position > length_ || buffer_.empty()) return;
    buffer_[position] = '\0';
    length_ = position;
    // A cursor beyond the new end is pulled back to it, so the next Token finds nothing.
    cursor_ = std::min(cursor_, length_);
}

char cText::CharAt(int position) const {
    return (position >= 0 && position < length_) ? buffer_[position] : '\0';
}

int cText::Find(char c) const { return length_ == 0 ? -1 : IndexOfChar(c_str(), c); }
int cText::ReverseFind(char c) const { return length_ == 0 ? -1 : LastIndexOfChar(c_str(), c); }

bool cText::EqualsNoCase(const char* text) const {
    // c_str() gives "" without data, so the Data() test is what keeps a text without a buffer from
    // equalling "".
    return Data() != nullptr && CompareNoCase(c_str(), text) == 0;
}

bool cText::IsNumber() const {
    if (length_ == 0) return false;
    return std::all_of(buffer_.begin(), buffer_.begin() + length_,
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::int32_t cText::ToInt() const {
    if (!IsNumber()) return 0;
    std::int64_t value = 0;
    // Stops at the first point: "12.5" gives 12 and ".5" gives 0.
    for (int i = 0; i < length_ && buffer_[i] >= '0' && buffer_[i] <= '9'; ++i) {
        value = value * 10 + (buffer_[i] - '0');
        // Checked after each digit, so the 64-bit value never exceeds ten times INT32_MAX plus 9
        // and cannot overflow.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

void cText::TrimLeft(char c) {
    if (c == 0 || length_ == 0) return;
    int n = 0;
    while (n < length_ && buffer_[n] == c) ++n;
    if (n == 0) return;
    // The extra byte moves the NUL along: trimming "xxabc" has n = 2 and moves 4 bytes.
    std::memmove(buffer_.data(), buffer_.data() + n, length_ - n + 1);
    length_ -= n;
    cursor_ = 0;
}

void cText::TrimRight(char c) {
    if (c == 0 || length_ == 0) return;
    while (length_ > 0 && buffer_[length_ - 1] == c) --length_;
    buffer_[length_] = '\0';
    cursor_ = std::min(cursor_, length_);
}

cText& cText::Format(const char* format, ...) {
    if (!format) return *this;
    va_list args;
    va_start(args, format);
    va_list measure;
    // The first vsnprintf uses up its argument list, so measuring works on a copy and args stays
    // fresh for the writing.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative result is a formatting error and leaves the text as it was.
    if (needed >= 0 && needed < std::numeric_limits<int>::max() && Reserve(needed + 1)) {
        std::vsnprintf(buffer_.data(), buffer_.size(), format, args);
        length_ = needed;
        cursor_ = 0;
    }
    va_end(args);
    return *this;
}

void cText::SetSeparators(const char* separators, const char* quotes) {
    if (!separators || !*separators) return;
    separators_ = separators;
    if (quotes && *quotes) quotes_ = quotes;
    cursor_ = 0;
}

bool cText::IsSeparator(char c) const { return c != 0 && separators_.find(c) != std::string::npos; }
bool cText::IsQuote(char c) const { return c != 0 && quotes_.find(c) != std::string::npos; }

// Skips separators, then runs to the next one outside quotes. With "," and "'" the text
// "x,'a,b',y" gives 0..1, 2..7 and 8..9. An unclosed quote runs to the end of the text.
bool cText::NextToken(int from, int& start, int& end) const {
    int i = std::max(from, 0);
    while (i < length_ && IsSeparator(buffer_[i])) ++i;
    if (i >= length_) return false;
    start = i;
    bool quoted = false;
    for (; i < length_; ++i) {
        const char c = buffer_[i];
        if (IsQuote(c)) quoted = !quoted;
        else if (!quoted && IsSeparator(c)) break;
    }
    end = i;
    return true;
}

int cText::CountTokens() const {
    if (length_ == 0 || separators_.empty()) return 0;
    int count = 0, start = 0, end = 0;
    // Each token holds at least one character, so end always lies beyond p and the loop finishes.
    for (int p = 0; NextToken(p, start, end); p = end) ++count;
    return count;
}

cText cText::Token(int n) {
    cText result("");
    if (length_ == 0 || n < 1) return result;
    int p = cursor_, start = 0, end = 0;
    for (int i = 0; i < n; ++i) {
        // The cursor is stored only after the n-th token was found, so a failed call leaves it in
        // place.
        if (!NextToken(p, start, end)) return result;
        p = end;
    }
    result.Assign(buffer_.data() + start, end - start);
    cursor_ = end;
    return result;
}

cText cTextConcat(const cText& a, const cText& b) {
    cText result(a);
    result += b;
    return result;
}

cText cTextConcat(const cText& a, const char* b) {
    cText result(a);
    result.Append(b);
    return result;
}

cText DirectoryOf(const char* path, const char* name) {
    cText result("");
    if (!path) return result;
    // Both searches give -1 when nothing is found, so the larger one is the last separator of
    // either kind, or -1 for none.
    const int cut = std::max(LastIndexOfChar(path, '\\'), LastIndexOfChar(path, '/'));
    if (cut < 0) return result;
    result.Assign(path, cut + 1);
    if (name) result.Append(name);
    return result;
}

cText ModuleDirectory(const char* name) {
    std::string folder = korvan::win::ProgramFolder().string();
    // DirectoryOf cuts after the last separator; without this slash "/opt/app" would lose its
    // "app".
    if (folder.empty() || folder.back() != '/') folder += '/';
    cText result = DirectoryOf(folder.c_str());
    if (name) result.Append(name);
    return result;
}

}  // namespace korvan::core
