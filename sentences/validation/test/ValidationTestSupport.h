#pragma once
// Helpers for the sentence check tests: sentences with their checksum, and one call of the
// check with everything it filled.

#include "sentences/validation/ValidateSentence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace korvan::sentences::test {

// "$GPHDT,123.4,T" -> "$GPHDT,123.4,T*hh" with the right checksum.
inline std::string WithChecksum(std::string_view body)
{
    unsigned sum = 0;
    for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
    char tail[4];
    std::snprintf(tail, sizeof tail, "*%02X", sum & 0xFFU);
    return std::string(body) + tail;
}

struct Checked {
    bool accepted = false;
    SentenceIdentity identity;
    SentenceErrorCounts errors;
    std::string work;
};

// The check of a line whose length the caller knows, in the line's own buffer, as the sentence
// translators call it: must give what the check of the NUL-terminated copy gives.
inline void ExpectSameInPlace(const std::string& line, const ValidationSwitches& switches, const Checked& copied)
{
    std::string buffer = line;
    Checked c;
    c.accepted = ValidateSentence(std::string_view(buffer), buffer.data(), buffer.size() + 1, c.identity, c.errors,
                                  switches);
    EXPECT_EQ(c.accepted, copied.accepted);
    EXPECT_EQ(c.errors.nmeaSyntaxErrors, copied.errors.nmeaSyntaxErrors);
    EXPECT_EQ(c.errors.nmeaChecksumErrors, copied.errors.nmeaChecksumErrors);
    EXPECT_EQ(c.identity.formatterCode, copied.identity.formatterCode);
    EXPECT_EQ(c.identity.talkerCode, copied.identity.talkerCode);
    EXPECT_STREQ(c.identity.talker, copied.identity.talker);
    EXPECT_STREQ(c.identity.formatter, copied.identity.formatter);
    EXPECT_EQ(c.identity.sentenceNumber, copied.identity.sentenceNumber);
    EXPECT_EQ(c.identity.totalSentences, copied.identity.totalSentences);
    EXPECT_EQ(c.identity.sequenceId, copied.identity.sequenceId);
    EXPECT_EQ(buffer, line);  // whole again, accepted or not
}

// Runs the check on a line as it stands (no checksum added), on a copy and in place.
inline Checked CheckLine(const std::string& line, const ValidationSwitches& switches = {})
{
    Checked c;
    char work[kSentenceWorkSize + 64] = {};
    c.accepted = ValidateSentence(line.c_str(), work, sizeof work, c.identity, c.errors, switches);
    c.work = work;
    ExpectSameInPlace(line, switches, c);
    return c;
}

// Runs the check on a body with its checksum appended.
inline Checked Check(std::string_view body, const ValidationSwitches& switches = {})
{
    return CheckLine(WithChecksum(body), switches);
}

// A table row: a sentence body, whether the check accepts it, and why.
struct Case {
    const char* legend;
    const char* body;
    bool accepted;
};

// Runs every row through the check: accepted as the row says, and a refused row counted as
// one syntax error (the rows never hinge on the length limit or the checksum).
template <std::size_t N>
void ExpectCases(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.legend) + ": " + c.body);
        EXPECT_LE(WithChecksum(c.body).size(), 80U);
        const Checked checked = Check(c.body);
        EXPECT_EQ(checked.accepted, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(checked.errors.nmeaSyntaxErrors, 1);
            EXPECT_EQ(checked.errors.nmeaChecksumErrors, 0);
        }
    }
}

}  // namespace korvan::sentences::test
