#pragma once
// The network settings the main program reads at start-up from "Network.ini": its
// IEC 61162-450 system function ID, the 450 addresses and the chart program's address, and
// whether route transfer is on.

#include <string>
#include <string_view>

namespace korvan::core {

struct Net_cfg_typ {
    std::string systemFunctionId;  // starts with two letters and four digits, or empty
    std::string iecIp;
    std::string backupIecIp;
    std::string chartProgramIp;
};

extern Net_cfg_typ NetCfg;
extern bool RtzTransferEnabled;

// Starts with two capital letters and four digits (a system function ID of the 450 network);
// only those six characters are tested, and the 450 link uses only them.
bool IsValidSystemFunctionId(std::string_view id);

// Reads "Network.ini" of the program folder (a missing file reads as all defaults). Without a
// valid system function ID all four texts end empty; with one, the main window's own-address
// text becomes the chart program's address when that is set.
void ReadNetworkSettings();

}  // namespace korvan::core
