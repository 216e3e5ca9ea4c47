#pragma once
// The control's configuration: what it takes from its configuration document ("Saved_Configuration",
// fields identified by their ID in groups), and the default documents of the two schema
// generations of the chart engine (below 405 and from 405 on).

#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

#include "outside/dcam/DataCentre.h"

namespace korvan::dcam {

// Transports, the values of the field "ProtocolType".
enum class Transport : int32_t {
    WebService = 1,     // the data centre's web service over HTTP
    SharedFolders = 3,  // request files into SendPath, reply files out of ReceivePath
    RequestFiles = 5,   // request files the operator sends on, replies imported by hand
};

enum class ProxyType : int32_t { Auto = 0, Direct = 1, Manual = 3 };

struct DcamConfiguration {
    int32_t protocolType = static_cast<int32_t>(Transport::WebService);
    std::string webServiceUrl;          // "HttpHost"; empty: the machine's data centre
    int32_t timeoutSeconds = 30;        // "HttpTimeout" (generation 1: "Timeout")
    int32_t checkIntervalSeconds = 20;  // "HttpCheckReplyInterval"
    ProxyType proxyType = ProxyType::Auto;
    std::string proxyServer;
    int32_t proxyPort = 3128;
    bool proxyLogin = false;  // "HTTPProxyAuthType" 1
    std::string proxyUser;
    std::string proxyPassword;
    std::string sendPath;     // empty: the send folder the program names
    std::string receivePath;  // empty: the received folder the program names
};

// Reads a configuration document (entities decoded). Fields the control does not use,
// and values that are not numbers where numbers belong, are passed over. False with `error`
// when the text is not a configuration document.
bool ReadDcamConfiguration(const QString& document, DcamConfiguration& out, std::string& error);

// The default configuration document of the generation the chart engine of version
// `engineVersion` uses (major * 100 + minor), with the data centre's addresses.
std::string DefaultConfigurationDocument(int32_t engineVersion, const DataCentre& centre);

}  // namespace korvan::dcam
