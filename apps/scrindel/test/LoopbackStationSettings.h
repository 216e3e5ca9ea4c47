#pragma once
// The settings files of a screen sender in `folder` (its KORVAN_HOME), as a station has them,
// with the recorder on the loopback adapter: charts-in-use and screenshot transfers go to
// multicast port 60027 from 127.0.0.1, screenshots every ten minutes.

#include <filesystem>
#include <fstream>

namespace korvan::scrindel::test {

inline void WriteLoopbackStationSettings(const std::filesystem::path& folder)
{
    std::ofstream(folder / "Network.ini", std::ios::binary)
        << "[Network]\r\nsystem_function_id=EI0001\r\niec_ip=127.0.0.1\r\nkorvan_ip=127.0.0.2\r\n";
    std::ofstream(folder / "Scrindel.ini", std::ios::binary)
        << "[Scrindel]\r\nprotocol_version=1\r\nmulticast_port=60027\r\nlocal_ip=127.0.0.1\r\n"
           "system_function_id=EI0001\r\ndestination_sfi=VR0001\r\nimage_device=1\r\nimage_channel=1\r\n"
           "screenshot_interval_sec=600\r\nblock_interval_ms=2\r\nmax_log_lines=1000\r\n"
           "log_trunc_time=03:33\r\nimage_class=ECDIS\r\nimage_identifier=1\r\nlocation=Bridge\r\n"
           "furuno_vdr_mode=0\r\n";
}

}  // namespace korvan::scrindel::test
