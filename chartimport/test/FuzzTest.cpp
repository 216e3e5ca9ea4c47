// Every reader of chart media fed truncated, changed and random versions of good files: each
// returns one of its own codes, and (built with the sanitizers) reads nothing past its data.
// By default each reader gets the same 400 inputs of a fixed seed; KORVAN_FUZZ_SECONDS runs each
// reader for that many seconds instead (minutes by hand under the sanitizers), KORVAN_FUZZ_SEED
// sets another seed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "chartimport/ImportResults.h"
#include "chartimport/bases/S63BaseListing.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/keys/S63Signature.h"
#include "chartimport/listings/S63MediaListing.h"
#include "chartimport/listings/S63ProductListing.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/test/MediaFixture.h"
#include "tools/s63gen/MediaListing.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Writes a damaged copy of a good file, has a reader read it, and requires the answer to be one of
// the codes listed for that reader. Mutate makes the damage from a seeded generator, and the table
// of Reader entries pairs each format with its good file, its codes and a call. All inputs pass
// through one file on disk, overwritten before each read. This constant bounds the loop unless a
// time per reader is set.
constexpr int kRunsPerReader = 400;

// Seconds per reader, or 0 for the fixed number of runs.
double SecondsPerReader()
{
    // Text that is no number is read by atof as 0, which selects the fixed number of runs, just as
    // an unset variable does.
    const char* text = std::getenv("KORVAN_FUZZ_SECONDS");
    return text != nullptr ? std::atof(text) : 0.0;
}

unsigned Seed()
{
    // The default is a constant and not the clock, so that a run without the variable starts from
    // the same generator state each time.
    const char* text = std::getenv("KORVAN_FUZZ_SEED");
    return text != nullptr ? unsigned(std::strtoul(text, nullptr, 10)) : 8211u;
}

// A changed copy of `good`: cut short, bytes changed, inserted or removed, or wholly random.
std::string Mutate(const std::string& good, std::mt19937& random)
{
    std::string bytes = good;
    // Gives a position from 0 to size - 1, and 0 for size 0, where the remainder would be a
    // division by zero.
    const auto at = [&](size_t size) { return size == 0 ? 0 : size_t(random() % size); };
    switch (random() % 6) {
    // The added 1 lets the new length be anything from 0 to the full length: a file of 10 bytes
    // keeps 0 to 10 of them, so now and then it stays whole.
    case 0: bytes.resize(at(bytes.size() + 1)); break;
    case 1:
        // Overwrites 1 to 8 bytes with arbitrary values. The length stays the same, so lengths and
        // offsets stored elsewhere in the file still fit.
        for (int n = 1 + int(random() % 8); n > 0 && !bytes.empty(); --n) bytes[at(bytes.size())] = char(random());
        break;
    case 2:
        // Puts in digits, separators and line ends, characters that the formats themselves use.
        // Such input often still looks well formed and so gets further into a parser than
        // arbitrary bytes do.
        for (int n = 1 + int(random() % 4); n > 0 && !bytes.empty(); --n)
            bytes[at(bytes.size())] = "0123456789 ,;'\x1e\x1f\r\n.-"[random() % 18];
        break;
    // Inserts a run of 1 to 64 equal bytes, at the end too, which shifts everything behind it.
    case 3: bytes.insert(at(bytes.size() + 1), std::string(1 + random() % 64, char(random()))); break;
    case 4:
        if (!bytes.empty()) {
            const size_t from = at(bytes.size());
            // A count reaching past the end is cut by erase itself, so the last bytes need no
            // special case.
            bytes.erase(from, 1 + random() % 64);
        }
        break;
    // Keeps nothing of the good file: 0 to 511 random bytes, so an empty file is among the inputs.
    default: bytes.assign(random() % 512, '\0');
        for (char& c : bytes) c = char(random());
    }
    return bytes;
}

// One row of the table: the call gets a path, because the readers open the file themselves. Calls
// may hold references to locals of the test and are valid just as long as it runs.
struct Reader {
    const char* name;
    std::string good;                          // a file the reader takes
    std::set<int32_t> codes;                   // what it may answer
    std::function<int32_t(const fs::path&)> read;
};

