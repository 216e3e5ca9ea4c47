#pragma once
// Verdalix's settings: one object filled from Verdalix.ini in the program folder at start-up
// and after every restart, and written back by the configuration window. The five sentence
// check switches live with the sentence manager and are read and written through it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "apps/translators/verdalix/Nmeamanager.h"

namespace korvan::verdalix {

inline constexpr int kFirstOutputPort = 14001;

class config_manager {
public:
    config_manager(std::filesystem::path iniFile, nmea_manager& manager);

    std::string input_ip = "0.0.0.0";
    std::string output_ip = "0.0.0.0";
    std::array<int32_t, kOutputs> output_port{kFirstOutputPort, kFirstOutputPort + 1};
    int32_t max_log_lines = 1024;
    bool locked = false;
    std::array<int32_t, 2> input_port{10021, 10021};
    std::array<std::string, 2> input_src_ip{"172.31.24.10", "172.31.24.11"};
    std::array<std::string, 2> input_dest_ip{"172.31.24.1", "172.31.24.1"};
    bool use_vdr_distro = false;
    std::string vdr_distro_ip = "0.0.0.0";
    int32_t vdr_distro_port = 2222;

    bool load_config();
    bool save_config();
    std::string get_error();
    const std::filesystem::path& FileName() const { return File; }
    nmea_manager& Checks() { return Manager; }

private:
    std::filesystem::path File;
    nmea_manager& Manager;
    std::string LastError;
};

}  // namespace korvan::verdalix
