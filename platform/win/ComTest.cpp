/*
 * Checks the result codes, error texts, OLE dates, variants and GUIDs of Com.h, mostly by tables
 * of input and expected output. Dates and GUIDs are converted both ways, so that an error in one
 * direction is not hidden by the other.
 */
#include "platform/win/Com.h"
#include "platform/win/WinError.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace korvan::win {
namespace {

TEST(Com, ResultCodesKeepTheirWindowsNumbers) {
    EXPECT_EQ(static_cast<std::uint32_t>(E_FAIL), 0x80004005u);
    EXPECT_EQ(static_cast<std::uint32_t>(OLE_E_BLANK), 0x80040007u);
    EXPECT_EQ(static_cast<std::uint32_t>(REGDB_E_CLASSNOTREG), 0x80040154u);
    EXPECT_EQ(static_cast<std::uint32_t>(E_INVALIDARG), 0x80070057u);
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_FALSE(FAILED(S_OK));
    EXPECT_TRUE(FAILED(E_UNEXPECTED));
    EXPECT_EQ(SystemMessageText(REGDB_E_CLASSNOTREG), "Class not registered");
    EXPECT_EQ(SystemMessageText(E_FAIL), "Unspecified error");
    // A code that is not in the table yields an empty text rather than a generic one.
    EXPECT_TRUE(SystemMessageText(0x12345).empty());
    EXPECT_EQ(SystemMessageText(ERROR_BUSY), "The requested resource is in use.");
}

TEST(Com, ErrorInfoIsTakenOnceAndStaysOnItsThread) {
    SetErrorInfo("The data centre did not answer");
    // Starts with a value so that finding nullopt afterwards proves the other thread ran
    // GetErrorInfo and got nothing. The join makes the result ready to read.
    std::optional<std::string> seenElsewhere = "unset";
    std::thread([&] { seenElsewhere = GetErrorInfo(); }).join();
    EXPECT_EQ(seenElsewhere, std::nullopt);
    EXPECT_EQ(GetErrorInfo(), "The data centre did not answer");
    EXPECT_EQ(GetErrorInfo(), std::nullopt);
}

TEST(Com, OleDatesAroundTheEpoch) {
    struct Case {
        DateTimeParts parts;
        double ole;
    };
    // Each row is run both ways, from parts to number and from number to parts. The 2000 row
    // covers the leap day of a century year divisible by 400; the last one lies far before the
    // epoch.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 12, 0, 0, 0}, 1.5},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // fraction runs forward before the epoch
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
        {{2000, 2, 29, 18, 0, 0, 0}, 36585.75},
        {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
    };
    for (const Case& c : cases) {
        const auto ole = EncodeOleDate(c.parts);
        ASSERT_TRUE(ole.has_value()) << c.ole;
        EXPECT_DOUBLE_EQ(*ole, c.ole);
        const auto back = DecodeOleDate(c.ole);
        ASSERT_TRUE(back.has_value()) << c.ole;
        EXPECT_EQ(*back, c.parts) << c.ole;
    }
    // 2001 is no leap year, and hour 24 is not taken as the next day's midnight.
    EXPECT_FALSE(EncodeOleDate({2001, 2, 29, 0, 0, 0, 0}).has_value());
    EXPECT_FALSE(EncodeOleDate({2001, 4, 1, 24, 0, 0, 0}).has_value());
    EXPECT_FALSE(DecodeOleDate(1e9).has_value());
}

TEST(Com, OleDateMillisecondsRoundAcrossMidnight) {
    // 1e-10 of a day is about 9 microseconds, so the time rounds up to a full 86,400,000 ms and
    // must carry into 1899-12-31.
    const auto p = DecodeOleDate(1.0 - 1e-10);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, (DateTimeParts{1899, 12, 31, 0, 0, 0, 0}));
    const auto q = DecodeOleDate(*EncodeOleDate({2024, 6, 1, 23, 59, 59, 999}));
    EXPECT_EQ(q->millisecond, 999);
    // A time in whole milliseconds must survive the trip through a double unchanged.
    const auto t = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
    EXPECT_EQ(TimeFromOleDate(OleDateFromTime(t)), t);
}

TEST(Com, VariantHoldsAndCoerces) {
    EXPECT_TRUE(Variant().IsEmpty());
    const Variant arr(std::vector<std::int32_t>{1, 2, 3});
    ASSERT_NE(arr.Get<std::vector<std::int32_t>>(), nullptr);
    EXPECT_EQ(arr.Get<std::vector<std::int32_t>>()->size(), 3u);
    EXPECT_EQ(arr.Get<double>(), nullptr);

    struct Case {
        Variant v;
        HRESULT hr;
        std::int32_t value;
    };
    // The halves show rounding away from zero on both sides. 3e10 is a fine double but exceeds the
    // int32 range, and the date 2.75 converts as its day count.
    const Case cases[] = {
        {Variant(2.5), S_OK, 3},
        {Variant(-2.5), S_OK, -3},
        {Variant(true), S_OK, -1},
        {Variant("42"), S_OK, 42},
        {Variant("4x"), DISP_E_TYPEMISMATCH, 0},
        {Variant(3e10), DISP_E_TYPEMISMATCH, 0},
        {Variant(), DISP_E_TYPEMISMATCH, 0},
        {Variant(OleDate{2.75}), S_OK, 3},
    };
    for (const Case& c : cases) {
        std::int32_t out = 0;
        EXPECT_EQ(c.v.ToInt32(out), c.hr);
        // The output has a meaning on success only, so the rows that fail give 0 as a filler.
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(out, c.value);
        }
    }
}

TEST(Com, GuidTextForms) {
    const auto g = GuidFromString("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->data1, 0x6B29FC40u);
    EXPECT_EQ(g->data4[7], 0xDA);
    EXPECT_EQ(GuidToString(*g), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(GuidToLowerString(*g), "6b29fc40-ca47-1067-b31d-00dd010662da");
    EXPECT_EQ(GuidFromString("6b29fc40-ca47-1067-b31d-00dd010662da"), g);
    // Among these are a digit too few, 36 characters without hyphens (right length, refused at
    // index 8), a missing closing brace and a G as the last digit.
    for (const char* bad : {"", "{6B29FC40-CA47-1067-B31D-00DD010662D}", "6B29FC40CA471067B31D00DD010662DA00ab",
                            "{6B29FC40-CA47-1067-B31D-00DD010662DA", "6B29FC40-CA47-1067-B31D-00DD010662DG"}) {
        EXPECT_FALSE(GuidFromString(bad).has_value()) << bad;
    }
}

TEST(Com, NewGuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid g = NewGuid();
        // The version is the top four bits of data3, the variant the top two bits of data4[0].
        EXPECT_EQ(g.data3 >> 12, 4);
        EXPECT_EQ(g.data4[0] & 0xC0, 0x80);
        seen.insert(GuidToLowerString(g));
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace korvan::win
