// MEDIA.TXT over the volumes of a medium, PRODUCTS.TXT, and the count of new and updated cells.
#include <gtest/gtest.h>

#include <fstream>

#include "chartimport/ImportResults.h"
#include "chartimport/listings/S63MediaListing.h"
#include "chartimport/listings/S63ProductListing.h"
#include "chartimport/test/MediaFixture.h"
#include "platform/win/Com.h"
#include "tools/s63gen/MediaListing.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

// The result is dereferenced unchecked, so pass real calendar dates only. It counts in days, with
// the time of day as the fraction.
double Day(int year, int month, int day) { return *win::EncodeOleDate({.year = year, .month = month, .day = day}); }

// Fixed columns, 36 in all: server code in 1 to 2, name in 3 to 12, date in 13 to 20, type in 21
// to 30, then medium 01 of 02. The name is padded with blanks to its full width, and so is the
// type.
constexpr const char* kHeader = "PMAVCS_BASE 20240301BASE      M01X02";

class MediaFile : public ::testing::Test {
protected:
    TempProgramFolder home;
    // The manager is built from the folder's path, so the folder has to be declared before it.
    S63Manager manager{home.path()};
    S63_MediaListing listing;
    MediaFile() { listing.manager = &manager; }
    int32_t Read(const std::string& text)
    {
        // One listing serves many texts in a test. Clearing it first keeps the entries of one text
        // out of the next result, while the manager set in the constructor must stay.
        listing.Clear();
        return listing.ReadMediaFile(home.write("MEDIA.TXT", text).string());
    }
};

TEST_F(MediaFile, HeaderColumns)
{
    // Each header is followed by the same good medium line and entry line, so the result depends
    // on the header alone. The two bad dates differ: 30 February raises an error, while month 13
    // is accepted as no date at all.
    const struct {
        std::string header;
        int32_t result;
    } cases[] = {
        {kHeader, kSuccess},
        {"PMAVCS_BASE 20240301base      M01X02", kNoValidChartData},  // taken, but not BASE: B1 is another set
        {"PMAVCS_BASE 20240301BASE      M01X0", kNoValidChartData},       // 35 characters
        {"PMAVCS_BASE 20240301BASE      M01X0 ", kNoValidChartData},      // padded: column 36 is a blank
        {"PMAVCS_BASE 20240301BASE      MxxX02", kNoValidChartData},      // 999
        {"PMAVCS_BASE 20240301MEDIA     M01X02", kNoValidChartData},
        {"PMAVCS_BASE 20240301BASE      N01X02", kNoValidChartData},
        {"PMAVCS_BASE 20240230BASE      M01X02", kExceptionOccurred},     // 30 February
        {"PMAVCS_BASE 20241301BASE      M01X02", kSuccess},               // month 13: no date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(Read(c.header + "\nM1,'Title','Comment'\nM1;B1,20240301,'Set one','First set',,\n"), c.result);
    }
    // The loop ended on a header without a date, so the good one is read again before its fields
    // are checked.
    ASSERT_EQ(Read(std::string(kHeader) + "\nM1,'Title','Comment'\nM1;B1,20240301,'Set one','First set',,\n"), kSuccess);
    EXPECT_EQ(listing.dataServerCode, "PM");
    // The underscore of the header comes back as a hyphen, and the padding blank is gone.
    EXPECT_EQ(listing.mediaName, "AVCS-BASE");
    EXPECT_EQ(listing.issueDate, Day(2024, 3, 1));
    EXPECT_EQ(listing.mediaNumber, 1);
    EXPECT_EQ(listing.mediaCount, 2);
    EXPECT_EQ(listing.mediumId, "M1");
    EXPECT_EQ(listing.mediumTitle, "Title");
    EXPECT_EQ(listing.mediumComment, "Comment");
    // A lower-case type is taken, but the listing is then not exactly a BASE listing.
    ASSERT_EQ(Read("PMAVCS_BASE 20240301base      M01X02\nU1,'T','C'\nM1;B1,20240301,'Set one','First set',,\n"
                   "U1;U1,20240301,'Update','Update set',,\n"),
              kSuccess);
    // Outside an exact BASE listing, a line belongs to this medium's entries when its set carries
    // the medium's own id. So U1;U1 is kept and M1;B1 goes to the entries of other sets.
    EXPECT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].exchangeSetId, "U1");
    EXPECT_EQ(listing.otherSetEntries.size(), 1u);
    EXPECT_EQ(listing.MakeBaseEntry().entryType, "U");
    EXPECT_EQ(listing.ReadMediaFile((home / "missing.txt").string()), kNoValidChartData);
    EXPECT_EQ(listing.ReadMediaFile(""), kInvalidArgument);
}

