// The NAVTEX list over a ring: the area, type and age filters as a table, the newest-first
// order with its wrap, the ageing of day-old messages, the counts and caption, the column
// texts, the receiver mask lines and the operator's notes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "navtools/navtex/NavtexList.h"

namespace korvan::navtools {
namespace {

constexpr double kNow = 46000.5;  // 2025-12-09 12:00
constexpr double kHour = 1.0 / 24.0;

class NavtexListTest : public ::testing::Test {
protected:
    NavtexListTest()
    {
        for (auto& m : ring) m = {};
        filter.areas = core::NavtexMaskFromBits(0x03FFFFFF);
        filter.types = core::NavtexMaskFromBits(0x03FFFFFF);
    }
    core::navtexmsgtyp& Put(int index, const char* code, double hoursAgo, bool kept = false, bool old = false)
    {
        core::navtexmsgtyp& m = ring[size_t(index)];
        std::strncpy(m.code, code, 4);
        m.received = hoursAgo < 0 ? 0.0 : kNow - hoursAgo * kHour;
        m.kept = kept;
        m.aged = old;
        m.channel = 2;
        m.text = std::string("MESSAGE ") + code + "\nLINE 2";
        return m;
    }
    std::vector<std::string> Codes(int newest = 10, int selected = -1)
    {
        last = ListNavtexMessages(ring, newest, filter, kNow, selected, 0);
        std::vector<std::string> codes;
        for (const NavtexListRow& r : last.rows) codes.push_back(r.cells[0]);
        return codes;
    }
    std::array<core::navtexmsgtyp, core::kNavtexRingSize + 1> ring{};
    NavtexListFilter filter;
    NavtexList last;
};

TEST_F(NavtexListTest, FiltersByAreaTypeAndAge)
{
    Put(1, "FA12", 67);               // 67 hours old, new
    Put(2, "FA13", 67, true);         // 67 hours old, kept
    Put(3, "GB01", 2, false, true);   // read
    Put(4, "GB00", 1);                // serial 00: passes the filters
    Put(5, "HE07", 0.5);              // area H, type E
    Put(6, "HE08", -1);               // no time

    const struct {
        const char* name;
        uint32_t areas, types;
        NavtexAge age;
        std::vector<std::string> codes;
    } cases[] = {
        // The unkept 67-hour message is still new here, and turns old at this listing.
        {"all areas and types, new only", 0x03FFFFFF, 0x03FFFFFF, NavtexAge::New,
         {"HE08", "HE07", "GB00", "FA13", "FA12"}},
        {"all", 0x03FFFFFF, 0x03FFFFFF, NavtexAge::All, {"HE08", "HE07", "GB00", "GB01", "FA13", "FA12"}},
        {"66 hours: the unkept 67-hour message goes", 0x03FFFFFF, 0x03FFFFFF, NavtexAge::Last66Hours,
         {"HE08", "HE07", "GB00", "GB01", "FA13"}},
        {"area G only: serial 00 of G and nothing else", 1u << 6, 0x03FFFFFF, NavtexAge::All, {"GB00", "GB01"}},
        {"no area: only serial 00", 0, 0x03FFFFFF, NavtexAge::All, {"GB00"}},
        {"type E only", 0x03FFFFFF, 1u << 4, NavtexAge::All, {"HE08", "HE07", "GB00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        filter.areas = core::NavtexMaskFromBits(c.areas);
        filter.types = core::NavtexMaskFromBits(c.types);
        filter.age = c.age;
        EXPECT_EQ(Codes(), c.codes);
        for (int i = 1; i <= 6; ++i) {
            const bool listed = std::find(c.codes.begin(), c.codes.end(), std::string(ring[size_t(i)].code)) != c.codes.end();
            EXPECT_EQ(ring[size_t(i)].listed != 0, listed) << ring[size_t(i)].code;
        }
    }
}

TEST_F(NavtexListTest, NewestFirstAcrossTheWrapWithDayOldMessagesTurningOld)
{
    Put(298, "AA01", 30);   // more than a day: turns old at this listing
    Put(299, "AA02", 10);
    Put(0, "AA03", 5);
    Put(1, "AA04", 1, false, true);
    filter.age = NavtexAge::All;
    EXPECT_EQ(Codes(1), (std::vector<std::string>{"AA04", "AA03", "AA02", "AA01"}));
    EXPECT_EQ(ring[298].aged, 1);
    EXPECT_EQ(ring[299].aged, 0);
    EXPECT_EQ(last.newCount, 2);
    EXPECT_EQ(NavtexCaption(last.newCount), "Navtex (2 new messages)");

    // In "New" the day-old message is gone now; the read one stays while it is in the text pane.
    filter.age = NavtexAge::New;
    EXPECT_EQ(Codes(1, 1), (std::vector<std::string>{"AA04", "AA03", "AA02"}));
    EXPECT_EQ(Codes(1), (std::vector<std::string>{"AA03", "AA02"}));
}

TEST_F(NavtexListTest, CountsAndColumnTexts)
{
    Put(3, "KB09", 2, true);
    Put(4, "QQ01", 26, true).channel = 7;  // kept messages never turn old
    filter.age = NavtexAge::All;
    Codes(4);
    EXPECT_EQ(last.keptCount, 2);
    EXPECT_EQ(last.newCount, 0);
    EXPECT_EQ(ring[4].aged, 0);
    ASSERT_EQ(last.rows.size(), 2u);
    const NavtexListRow& kb = last.rows[1];
    EXPECT_EQ(kb.cells[1], "09/12 10:00");
    EXPECT_EQ(kb.cells[2], "518");
    EXPECT_EQ(kb.cells[3], "B met warning");
    EXPECT_EQ(kb.cells[4], "MESSAGE KB09 LINE 2");
    EXPECT_EQ(last.rows[0].cells[2], "");
    EXPECT_EQ(last.rows[0].cells[3], "Q");
    // Local time is UTC less the time zone's 10-minute steps.
    EXPECT_EQ(NavtexTimeText(kNow, 6), "09/12 11:00");
    EXPECT_EQ(NavtexCaption(0), "Navtex");
    EXPECT_EQ(NavtexCaption(1), "Navtex (1 new message)");
    EXPECT_STREQ(NavtexAllNoneCaption(14, 26), "none");
    EXPECT_STREQ(NavtexAllNoneCaption(13, 26), "all");
    EXPECT_EQ(NavtexAgeOf(false, false), NavtexAge::New);
    EXPECT_EQ(NavtexAgeOf(true, false), NavtexAge::Last66Hours);
    EXPECT_EQ(NavtexAgeOf(false, true), NavtexAge::All);
}

TEST_F(NavtexListTest, MaskLinesAndOperatorNotes)
{
    const std::map<std::string, sentences::navtexmask> masks{
        {"12", {1, 2, "0000000F", "00000001"}}, {"31", {3, 1, "00000000", "03FFFFFF"}}, {"40", {4, 0, "1", "1"}}};
    EXPECT_EQ(NavtexMaskLines(masks),
              (std::vector<std::string>{"Navtex receiver masks", "", "Storage mask for 518 kHz:",
                                        "Transmitter coverage area mask: A-D   Message type mask: A",
                                        "INS mask for 490 kHz:",
                                        "Transmitter coverage area mask: <empty>   Message type mask: A-Z"}));

    std::string text = WithOperatorNote("GALE WARNING", "seen", "09.12.25 12:00");
    text = WithOperatorNote(text, "passed on", "09.12.25 12:05");
    EXPECT_EQ(text, "GALE WARNING\n------------------------------\nOperator Notes:\nseen (09.12.25 12:00)\n"
                    "passed on (09.12.25 12:05)\n");
}

}  // namespace
}  // namespace korvan::navtools
