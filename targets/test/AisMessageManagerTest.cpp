/*
 * Runs AISMessageManager against a file in a temporary program folder and a clock the tests set by
 * hand. Messages go in through AddMessage, each a minute later than the one before, and the tests
 * read back the newest-first list, single records and the per-station state. Saving hangs on Tick
 * and on closing the store, so the tests that look at the file tick first or open the store a
 * second time. The line format is also checked on its own, through ParseLine and FormatLine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "targets/AisMessageManager.h"
#include "tests/TestSupport.h"

namespace korvan::targets {
namespace {

// Times are day numbers with the time of day as a fraction, so a minute is 1/1440.
constexpr double kMinute = 1.0 / 1440.0;

struct StoreFixture : ::testing::Test {
    korvan::test::TempProgramFolder home;
    // The store reads this through the lambda given in Open, so assigning to it moves the store's
    // clock at once.
    double now = *DayNumberOf(2026, 12, 17, 8, 0, 0);
    std::unique_ptr<AISMessageManager> store;

    void SetUp() override { Open(); }
    void Open() {
        // The old store must be gone before the new one is made: closing writes what is still
        // pending, and the new store loads the file. Assignment alone would build the new one
        // first.
        store.reset();
        store = std::make_unique<AISMessageManager>(home / "aistextmsgs.txt", [this] { return now; });
    }
    // Adds a message a minute after the one before.
    void Add(uint32_t mmsi, int32_t type, bool addressed, const std::string& text) {
        // Different times give the newest-first list a definite order, so List()[0] is the message
        // just added.
        now += kMinute;
        store->AddMessage(mmsi, type, addressed, text);
    }
    // With 0 as the MMSI the list covers all stations.
    std::vector<AISTextData> List(uint32_t mmsi = 0) const {
        std::vector<AISTextData> list;
        store->GetMessageList(mmsi, list);
        return list;
    }
    std::string File() const { return korvan::test::readFile(home / "aistextmsgs.txt"); }
};

// The same text from the same station updates the entry it already has. Id and read mark stay,
// while the addressed flag and the time come from the new copy.
TEST_F(StoreFixture, SameTextAgainKeepsIdAndFlagsAndMovesToTheTop) {
    Add(211000001, 1, true, "SECURITE");
    Add(211000002, 1, true, "OTHER");
    store->SetRead(1, true);
    Add(211000001, 1, false, "SECURITE");
    const auto list = List();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].Id, 1);
    EXPECT_TRUE(list[0].Read);
    EXPECT_FALSE(list[0].Addressed);
    EXPECT_DOUBLE_EQ(list[0].Received, now);
    // The state is 0 without messages, 1 when all are read and 2 when one is unread; MMSI 0 asks
    // about all stations together.
    EXPECT_EQ(store->GetTargetMessageState(211000001), 1);
    EXPECT_EQ(store->GetTargetMessageState(211000002), 2);
    EXPECT_EQ(store->GetTargetMessageState(0), 2);
    EXPECT_EQ(store->GetTargetMessageState(5), 0);
}

// Addressed and broadcast messages are limited apart, to 20 unkept ones each. Here id 1 is kept,
// ids 2 to 21 fill the addressed class and id 22 is the broadcast, so the next addressed text
// pushes out only "a0". It gets id 23 and not 2, as "a0" still holds its id when the new one is
// chosen.
TEST_F(StoreFixture, FullClassReplacesItsOldestUnkeptMessageOnly) {
    Add(1000, 1, true, "kept addressed");
    store->SetKeep(1, true);
    for (int i = 0; i < 20; ++i) Add(2000 + i, 1, true, "a" + std::to_string(i));
    Add(3000, 1, false, "broadcast");
    ASSERT_EQ(store->Count(), 22U);
    Add(4000, 1, true, "21st addressed");
    EXPECT_EQ(store->Count(), 22U);
    const AISTextData kept = store->GetMessageData(1);
    EXPECT_TRUE(kept.Keep) << "a kept message never gives way";
    EXPECT_EQ(store->GetMessageText(1), "kept addressed");
    std::vector<std::string> texts;
    for (const auto& m : List()) texts.push_back(store->GetMessageText(m.Id));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "a0"), 0) << "the oldest unkept addressed message goes";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "broadcast"), 1);
    EXPECT_EQ(List()[0].Id, 23) << "the new message takes the next free id";
    // Locating devices have no limit.
    for (int i = 0; i < 25; ++i) Add(970000001, 31, true, "sart " + std::to_string(i));
    EXPECT_EQ(store->Count(), 47U);
}

// A new message takes the lowest free id, here the 3 between 2 and 4. An unknown id gives a record
// with Id 0 and an empty text.
TEST_F(StoreFixture, IdsOfDeletedMessagesAreUsedAgain) {
    for (int i = 1; i <= 5; ++i) Add(100 + i, 1, true, "m" + std::to_string(i));
    store->DeleteMessage(3);
    Add(200, 1, true, "new");
    EXPECT_EQ(List()[0].Id, 3);
    EXPECT_EQ(store->GetMessageData(99).Id, 0);
    EXPECT_EQ(store->GetMessageText(99), "");
}

TEST_F(StoreFixture, KeepRules) {
    Add(970000001, 31, true, "SART ACTIVE");
    store->SetKeep(1, true);
    EXPECT_FALSE(store->GetMessageData(1).Keep) << "a locating device's message is not kept";
    Add(211000001, 1, true, "keep me");
    store->SetKeep(2, true);
    EXPECT_TRUE(store->GetMessageData(2).Keep);
    EXPECT_TRUE(store->GetMessageData(2).Read) << "keeping marks read";
    store->SetKeep(2, false);
    EXPECT_FALSE(store->GetMessageData(2).Keep);
    EXPECT_TRUE(store->GetMessageData(2).Read) << "unkeeping leaves it read";
    // These twenty kept broadcasts reach the limit for kept messages. Message 2 is addressed, so
    // they do not push it out, and it is still there to be refused.
    for (int i = 0; i < 20; ++i) {
        Add(300 + i, 1, false, "k" + std::to_string(i));
        store->SetKeep(List()[0].Id, true);
    }
    EXPECT_FALSE(store->CanKeepMore());
    store->SetKeep(2, true);
    EXPECT_FALSE(store->GetMessageData(2).Keep) << "a 21st message is not kept";
}

// The second argument of DeleteMessages, and the only one of DeleteAllMessages, says whether kept
// messages go as well.
TEST_F(StoreFixture, DeletingByStationAndAll) {
    Add(211000001, 1, true, "one");
    Add(211000001, 1, true, "two");
    store->SetKeep(2, true);
    Add(970000001, 31, true, "SART");
    store->DeleteMessages(211000001, false);
    EXPECT_EQ(store->Count(), 2U);
    EXPECT_TRUE(store->GetMessageData(2).Keep);
    store->DeleteAllMessages(false);
    ASSERT_EQ(store->Count(), 1U) << "the locating device's message goes too";
    store->DeleteAllMessages(true);
    EXPECT_EQ(store->Count(), 0U);
    EXPECT_EQ(store->GetTargetMessageState(0), 0);
}

TEST_F(StoreFixture, AtoNMessagesExpireWithinTenSecondsAfter18Minutes) {
    Add(992110001, 41, false, "LIGHT UNLIT");
    Add(990000111, 111, false, "MET");
    // Adding the second message moved the clock on a minute, so the first was received a minute
    // before now.
    const double received = now - kMinute;  // the AtoN message
    now = received + 18 * kMinute - 1.0 / 86400.0;
    for (int i = 0; i < 10; ++i) store->Tick();
    EXPECT_EQ(store->Count(), 2U);
    now = received + 18 * kMinute + 1.0 / 86400.0;
    bool changed = false;
    // The expiry may fall on any one of the ten ticks, so their results are gathered.
    for (int i = 0; i < 10; ++i) changed |= store->Tick();
    EXPECT_EQ(store->Count(), 1U);
    EXPECT_TRUE(changed);
    EXPECT_EQ(store->GetMessageText(2), "MET") << "a meteorological station's message stays";
}

TEST_F(StoreFixture, OnlyOrdinaryMessagesSurviveARestart) {
    Add(211000001, 1, true, "ORDINARY");
    Add(970000001, 31, true, "SART");
    store->SetRead(1, true);
    EXPECT_EQ(File(), "") << "nothing written before the tick";
    EXPECT_TRUE(store->Tick());
    const std::string file = File();
    // The fifth field is the addressed flag and the seventh the read mark, both 1 here.
    EXPECT_NE(file.find("|211000001|1|1|0|1|0|ORDINARY\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("SART"), std::string::npos);
    // No tick follows, so this message reaches the file only because Open closes the old store.
    Add(211000002, 2, false, "PENDING AT EXIT");
    Open();
    const auto list = List();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(store->GetMessageText(list[0].Id), "PENDING AT EXIT");
    EXPECT_TRUE(store->GetMessageData(1).Read);
}

TEST(AisTextMessageLine, BadLinesAreRefused) {
    const std::string good = "7|2026-02-28-23-59-30|211000001|1|1|0|0|0|TEXT";
    const auto m = AISTextMessage::ParseLine(good);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Id, 7);
    EXPECT_EQ(m->FormatLine(), good);
    AISTextMessage short_mmsi = *m;
    short_mmsi.Mmsi = 2110001;
    EXPECT_NE(short_mmsi.FormatLine().find("|002110001|"), std::string::npos);
    EXPECT_EQ(AISTextMessage::ParseLine(good + "|extra")->Text, "TEXT");
    // The lines without a note fail on slashes in the date, a letter in the MMSI, a 2 as addressed
    // flag and a letter as id.
    const char* bad[] = {
        "",
        "7|2026-02-28-23-59-30|211000001|1|1|0|0|0",          // eight fields
        "7|2026-02-30-12-00-00|211000001|1|1|0|0|0|T",        // 30th of February
        "7|2026-02-28-24-00-00|211000001|1|1|0|0|0|T",        // hour 24
        "7|2026/02/28-12-00-00|211000001|1|1|0|0|0|T",
        "7|2026-02-28-12-00-00|2110000011|1|1|0|0|0|T",       // ten-digit MMSI
        "7|2026-02-28-12-00-00|21100000x|1|1|0|0|0|T",
        "7|2026-02-28-12-00-00|211000001|1000|1|0|0|0|T",     // station type above 999
        "7|2026-02-28-12-00-00|211000001|1|2|0|0|0|T",
        "7|2026-02-28-12-00-00|211000001|1|1|0|0|0|",         // empty text
        "x|2026-02-28-12-00-00|211000001|1|1|0|0|0|T",
    };
    for (const char* line : bad) EXPECT_FALSE(AISTextMessage::ParseLine(line)) << line;
    // Any text of at least one character is the message's text, whatever its characters.
    for (const char* text : {"lower case", "TAB\tTEXT", "\xE5RE"}) {
        const auto kept = AISTextMessage::ParseLine(std::string("7|2026-02-28-12-00-00|211000001|1|1|0|0|0|") + text);
        ASSERT_TRUE(kept) << text;
        EXPECT_EQ(kept->Text, text);
    }
    EXPECT_EQ(AISTextMessage::ParseLine("-3|2026-02-28-12-00-00|211000001|1|1|0|0|1|T")->Id, -3);
}

TEST_F(StoreFixture, BadLinesAreSkippedOnLoadAndDropAtTheNextSave) {
    // The store opened by SetUp has no changes, so closing it leaves this text alone. The three
    // lines end in CR LF, LF and a lone CR, and both good ones must load.
    home.write("aistextmsgs.txt",
               "1|2026-12-01-10-00-00|211000001|1|1|0|0|0|FIRST\r\n"
               "garbage\n"
               "2|2026-12-02-10-00-00|211000002|2|0|1|1|0|SECOND\r");
    Open();
    const auto list = List();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].Id, 2) << "newest first";
    EXPECT_EQ(store->GetTargetMessageState(211000002), 1);
    // Gives the store a change to save; the file is then written from the messages it holds,
    // without the refused line.
    store->SetRead(1, true);
    store->Tick();
    EXPECT_EQ(File().find("garbage"), std::string::npos);
}

}  // namespace
}  // namespace korvan::targets