TEST_F(MediaFile, MediumAndEntryLines)
{
    // Six entry lines go in and two come out. Lines with a wrong form are passed over without
    // failing the read, unlike the impossible date tested further down.
    ASSERT_EQ(Read(std::string(kHeader) +
                   "\r\nM1,Title without apostrophes\r\n"
                   "M1;B1,20240301,'Set one','First set',first,second\r\n"
                   "M1;B2,20240302,Plain title,Plain description,x\r\n"  // the texts need their apostrophes
                   "M1;B3,20240303,'Set three','Third set'\r\n"           // ends at the closing apostrophe
                   "M1;X1,20240303,'Bad id','x',,\r\n"
                   "M1;B4,2024030,'Short date','x',,\r\n"
                   "M2;B5,20240305,'On medium 2','Fifth set',,\r\n"),
              kSuccess);
    // The medium line is more lenient than an entry line: without apostrophes, all that follows
    // the id becomes the title, comma included.
    EXPECT_EQ(listing.mediumTitle, ",Title without apostrophes");
    ASSERT_EQ(listing.entries.size(), 2u);
    const S63_MediaListingEntry& first = listing.entries[0];
    EXPECT_EQ(first.key, "M1;B1");
    EXPECT_EQ(first.title, "Set one");
    EXPECT_EQ(first.description, "First set");
    // The closing apostrophe of the description lands in the first extra text, which moves the
    // word "first" to the second one.
    EXPECT_EQ(first.extraText1, "'");
    EXPECT_EQ(first.extraText2, "first");
    EXPECT_EQ(first.issueDate, Day(2024, 3, 1));
    EXPECT_TRUE(first.selected);
    EXPECT_EQ(first.exchangeSet.manager, &manager);
    // An entry on another medium is kept too, since the listing covers the whole set of media and
    // not just the one at hand.
    EXPECT_EQ(listing.entries[1].key, "M2;B5");
    EXPECT_EQ(listing.MakeBaseEntry().entryType, "M");
    // The key joins the server code PM, the letter M and the medium number in two digits.
    EXPECT_EQ(listing.MakeBaseEntry().GetKey(), "PMM01");

    // With the lines swapped, the entry is consumed as the medium line and its impossible date is
    // never parsed. The result is therefore "no valid data" and not the exception that the right
    // order gives next.
    EXPECT_EQ(Read(std::string(kHeader) + "\nM1;B1,20240230,'Feb','x',,\nM1,'T','C'\n"), kNoValidChartData)
        << "line 2 is the medium line";
    EXPECT_EQ(Read(std::string(kHeader) + "\nM1,'T','C'\nM1;B1,20240230,'Feb','x',,\n"), kExceptionOccurred);
    EXPECT_EQ(Read(std::string(kHeader) + "\nM1,'T','C'\n"), kNoValidChartData) << "no entries";
    EXPECT_EQ(Read(std::string(kHeader) + "\nX1,'T','C'\nM1;B1,20240301,'Set one','First set',,\n"), kNoValidChartData);
}

