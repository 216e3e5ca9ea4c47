#pragma once
// The line readers of chart media text files (MEDIA.TXT, STATUS.LST, PRODUCTS.TXT, bases.dat)
// work on the lines as stored, in Windows-1252, so that columns and lengths count characters;
// the texts they keep are converted to UTF-8, and lines written back are converted again.
// Fields are cut with the shared tokenizer in its empty-fields mode, whose delimiter set may
// change from field to field.

#include <string>
#include <string_view>

#include "sentences/validation/StrTok.h"

namespace korvan::chartimport {

std::string FromMediaText(std::string_view cp1252);
std::string ToMediaText(std::string_view utf8);

// A writable copy of one line and the tokenizer over it. Next returns false when no field is
// left (after the field that reached the end of the line).
class LineFields {
public:
    explicit LineFields(std::string_view line);
    LineFields(const LineFields&) = delete;
    LineFields& operator=(const LineFields&) = delete;
    bool Next(const char* delimiters, std::string& field);

private:
    std::string text_;
    sentences::CStrTok tokens_;
    bool started_ = false;
};

}  // namespace korvan::chartimport
