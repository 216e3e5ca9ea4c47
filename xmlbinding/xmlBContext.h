#pragma once
// The input cursor every XML binding reads its document with. Parsing is one forward pass;
// the first error is recorded with the document text around it and every later step ends at
// once, so a failed parse unwinds without further messages.
//
// Positions are character (byte) indexes into the document text. The position may stand on
// the end of the text, where reading yields the character 0; only a position beyond the end is
// an end-of-file condition ("Unexpected end of file").

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbinding/xmlBBuffer.h"

namespace korvan::xmlb {

class xmlBContext {
public:
    // Message and context of the first error hold at most this many characters (the "^"
    // marker comes on top).
    static constexpr int kMaxErrorText = 256;
    // Characters of the document shown on each side of the error point.
    static constexpr int kErrorContext = 40;

    virtual ~xmlBContext() = default;

    // Nonzero while the position is not beyond the end; records "Unexpected end of file"
    // otherwise.
    virtual int CheckMore();
    virtual void Advance() = 0;
    virtual void Back(int32_t count) = 0;
    // Advances until the current character is `c`, or until the end has been reported.
    virtual void SkipTo(char c) = 0;
    virtual int Match2(char c1, char c2) = 0;
    virtual int Match3(char c1, char c2, char c3) = 0;
    // Consumes `text` when it follows; otherwise leaves the position unchanged.
    virtual int MatchString(std::string_view text) = 0;
    virtual void Reset() = 0;
    // Reset, then the file's text (byte-order mark detected, see xmlTextFile.h). 0 when the
    // file cannot be read.
    virtual int LoadFile(const std::filesystem::path& file) = 0;
    virtual char CharAt(int32_t index) const = 0;
    virtual char Current() const = 0;
    virtual void SetPos(int32_t index) = 0;
    virtual int32_t GetPos() const = 0;
    // 1 when `index` is at most the text length.
    virtual int HasPos(int32_t index) const = 0;
    // `count` characters from `start`, clipped to the text.
    virtual std::string Extract(int32_t start, int32_t count) const = 0;
    virtual int Spare() { return 0; }
    virtual int Append(std::string_view text) = 0;

    // Records the first error only: the message (at most 256 characters), then the document
    // from 40 characters before the current position up to 40 after it, "^" in front of the
    // character at the position, shortened at its end so that message and context stay within
    // 256 characters. Returns the error flag.
    int SetError(std::string_view message);
    // printf-style message, then SetError.
    int SetErrorF(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Skips white space (every byte whose signed value is at most 32, which includes the bytes
    // of a UTF-8 byte-order mark), comments, processing instructions and declarations (nested
    // angle brackets counted). Returns the error flag.
    int SkipSpace();
    // Moves past the next occurrence of `terminator`. With wantText, returns the characters
    // skipped before it (none when there are none or on error).
    std::optional<std::string> SkipPast(std::string_view terminator, bool wantText);
    // True when `tag` follows and is not the start of a longer name (the next character is
    // white space, "/", ">" or "<"); the position then stands after it.
    int MatchTag(std::string_view tag);
    // A required start tag: `tag` ("<name") must follow, else "String expected: %s\n", and
    // must not go on with a letter or digit, else "White space expected after TAG". 1 when
    // both hold; the position then stands after the name.
    int MatchRequiredTag(std::string_view tag);
    // Passes over the attributes of a start tag without reading them: while an ASCII letter or
    // digit follows, up to "=", the white space, a value in apostrophes or quotation marks ("Quote
    // expected" otherwise, and a blank closes it), the closing quote ("Char expected: %c\n"
    // otherwise) and the white space after it. Returns the error flag.
    int SkipAttributes();
    // Behind a start tag's attributes: ">", or "/>" when `emptyAllowed` ("Char expected: %c\n"
    // with ">" otherwise). 1 when content follows; 0 for "/>" and after an error.
    int OpenContent(bool emptyAllowed);
    // One attribute of those: up to "=", then its quoted value (not the white space after it).
    int SkipAttribute();
    // Optional sign and decimal digits; no digits give 0 without an error. Saturates at the
    // 32-bit range.
    int32_t ReadInt();
    // Optional sign, digits, fraction and exponent; no digits give 0 without an error.
    double ReadDouble();
    // The raw text up to the next `quote` (not consumed). With maximum > 0, a longer value
    // records "Maximum attribute length exceeded:  %d > %d\n".
    std::string ReadAttributeValue(int32_t maximum, char quote);

    bool HasError() const { return errorFlag_ != 0; }
    int ErrorFlag() const { return errorFlag_; }
    int32_t ErrorPosition() const { return errorPosition_; }
    const std::string& ErrorText() const { return errorText_; }

protected:
    void ClearError();

private:
    int32_t errorPosition_ = -1;
    int errorFlag_ = 0;
    std::string errorText_;
};

// The cursor over a document held in memory.
class xmlBStringContext : public xmlBContext {
public:
    void Advance() override { ++position_; }
    void Back(int32_t count) override { position_ -= count; }
    void SkipTo(char c) override;
    int Match2(char c1, char c2) override;
    int Match3(char c1, char c2, char c3) override;
    int MatchString(std::string_view text) override;
    void Reset() override;
    int LoadFile(const std::filesystem::path& file) override;
    char CharAt(int32_t index) const override;
    char Current() const override { return CharAt(position_); }
    void SetPos(int32_t index) override { position_ = index; }
    int32_t GetPos() const override { return position_; }
    int HasPos(int32_t index) const override { return index <= Length() ? 1 : 0; }
    std::string Extract(int32_t start, int32_t count) const override;
    int Append(std::string_view text) override;

    int32_t Length() const { return text_.Length(); }
    const std::string& Text() const { return text_.Text(); }

private:
    int32_t position_ = 0;
    xmlBStringBuffer text_;
};

}  // namespace korvan::xmlb