// A BASE medium of two sets on medium M1 and one on M2, written by s63gen.
class Medium : public ::testing::Test {
protected:
    TempProgramFolder home;
    S63Manager manager{home.path()};
    S63_MediaListing listing;
    s63gen::MediumPlan plan;
    Medium()
    {
        listing.manager = &manager;
        plan.folder = home / "medium";
        plan.count = 2;
        plan.entries = {{"M1", "B1", "20240301", "Set one", "First"},
                        {"M1", "B2", "20240301", "Set two", "Second"},
                        {"M2", "B3", "20240301", "Set three", "Third"}};
        s63gen::WriteMediaListing(plan);
        // Only the sets of medium M1 get folders; B3 is listed but not there, as it would be with
        // the other medium out of the drive.
        for (const char* set : {"B1", "B2"}) test::WriteSignedSet(plan.folder / set);
        // Two products lie in B1, one in B3 and none in B2, which decides the counts and the first
        // ticks.
        s63gen::WriteProductList(plan.folder, {{"KV500001.000", "20260101", 1, "", 0, "M1;B1"},
                                               {"KV500002.000", "20260101", 1, "", 0, "M1;B1"},
                                               {"KV500003.000", "20260101", 1, "", 0, "M2;B3"}});
        // Replaces the manager's whole certificate list with the one administrator the test sets
        // are made under.
        manager.certificates() = {test::TrustedCertificate(test::TestAuthorities().iho.administratorCertificate, "IHO")};
    }
};

TEST_F(Medium, TheSetsOfTheMediumAreAnalysedAndTheTicksKept)
{
    // Layout only: each set's serial file and certificates, and the products counted into them.
    ASSERT_EQ(listing.Read(plan.folder.string(), true, false), kSuccess);
    EXPECT_TRUE(listing.readOk);
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_TRUE(listing.entries[0].exchangeSet.analysed);
    EXPECT_TRUE(listing.entries[0].exchangeSet.cells.empty()) << "layout only";
    EXPECT_EQ(listing.entries[0].exchangeSet.productCount, 2);
    EXPECT_TRUE(listing.entries[0].selected);
    EXPECT_FALSE(listing.entries[1].selected) << "no product of the list lies in it";
    EXPECT_FALSE(listing.entries[2].exchangeSet.analysed) << "on the other medium";

    // The operator ticks set two and unticks set one; a full read keeps that and reads the
    // cells of the ticked set only.
    listing.entries[0].selected = false;
    listing.entries[1].selected = true;
    // The flags are the reverse of the first read: cells are read this time, and the ticks changed
    // above are carried over to the newly read entries.
    ASSERT_EQ(listing.Read(plan.folder.string(), false, true), kSuccess);
    EXPECT_FALSE(listing.entries[0].selected);
    EXPECT_TRUE(listing.entries[0].exchangeSet.cells.empty()) << "deselected: layout only";
    EXPECT_TRUE(listing.entries[1].selected);
    EXPECT_EQ(listing.entries[1].exchangeSet.cells.size(), 3u);
    EXPECT_TRUE(listing.entries[1].exchangeSet.signedByIho);

    // The other medium, whose one set cannot be used: the analysis's own code.
    plan.mediumId = "M2";
    s63gen::WriteMediaListing(plan);
    fs::create_directories(plan.folder / "B3");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the read.
    std::ofstream(plan.folder / "B3" / "SERIAL.ENC") << "too short";
    EXPECT_EQ(listing.Read(plan.folder.string(), false, true), kSerialFileInvalid) << "the last analysis's code";
    EXPECT_FALSE(listing.readOk);
}

