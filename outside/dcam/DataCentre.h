#pragma once
// Where this installation's data centre is: Platform.ini names it, so that nothing leaves the
// machine unless the installer names a data centre.
//
//   [Outside] dcam_host = host[:port] of the data centre's web service   (default localhost)
//             dcam_mail = the data centre's mail address                 (default weather@<host>)

#include <string>

namespace korvan::dcam {

// Path of the data centre's web service on its host.
inline constexpr const char* kWebServicePath = "/datacenterx/DataCenter.asmx";

struct DataCentre {
    std::string host;  // "localhost", "centre.example:8080"
    std::string mail;

    // "http://" host kWebServicePath.
    std::string WebServiceUrl() const;
};

// The data centre Platform.ini of the program folder names.
DataCentre MachineDataCentre();

}  // namespace korvan::dcam
