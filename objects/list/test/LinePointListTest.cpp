// The position list of the important line: coordinates without their inner blanks, one line
// per stored point from point 1 on, only the heading for a line without points.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <fstream>
#include <sstream>

#include "objects/StoreKeys.h"
#include "objects/list/LinePointList.h"
#include "objects/test/StoreFixture.h"

namespace korvan::objects {
namespace {

TEST(LinePointList, CoordinatesLoseTheBlanksAroundTheMinutes)
{
    // A degree is 600000 units and a minute 10000, so 123450 gives 12.345 minutes. Degrees fill
    // three places, with a blank for latitude and a zero for longitude; a negative longitude turns
    // into W.
    EXPECT_EQ(ExportCoordinateText(59 * 600000 + 123450, false), " 59\u00B012.345'N");
    EXPECT_EQ(ExportCoordinateText(-(10 * 600000 + 300000), true), "010\u00B030.000'W");
}

class LinePointListStore : public test::StoreTest {};

TEST_F(LinePointListStore, ListsThePointsOfTheLineInNumberOrder)
{
    Open();
    // Stored out of order, so the ascending list can't come from the order of insertion.
    for (uint16_t n : {2, 1, 3}) {
        PointRecord p;
        p.id = 40;
        p.number = n;
        // 6000 units are 0.6 minutes, which gives 00.600, 01.200 and 01.800 for points 1 to 3.
        p.lat = 59 * 600000 + n * 6000;
        p.lon = 10 * 600000;
        ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
    }
    ASSERT_EQ(AddPoint(41, 1), 0);  // the next line's point is not listed
    ASSERT_TRUE(WriteLinePointList(*db, 40, home.path(), 1'800'000'000));
    // Binary mode keeps CR LF as stored on platforms that would otherwise translate line ends.
    std::ifstream in(home.path() / "log" / "line.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string heading = "\r\n\r\nWP    Lat.          Lon.\r\n";
    const size_t at = s.find(heading);
    ASSERT_NE(at, std::string::npos);

    // The literals are split after \xB0 because a hex escape takes in all hex digits that follow
    // it, here those of the minutes.
    EXPECT_EQ(s.substr(at + heading.size()),
              "001:  59\xB0" "00.600'N  010\xB0" "00.000'E\r\n"
              "002:  59\xB0" "01.200'N  010\xB0" "00.000'E\r\n"
              "003:  59\xB0" "01.800'N  010\xB0" "00.000'E\r\n")
        << "a Windows-1252 text file with CR LF line ends, as the text window reads it";

    // No point was stored under 42, so the text must end right after the heading.
    const std::string none = LinePointListText(*db, 42, 1'800'000'000);
    EXPECT_EQ(none.substr(none.find("\r\n\r\n")), "\r\n\r\nWP    Lat.          Lon.\r\n");
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    EXPECT_EQ(none.substr(0, none.find("\r\n\r\n")), (QLocale().toString(now.date(), QLocale::LongFormat) + "  " +
                                                  QLocale().toString(now.time(), QLocale::ShortFormat))
                                                     .toStdString())
        << "the locale's long day, two blanks and its short time";
}

}  // namespace
}  // namespace korvan::objects
