// rtzpeer: another chart station for the route transfer (see PeerStation.h).
//   rtzpeer [--sfi PE0001] [--peer EI0001] [--version 0|1|2] [--interface 127.0.0.1]
//           [--file-port 60021] [--report-port 60004] [--device 1] [--channel 1]
//           [--folder DIR] [--hbt-interval SECONDS] [--hbt A|V]
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "tools/rtzpeer/PeerStation.h"

// Returns 2 for an unknown option, 1 when the station throws, and otherwise the result of Run.
int main(int argc, char** argv) {
    korvan::rtzpeer::PeerOptions o;
    // Options are read as pairs of name and value, so a last word without a value is not looked
    // at. When an option is given twice, the later value holds.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--sfi") o.ownSfi = value;
        else if (key == "--peer") o.peerSfi = value;
        else if (key == "--version") o.protocolVersion = std::atoi(value.c_str());
        else if (key == "--interface") o.interfaceAddress = value;
        else if (key == "--file-port") o.filePort = std::atoi(value.c_str());
        else if (key == "--report-port") o.reportPort = std::atoi(value.c_str());
        else if (key == "--device") o.device = std::atoi(value.c_str());
        else if (key == "--channel") o.channel = std::atoi(value.c_str());
        else if (key == "--folder") o.folder = value;
        else if (key == "--hbt-interval") o.heartbeatSeconds = std::atoi(value.c_str());
        else if (key == "--hbt") o.heartbeatStatus = value.empty() ? 'A' : value[0];
        else {
            std::cerr << "rtzpeer: unknown option " << key << "\n";
            return 2;
        }
    }
    // The constructor belongs inside the try, since it opens the sockets: a bad interface address,
    // a port that can't be bound or a group that can't be joined ends here with a message, before
    // READY is printed.
    try {
        korvan::rtzpeer::PeerStation station(o);
        return station.Run();
    } catch (const std::exception& e) {
        std::cerr << "rtzpeer: " << e.what() << "\n";
        return 1;
    }
}
