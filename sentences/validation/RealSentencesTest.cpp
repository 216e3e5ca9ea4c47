// Real sentences recorded from ships' equipment and AIS receivers, through the sentence check.

#include "sentences/validation/SentenceTables.h"
#include "sentences/validation/test/ValidationTestSupport.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvan::sentences {
namespace {

// The sentence lines of a log: those that begin with '$' or '!', without line ends.
std::vector<std::string> SentenceLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (!line.empty() && (line[0] == '$' || line[0] == '!')) lines.push_back(line);
    }
    return lines;
}

std::string FieldOf(const std::string& line, int n)
{
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = line.find(',', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return line.substr(start, line.find(',', start) - start);
}

TEST(RealSentences, AisReportsAreAcceptedWithTheirHeaders)
{
    KORVAN_SHARED_DATA_OR_SKIP(raw, "nmea-ais/gpsd/ais-raw-messages.log");
    KORVAN_SHARED_DATA_OR_SKIP(sample, "nmea-ais/gpsd/sample.aivdm");
    int checked = 0;
    for (const auto& file : {raw, sample}) {
        for (const std::string& line : SentenceLines(file)) {
            // the sample file also carries deliberately escaped line ends, receiver data after
            // the checksum, overlong sentences and receivers that name the channels 1 and 2
            const std::string channel = FieldOf(line, 4);
            if (line.find('\\') != std::string::npos || line.size() > 80) continue;
            if (line[line.size() - 3] != '*') continue;
            SCOPED_TRACE(line);
            const auto c = test::CheckLine(line);
            if (channel != "A" && channel != "B" && !channel.empty()) {
                EXPECT_FALSE(c.accepted);
                EXPECT_EQ(c.errors.nmeaSyntaxErrors, 1);
                continue;
            }
            ASSERT_TRUE(c.accepted);
            EXPECT_EQ(c.work, line);
            EXPECT_EQ(c.identity.formatterCode, FormatterCodeOf(c.identity.formatter));
            EXPECT_EQ(c.identity.totalSentences, std::stoi(FieldOf(line, 1)));
            EXPECT_EQ(c.identity.sentenceNumber, std::stoi(FieldOf(line, 2)));
            const std::string sequence = FieldOf(line, 3);
            EXPECT_EQ(c.identity.sequenceId, sequence.empty() ? -1 : std::stoi(sequence));
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

TEST(RealSentences, SensorLogsPassTheirFieldChecks)
{
    KORVAN_SHARED_DATA_OR_SKIP(zeus, "nmea-ais/gpsd/bundg_zeus_9.log");
    KORVAN_SHARED_DATA_OR_SKIP(hemi, "nmea-ais/gpsd/hemi.log");
    KORVAN_SHARED_DATA_OR_SKIP(sounder, "nmea-ais/gpsd/sounder.log");
    KORVAN_SHARED_DATA_OR_SKIP(saab, "nmea-ais/gpsd/saab-r4.log");

    // Formatters whose recorded sentences keep the current field layout.
    const std::set<std::string> conforming = {"AAM", "APB", "BOD", "DBT", "DPT", "GGA", "GLL",
                                              "HDG", "HDT", "MTW", "MWD", "MWV", "RMB", "ROT",
                                              "VHW", "VLW", "VTG", "XTE", "ZDA", "VDO"};
    std::map<std::string, int> accepted;
    for (const auto& file : {zeus, hemi, sounder, saab}) {
        for (const std::string& line : SentenceLines(file)) {
            SCOPED_TRACE(line);
            const auto c = test::CheckLine(line);
            EXPECT_EQ(c.errors.nmeaChecksumErrors, 0);
            EXPECT_EQ(c.work, line);
            const std::string formatter = c.identity.formatter;
            if (c.accepted) ++accepted[formatter];
            if (formatter == "RMC") {
                // recorded before the navigational status field existed: refused
                EXPECT_FALSE(c.accepted);
                EXPECT_EQ(c.errors.nmeaSyntaxErrors, 1);
            }
            if (conforming.count(formatter) != 0 && c.identity.talkerCode != 0) {
                // the Saab recorder's GGA leaves out a field; every other one conforms
                if (formatter == "GGA" && file == saab) continue;
                EXPECT_TRUE(c.accepted);
            }
        }
    }
    EXPECT_GE(accepted["HDG"], 1457);
    EXPECT_GE(accepted["GGA"], 353);
    EXPECT_GE(accepted["ZDA"], 274);
    EXPECT_GE(accepted["PFEC"], 12);  // proprietary: no field check
}

}  // namespace
}  // namespace korvan::sentences