TEST(Fuzz, EveryReaderAnswersWithItsOwnCodes)
{
    korvan::test::TempProgramFolder home;
    S63Manager manager(home.path());
    const test::Authorities& a = test::TestAuthorities();
    const std::vector<s63gen::WrittenCell> cells = test::WriteSignedSet(home / "set");
    // Some calls below enter a reader directly, so the members it works with, such as this root
    // with its closing slash, are set by hand first.
    const std::string catalogRoot = (home / "set" / "ENC_ROOT").string() + "/";
    const S63_PublicKey iho = test::TrustedCertificate(a.iho.administratorCertificate, "IHO");
    s63gen::MediumPlan medium;
    medium.entries = {{"M1", "B1", "20240301", "Set one", "First"}, {"M1", "B2", "20240302", "Set two", "Second"}};

    std::vector<Reader> readers = {
        {"CATALOG.031", korvan::test::readFile(home / "set" / "ENC_ROOT" / "CATALOG.031"),
         {kSuccess, kCatalogInvalid, kUnsupportedS63Version, kExceptionOccurred},
         [&](const fs::path& file) {
             // A new object for each call, so nothing left by one damaged input can affect the
             // next.
             S63_CD set;
             set.manager = &manager;
             set.catalogRoot = catalogRoot;
             return set.ReadCatalog(file.string());
         }},
        {"cell header", korvan::test::readFile(test::TestCells()[0]), {kSuccess, kCatalogInvalid, kExceptionOccurred},
         [](const fs::path& file) {
             S63_CD set;
             S57_VerifyData header;
             std::vector<std::string> names;
             return set.ReadCellHeader(file.string(), &header, &names);
         }},
        {"SERIAL.ENC", korvan::test::readFile(home / "set" / "SERIAL.ENC"),
         {kSuccess, kSerialFileInvalid, kUnsupportedS63Version, kExceptionOccurred},
         [](const fs::path& file) { return S63_CD{}.ReadSerialFile(file.string()); }},
        {"MEDIA.TXT", s63gen::MediaListingText(medium), {kSuccess, kNoValidChartData, kExceptionOccurred},
         [&](const fs::path& file) {
             S63_MediaListing listing;
             listing.manager = &manager;
             return listing.ReadMediaFile(file.string());
         }},
        {"PRODUCTS.TXT",
         ":DATE 20240301 12:00\r\n:VERSION 2\r\n:CONTENT FULL\r\n:ENC\r\n" +
             s63gen::ProductLine({"GB100001.000", "20240101", 5, "20240201", 2, "M1;B1", {"GB200001;GB300001"}}) + "\r\n",
         {kSuccess, kProductListInvalid, kExceptionOccurred},
         [](const fs::path& file) { return S63_ProductListing{}.Read(file, "GB", true); }},
        {"STATUS.LST", "GBWEEK12-09 UPDATE    20240301\nB1,GB,WEEK10_09,'Base media 1',20240101\nM2,GB,MEDIA-01,Plain,20240102\n",
         {kSuccess, kStatusListInvalid, kExceptionOccurred},
         [](const fs::path& file) { return S63_BaseListing{}.ReadStatusList(file); }},
        {"bases.dat", "XY,SETNAME-1,20140306,M,1\r\nXY,OTHER-22,20140307,B,2\r\n",
         {kSuccess, kInvalidArgument, kInstalledBasesError, kExceptionOccurred},
         [](const fs::path& file) { return S63_BaseListing{}.Load(file); }},
        {"key file", s63gen::KeyText(a.iho.administrator), {kSuccess, kUnspecifiedError, kExceptionOccurred},
         [](const fs::path& file) { return S63_PublicKey{}.LoadKeyFile(file, 0); }},
        {"certificate", korvan::test::readFile(a.iho.dataServerCertificate),
         {kSuccess, kCertificateFormatIncorrect, kCertificateExpired, kExceptionOccurred},
         [](const fs::path& file) { return S63_PublicKey{}.LoadCertificate(file); }},
        {"signature file", korvan::test::readFile(cells.front().signaturePath),
         {kSuccess, kSaCertificateInvalid, kSignatureFormatIncorrect, kSignatureInvalid, kExceptionOccurred},
         [&](const fs::path& file) {
             // Only the signature file is damaged. The cell it belongs to and the certificate
             // checked against stay good, so the answer depends on the signature file alone.
             S63_Cell cell;
             cell.fileName = cells.front().fileName;
             cell.filePath = cells.front().cellPath.string();
             cell.signaturePath = file.string();
             cell.edition = 1;
             cell.update = 0;
             return cell.VerifySignature(&iho);
         }},
    };

    // One generator serves all readers in turn, so adding, removing or moving a row changes the
    // inputs of the rows after it.
    std::mt19937 random(Seed());
    const fs::path file = home / "fuzzed";
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << reader.good;
        }
        // The undamaged file must succeed first. Otherwise a reader refusing everything, perhaps
        // through a wrong setup, would pass all runs without its parser being tried.
        ASSERT_EQ(reader.read(file), kSuccess) << "the good file";
        int runs = 0;
        const double seconds = SecondsPerReader();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The clock is looked at between reads, so a reader that hangs is not stopped here.
        while (seconds > 0 ? std::chrono::steady_clock::now() < end : runs < kRunsPerReader) {
            const std::string bytes = Mutate(reader.good, random);
            {
                // The stream is a temporary that is closed at the end of the statement, so the
                // bytes are on file before the reader opens it.
                std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            }
            const int32_t result = reader.read(file);
            // Success is in every list, since a change may leave the file valid. The exception
            // code is too, but an exception that escapes the reader fails the test. The message
            // prints the input, so that a failure can be repeated.
            ASSERT_TRUE(reader.codes.contains(result)) << result << " for " << testing::PrintToString(bytes);
            ++runs;
        }
        RecordProperty(reader.name, runs);
    }
}

}  // namespace
}  // namespace korvan::chartimport
