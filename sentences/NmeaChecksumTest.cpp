/*
 * Checks the checksum text against two complete sentences, one per start character, and against a
 * one-character body.
 */
#include "sentences/NmeaChecksum.h"

#include <gtest/gtest.h>

using korvan::sentences::WithNmeaChecksum;

TEST(NmeaChecksum, KnownSentences) {
    // Checksums as senders put them on the wire.
    EXPECT_EQ(WithNmeaChecksum("$GPGLL,4916.45,N,12311.12,W,225444,A"),
              "$GPGLL,4916.45,N,12311.12,W,225444,A*31\r\n");
    EXPECT_EQ(WithNmeaChecksum("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"),
              "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C\r\n");
}

TEST(NmeaChecksum, FirstCharacterLeftOutAndLengthReturned) {
    std::string s = "$A";
    // 'A' is 0x41 and is the whole sum; two characters plus '*', two digits, CR and LF make 7.
    EXPECT_EQ(korvan::sentences::AppendNmeaChecksum(s), 7);
    EXPECT_EQ(s, "$A*41\r\n");
    std::string bang = "!A";
    korvan::sentences::AppendNmeaChecksum(bang);
    EXPECT_EQ(bang, "!A*41\r\n");
}
