/*
 * Reads the data centre's host and mail address from the platform settings and builds the web
 * service address from the host.
 */
#include "outside/dcam/DataCentre.h"

#include "platform/win/PlatformIni.h"

namespace korvan::dcam {

std::string DataCentre::WebServiceUrl() const { return "http://" + host + kWebServicePath; }

DataCentre MachineDataCentre()
{
    const win::PlatformSettings settings = win::LoadPlatformSettings();
    DataCentre centre;
    centre.host = settings.Outside("dcam_host", "localhost");
    if (centre.host.empty()) centre.host = "localhost";
    // "centre.example:8080" gives "centre.example"; a host without a port stays whole.
    const std::string domain = centre.host.substr(0, centre.host.find(':'));
    centre.mail = settings.Outside("dcam_mail", "weather@" + domain);
    return centre;
}

}  // namespace korvan::dcam
