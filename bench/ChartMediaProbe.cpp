// The chart media analysis as a program of its own, so that the benchmark times it as a whole
// process beside the command-line tools it is compared with:
//   chartmedia_probe crc <file>                  prints the file's CRC-32 text
//   chartmedia_probe read <folder> <IHO.CRT>     analyses the exchange set, the certificate trusted
// and then prints "max_rss_kb <n>", its peak memory.
#include <cstdio>
#include <fstream>
#include <string>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/media/S63CD.h"

using namespace korvan::chartimport;

namespace {

void PrintPeakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) std::printf("max_rss_kb %ld\n", std::stol(line.substr(6)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "crc") {
        uint32_t crc = 0;
        if (CalcFileCrc32(crc, argv[2]) != kSuccess) return 1;
        std::printf("%s  %s\n", FormatCrc32(crc).c_str(), argv[2]);
        PrintPeakMemory();
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "read") {
        S63Manager manager("/nonexistent");
        S63_PublicKey iho;
        if (iho.LoadCertificate(argv[3]) != kSuccess) return 1;
        iho.Name = "IHO";
        iho.Valid = iho.Trusted = true;
        manager.certificates() = {iho};
        S63_CD set;
        set.manager = &manager;
        const int32_t result = set.Read(argv[2], false, false, false);
        std::printf("%d %zu cells, %s\n", result, set.cells.size(), set.GetConfidenceText().c_str());
        PrintPeakMemory();
        return result == kSuccess ? 0 : 1;
    }
    std::fprintf(stderr, "usage: chartmedia_probe crc <file> | read <folder> <IHO.CRT>\n");
    return 2;
}
