// Exercises the chart import without windows: a file's CRC-32 and the data-server table.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <filesystem>
#include <fstream>

#include "chartimport/DataServers.h"
#include "chartimport/ImportResults.h"
#include "chartimport/files/FileCrc32.h"

int ExerciseLibrary()
{
    using namespace korvan::chartimport;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("korvan-chartimport-alone-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "123456789";
    uint32_t crc = 0;
    const int32_t result = CalcFileCrc32(crc, file);
    std::filesystem::remove(file);
    if (result != kSuccess || FormatCrc32(crc) != "CBF43926") return 10;
    return FindDataServerIndex("GB") == 1 ? 0 : 11;
}
