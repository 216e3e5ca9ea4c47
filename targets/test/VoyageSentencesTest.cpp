#include <gtest/gtest.h>

#include "sentences/NmeaChecksum.h"
#include "targets/VoyageSentences.h"

namespace korvan::targets {
namespace {

std::string Body(const std::string& sentence) { return sentence.substr(0, sentence.find('*')); }

TEST(VoyageSentences, CargoShipAtAnchor) {
    VoyageEntry e;
    e.typeIndex = 19;  // 70 Cargo ship
    e.cargoIndex = 2;  // category Y
    e.draughtMetres = 12.5;
    e.persons = 25;
    e.destination = "ROTTERDAM";
    e.etaText = "21/03  14:30";
    e.statusIndex = 1;
    const std::string s = VoyageSentence(e);
    EXPECT_EQ(Body(s), "$AIVSD,72,12.5,25,ROTTERDAM,143000,21,3,1,");
    EXPECT_EQ(s, sentences::WithNmeaChecksum(Body(s)));
}

TEST(VoyageSentences, OutOfRangeEntriesAreClampedOrRefused) {
    VoyageEntry e;
    e.typeIndex = 7;    // 36 Sailing: no cargo digit
    e.cargoIndex = 3;
    e.draughtMetres = 99.9;
    e.persons = 9000;
    e.destination = "A,B*C$D\x01";
    e.etaText = "45/19  99:75";
    e.statusIndex = 15;
    EXPECT_EQ(Body(VoyageSentence(e)), "$AIVSD,36,25.5,8191,A-B-C-D-,246000,31,12,9,");
    e.typeIndex.reset();
    e.statusIndex.reset();
    e.destination.clear();
    e.etaText = "__/__  __:__";
    EXPECT_EQ(Body(VoyageSentence(e)), "$AIVSD,,25.5,8191, ,000000,0,0,,");
    e.destination = "A VERY LONG DESTINATION NAME";
    EXPECT_NE(Body(VoyageSentence(e)).find(",A VERY LONG DESTINAT,"), std::string::npos);
}

TEST(VoyageSentences, PasswordSentence) {
    EXPECT_FALSE(PasswordSentence(211000001, false, ""));
    EXPECT_FALSE(PasswordSentence(211000001, false, "AB,C")) << "a comma would shift the fields";
    EXPECT_EQ(Body(*PasswordSentence(211000001, true, "SECRET")), "$AISPW,VSD,211000001,2,SECRET");
    EXPECT_EQ(Body(*PasswordSentence(211000001, false, "SECRET")), "$AISPW,VSD,211000001,1,SECRET");
}

}  // namespace
}  // namespace korvan::targets
