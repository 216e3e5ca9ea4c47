// The bearing file: what is written comes back, the range is whole metres, and bad lines are
// passed over or end the reading as the file's readers expect.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

#include "navtools/brglist/BearingFile.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Com.h"

namespace korvan::navtools::brglist {
namespace {

// Gives the time in days, as the entries hold it. A date that cannot be encoded makes value()
// throw, so a mistyped test date fails at once.
double Day(int year, int month, int day, int hour, int minute, int second)
{
    return win::EncodeOleDate({year, month, day, hour, minute, second, 0}).value();
}

// The far end is always 0.05 degrees east and 0.03 north of the start, so -33.875, -151.125 leads
// to -33.845, -151.075. The bearing is a fixed 33.25, not worked out from the two points. Note
// that toGeoPoint takes the longitude first, the reverse of this function's order.
TBearings Entry(double lat, double lon, BearingKind kind, double rangeNm, std::string note, bool lop = false)
{
    TBearings e;
    e.from = ce::geo::toGeoPoint(lon, lat);
    e.to = ce::geo::toGeoPoint(lon + 0.05, lat + 0.03);
    e.time = Day(2026, 12, 18, 7, 41, 6);
    e.kind = kind;
    e.lop = lop;
    e.bearingDeg = 33.25;
    e.rangeNm = rangeNm;
    e.note = std::move(note);
    return e;
}

// Binary mode keeps the bytes exactly as given; text mode on Windows would turn each "\r\n" into
// "\r\r\n". The temporary stream closes at the end of the statement, so the file is complete
// before a reader opens it, and any earlier content is replaced.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(BearingFile, WhatIsWrittenComesBackWithItsValuesKindsAndNotes)
{
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "bearings.csv";
    BearingList list{Entry(59.5, 10.25, BearingKind::Chart, 2.5, "to the light; north"),
                     Entry(-33.875, -151.125, BearingKind::BearingAndRange, 1.0, "Radar", true),
                     Entry(60.0, 5.0, BearingKind::Observed, 0.9999, "OBD 07 \u00C6gir")};
    // One selected entry serves two checks: reading must bring it back unselected, and the
    // selected-only export at the end must leave out the third entry.
    list[1].selected = true;
    const std::string bytes = BearingFileBytes(list, false);
    // The header constant already holds one of the two line-end characters, so one more character
    // reaches the end of "\r\n".
    EXPECT_EQ(bytes.substr(0, kBearingFileHeader.size() + 1),
              "From lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note\r\n");
    // The second entry in full: six decimals for positions, 1 for the line of position, 4 for
    // bearing and range, 33.25 written as 033.2, and 1.0 NM as 1852 m.
    EXPECT_NE(bytes.find("-33.875000;-151.125000;-33.845000;-151.075000;2026-12-18;07:41:06;1;4;033.2;1852;\"Radar\"\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find(";1851;\"OBD 07 \xC6gir\""), std::string::npos) << "0.9999 NM is 1851 m, truncated; Windows-1252";
    WriteFile(file, bytes);

    // The program's own file must read the same whether or not its header is checked.
    for (const bool checkHeader : {false, true}) {
        const BearingFileContents read = ReadBearingFile(file, checkHeader);
        ASSERT_EQ(read.result, BearingFileRead::Read);
        // The loop below indexes both lists with the same `i`, so a differing count has to stop
        // the test here.
        ASSERT_EQ(read.entries.size(), list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const TBearings& a = list[i];
            const TBearings& b = read.entries[i];
            EXPECT_NEAR(ce::geo::nrm2deg(b.from.lat), ce::geo::nrm2deg(a.from.lat), 1e-6);
            EXPECT_NEAR(ce::geo::nrm2deg(b.to.lon), ce::geo::nrm2deg(a.to.lon), 1e-6);
            // The file keeps whole seconds; 1e-8 of a day is under a millisecond, so a time one
            // second off would fail.
            EXPECT_NEAR(b.time, a.time, 1e-8);
            EXPECT_EQ(b.kind, a.kind);
            EXPECT_EQ(b.lop, a.lop);
            EXPECT_FALSE(b.selected) << "the check box is not kept";
            EXPECT_NEAR(b.bearingDeg, 33.2, 1e-9);
            EXPECT_EQ(b.note, a.note);
        }
        EXPECT_DOUBLE_EQ(read.entries[1].rangeNm, 1.0);
        // Whole metres lose the fraction for good: 0.9999 NM is 1851.81 m, is written as 1851 and
        // comes back as 1851/1852, about 0.99946 NM.
        EXPECT_DOUBLE_EQ(read.entries[2].rangeNm, 1851 / 1852.0);
    }
    // The export of a chosen file holds the selected entries only.
    EXPECT_EQ(BearingFileBytes(list, true).find("OBD"), std::string::npos);
}

// `entry` tells whether the line yields a bearing and `stop` whether reading must end there. With
// both false the line is just passed over. `note` counts only when there is an entry.
struct LineCase {
    const char* name;
    std::string line;
    bool entry;
    bool stop;
    std::string note;
};

TEST(BearingFile, LinesThatDoNotParseAddNothingAndABadDateEndsTheReading)
{
    // The four coordinates with their last separator, so each case goes on from the date. In
    // "missing range" the quoted note therefore lands in the range's place and is no number. A
    // note ends at the next quote, which leaves "say " of the note with quotes inside, while a
    // missing closing quote is accepted.
    const std::string values = "59.000000;010.000000;59.100000;010.100000;";
    const LineCase cases[] = {
        {"whole", values + "2026-12-18;07:41:06;0;1;045.0;1852;\"note\"\n", true, false, "note"},
        {"no note", values + "2026-12-18;07:41:06;0;1;045.0;1852;\n", true, false, ""},
        {"quote inside note", values + "2026-12-18;07:41:06;0;1;045.0;1852;\"say \"hi\"\"\n", true, false, "say "},
        {"unclosed note cut by the line limit", values + "2026-12-18;07:41:06;0;1;045.0;1852;\"abc", true, false, "abc"},
        {"header", std::string(kBearingFileHeader), false, false, ""},
        {"missing range", values + "2026-12-18;07:41:06;0;1;045.0;\"x\"\n", false, false, ""},
        {"letters for a number", values + "2026-12-18;07:41:06;0;1;abc;1852;\"x\"\n", false, false, ""},
        {"month 13", values + "2026-13-18;07:41:06;0;1;045.0;1852;\"x\"\n", false, true, ""},
        {"31 April", values + "2026-04-31;07:41:06;0;1;045.0;1852;\"x\"\n", false, true, ""},
        {"hour 25", values + "2026-12-18;25:41:06;0;1;045.0;1852;\"x\"\n", false, true, ""},
        {"empty", "\n", false, false, ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool stop = false;
        const std::optional<TBearings> e = ParseBearingLine(c.line, stop);
        EXPECT_EQ(e.has_value(), c.entry);
        EXPECT_EQ(stop, c.stop);
        // The check above does not end the test on a mismatch, so this keeps an empty result from
        // being dereferenced.
        if (e) {
            EXPECT_EQ(e->note, c.note);
        }
    }
}

TEST(BearingFile, TheReadersOfTheWholeFile)
{
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "b.csv";
    // Everything up to the note, 77 characters long; each use below adds its own note and line
    // end.
    const std::string line = "59.000000;010.000000;59.100000;010.100000;2026-12-18;07:41:06;0;1;045.0;1852;";
    const std::string header = "From lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note";

    // Has to come before the first WriteFile, while the file does not exist yet.
    EXPECT_EQ(ReadBearingFile(file, false).result, BearingFileRead::NotOpened);

    // A header that is the file's last line has no line feed: the operator's import refuses it.
    WriteFile(file, header);
    EXPECT_EQ(ReadBearingFile(file, true).result, BearingFileRead::WrongHeader);
    WriteFile(file, "from lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note\r\n" + line + "\"a\"\r\n");
    EXPECT_EQ(ReadBearingFile(file, true).result, BearingFileRead::WrongHeader) << "case counts";
    EXPECT_EQ(ReadBearingFile(file, false).entries.size(), 1u) << "start-up skips the first line unread";

    // A bad date keeps what was read before it; a bad line in between is passed over.
    WriteFile(file, header + "\r\n" + line + "\"1\"\r\nrubbish\r\n" + line + "\"2\"\r\n" +
                        "59.0;10.0;59.1;10.1;2026-02-30;07:41:06;0;1;045.0;1852;\"3\"\r\n" + line + "\"4\"\r\n");
    // Entries "1" and "2" are kept with "rubbish" skipped between them. 30 February then ends the
    // reading, so the valid "4" after it is never reached.
    BearingFileContents read = ReadBearingFile(file, true);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[1].note, "2");

    // An 80-character note is cut where the 127-character read ends; the rest adds nothing.
    const std::string note(80, 'n');
    WriteFile(file, header + "\r\n" + line + "\"" + note + "\"\r\n" + line + "\"next\"\r\n");
    read = ReadBearingFile(file, true);
    // The cut-off tail, 31 letters and the closing quote, is read as a line of its own and does
    // not parse. A count of two shows that it neither adds an entry nor swallows the line after
    // it.
    ASSERT_EQ(read.entries.size(), 2u);
    // Of the 127 characters, 77 go to the values and one to the opening quote, which leaves 49
    // letters of the note.
    EXPECT_EQ(read.entries[0].note, std::string(size_t(kBearingLineLimit) - line.size() - 1, 'n'));
    EXPECT_EQ(read.entries[1].note, "next");
}

}  // namespace
}  // namespace korvan::navtools::brglist