TEST_F(Medium, AnUpdateMediumReadsTheBasesItRequires)
{
    plan.type = "UPDATE";
    plan.mediumId = "U1";
    plan.entries = {{"U1", "U1", "20240301", "Update one", "First update"},
                    {"M1", "B1", "20240101", "Base one", "Its base"}};
    // Clears out the base sets and the old listings, so that nothing of the first plan can be
    // found by the update read.
    fs::remove_all(plan.folder);
    s63gen::WriteMediaListing(plan);
    // The set's own serial file has to be changed to UPDATE as well, to agree with the medium.
    test::WriteSignedSet(plan.folder / "U1", [](s63gen::ExchangeSetPlan& s) { s.serial.type = "UPDATE"; });
    s63gen::WriteProductList(plan.folder, {{"KV500001.001", "20260101", 1, "20260301", 1, "U1;U1"}});
    ASSERT_EQ(listing.Read(plan.folder.string(), true, false), kSuccess);
    ASSERT_EQ(listing.entries.size(), 1u);
    // The base line names another set than U1, so it is held apart from the entries to import.
    EXPECT_EQ(listing.otherSetEntries.size(), 1u);
    EXPECT_FALSE(listing.requiredBases.loaded) << "no STATUS.LST: nothing required";

    // A file stream creates no folders, so this relies on INFO existing from the listings written
    // above.
    std::ofstream(plan.folder / "INFO" / "STATUS.LST") << "PMAVCS_UPD  UPDATE    20240301\nB1,PM,WEEK10-09,'Base one',20240101\n";
    ASSERT_EQ(listing.Read(plan.folder.string(), true, false), kSuccess);
    EXPECT_TRUE(listing.requiredBases.loaded);
    EXPECT_EQ(listing.requiredBases.entries.size(), 1u);
}

TEST(ProductList, HeaderAndProductLines)
{
    TempProgramFolder home;
    const std::string header = ":DATE 20240301 23:59\r\n:VERSION 2\r\n:CONTENT FULL\r\n:ENC\r\n";
    // Each call overwrites the same file. GB is the server code, which is put before the cell name
    // to form the key, as in GBGB100001.
    const auto read = [&](const std::string& text, S63_ProductListing& listing) {
        return listing.Read(home.write("INFO/PRODUCTS.TXT", text), "GB", false);
    };
    S63_ProductListing listing;
    EXPECT_EQ(read(header, listing), kSuccess) << "four lines: no products";
    EXPECT_TRUE(listing.contentFull);
    // 23:59 is minute 1439 of 1440, so the listing date lies just under one day after midnight of
    // 1 March.
    EXPECT_DOUBLE_EQ(listing.listDate, Day(2024, 3, 1) + (23 * 60 + 59) / 1440.0);
    // The faults in turn are minute 60, version 3, a blank after FULL, a section other than ENC,
    // and a header of three lines with PARTIAL content.
    for (const char* bad : {":DATE 20240301 12:60\n:VERSION 2\n:CONTENT FULL\n:ENC\n",
                            ":DATE 20240301 12:00\n:VERSION 3\n:CONTENT FULL\n:ENC\n",
                            ":DATE 20240301 12:00\n:VERSION 1\n:CONTENT FULL \n:ENC\n",
                            ":DATE 20240301 12:00\n:VERSION 1\n:CONTENT FULL\n:S57\n",
                            ":DATE 20240301 12:00\n:VERSION 1\n:CONTENT PARTIAL\n"}) {
        S63_ProductListing refused;
        EXPECT_EQ(read(bad, refused), kProductListInvalid) << bad;
    }
    EXPECT_EQ(listing.Read(home / "INFO" / "MISSING.TXT", "GB", false), kProductListInvalid);

    // The second replacement field holds two names joined by a semicolon and the third is empty,
    // so three fields become three names: one, two and none.
    s63gen::Product product{"GB100001.000", "20240101", 5, "20240201", 2, "M2;B1", {"GB200001", "GB300001;GB400001", ""}};
    const std::string line = s63gen::ProductLine(product);
    S63_ProductListing products;
    // The :ECS heading between the two product lines is neither a product nor an error.
    ASSERT_EQ(read(header + line + "\r\n:ECS\r\n" + s63gen::ProductLine({"GB500001.000"}) + "\r\n", products), kSuccess);
    ASSERT_EQ(products.products.size(), 2u);
    const S63_ProductEntry entry = products.Get("GBGB100001");
    EXPECT_EQ(entry.cellName, "GB100001");
    EXPECT_EQ(entry.edition, 5);
    EXPECT_EQ(entry.update, 2);
    EXPECT_EQ(entry.updateDateText, "20240201");
    EXPECT_EQ(entry.location, "M2;B1");
    EXPECT_EQ(entry.replacements, (std::vector<std::string>{"GB200001", "GB300001", "GB400001"}));
    EXPECT_TRUE(products.Get("GBGB500001").replacements.empty());
    S63_ProductListing folded;
    // The last argument folds all locations onto medium 1: M2;B1 is read as M1;B1, and the set id
    // stays.
    ASSERT_EQ(folded.Read(home.write("INFO/PRODUCTS.TXT", header + line + "\r\n"), "GB", true), kSuccess);
    EXPECT_EQ(folded.Get("GBGB100001").location, "M1;B1");

    // One bad line does not stop the others; the read reports it.
    S63_ProductEntry shortLine;
    EXPECT_EQ(shortLine.Parse(line.substr(0, 64), "GB", false), kProductListInvalid);
    // The regular name takes the first 12 characters of the line, so the rest is kept unchanged
    // and only the name is at fault.
    EXPECT_EQ(shortLine.Parse("GB10" + line.substr(12), "GB", false), kProductListInvalid) << "a four-character name";
    S63_ProductListing mixed;
    // The empty line between the products is the bad one; both neighbours are still stored, so a
    // failed read can leave usable products behind.
    EXPECT_EQ(read(header + line + "\r\n\r\n" + s63gen::ProductLine({"GB500001.000"}) + "\r\n", mixed), kProductListInvalid);
    EXPECT_EQ(mixed.products.size(), 2u);
    S63_ProductEntry cancelled;
    ASSERT_EQ(cancelled.Parse(s63gen::ProductLine({"GB600001.000", "20240101", -2}), "GB", false), kSuccess);
    EXPECT_FALSE(cancelled.IsValid()) << "edition -2 is read, never counted";
}

TEST(ProductList, NewUpdatedAndCancelledCellsAgainstADatabase)
{
    TempProgramFolder home;
    S63Manager manager(home.path());
    S63_MediaListing listing;
    listing.manager = &manager;
    // No Read is done here, so folder and server code are set by hand; CountUpdates finds the
    // product list through them and reads it on each call.
    listing.folder = (home / "medium").string();
    listing.dataServerCode = "GB";
    s63gen::WriteProductList(home / "medium", {
                                                  {"GB100001.000", "20240101", 5, "", 0},            // new
                                                  {"GB200001.000", "20240101", 5, "20240201", 3},    // update 3 over 2
                                                  {"GB300001.000", "20240101", 5, "", 1},            // installed update 2
                                                  {"GB400001.000", "20240101", 0, "", 0, "M1;B1", {"GB410001"}},
                                                  {"GB500001.000", "20240101", 6, "", 0},            // new edition
                                              });
    // The installed cells are keyed by plain cell name, without the server code that the product
    // list puts in front.
    std::map<std::string, S57_VerifyData> contents;
    for (const auto& [name, edition, update] :
         {std::tuple{"GB200001", 5, 2}, {"GB300001", 5, 2}, {"GB400001", 5, 0}, {"GB500001", 5, 4}}) {
        S57_VerifyData cell;
        cell.cellName = name;
        cell.edition = edition;
        cell.update = update;
        cell.issueDate = Day(2024, 1, 1);
        cell.updateDate = Day(2024, 2, 1);
        contents[name] = cell;
    }
    // Starting from -1 shows that each counter is really written; a zero could be a leftover.
    int32_t added = -1, updated = -1, cancelled = -1;
    ASSERT_TRUE(listing.CountUpdates(added, updated, cancelled, contents));
    // GB100001 is new. GB200001 goes from update 2 to 3 and GB500001 from edition 5 to 6, although
    // its update number drops from 4 to 0. GB300001 offers update 1 where 2 is installed, so it
    // counts nowhere. GB400001 is cancelled by its edition 0.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(cancelled, 1) << "installed and cancelled counts as cancelled";

    s63gen::WriteProductList(home / "medium", {{"GB200001.000", "00000000", 5, "", 0}});
    EXPECT_FALSE(listing.CountUpdates(added, updated, cancelled, contents)) << "eight zeros are no date";
    listing.manager = nullptr;
    EXPECT_FALSE(listing.CountUpdates(added, updated, cancelled, contents));
}

}  // namespace
}  // namespace korvan::chartimport
