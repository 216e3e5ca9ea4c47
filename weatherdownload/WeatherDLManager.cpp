/*
 * Holds the manager's basic state checks and error texts, and helpers for control text and
 * response files. Failures of the control pass through ControlFailed or NotReady, which leave a
 * readable message in LastError.
 */
#include "weatherdownload/WeatherDLManager.h"

#include <cstdio>
#include <system_error>

#include "platform/win/Paths.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;

std::string ComErrorText(HRESULT hr)
{
    std::string message = win::GetErrorInfo().value_or("");
    if (message.empty()) {
        message = std::string(win::SystemMessageText(hr));
        // Trailing blanks, line ends and full stops go because the code is appended. The cast
        // keeps bytes from 0x80 up from counting as negative and being trimmed.
        while (!message.empty() && (static_cast<unsigned char>(message.back()) <= ' ' || message.back() == '.'))
            message.pop_back();
    }
    if (message.empty()) message = "Unidentified error";
    char code[16];
    // The width includes the 0x prefix, so 1 prints as 0x000001.
    std::snprintf(code, sizeof code, "%#08x", static_cast<unsigned>(hr));
    return message + " (HR=" + code + ")";
}

std::string FromControlText(std::u16string_view text)
{
    if (!text.empty() && text.front() == u'\uFEFF') text.remove_prefix(1);
    return dcam::FromBStr(text);
}

void DeleteResponseXmlFiles(const std::string& folder)
{
    try {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.ends_with(".xml")) continue;
            if (name.find(".products.xml") == std::string::npos && name.find(".subscription.xml") == std::string::npos)
                continue;
            // A separate error code, so a file that cannot be removed does not end the loop.
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    } catch (...) {
    }
}

WeatherDLManager::WeatherDLManager() : ProductName("Weather download"), ProductVersion("1.0")
{
    SubRequest.Reset();
    DataResponse.Clear();
    DataRequest.Clear();
}

WeatherDLManager::~WeatherDLManager() { Close(); }

bool WeatherDLManager::Ready() { return Initialised && Control; }

HRESULT WeatherDLManager::NotReady()
{
    LastError = ComErrorText(kNotReady);
    return kNotReady;
}

// True means failure; success leaves LastError unchanged.
bool WeatherDLManager::ControlFailed(HRESULT hr)
{
    if (!win::FAILED(hr)) return false;
    LastError = ComErrorText(hr);
    return true;
}

fs::path WeatherDLManager::InWeatherFolder(std::string_view relative) const
{
    return win::ResolveNoCase(WeatherFolder, relative);
}

}  // namespace korvan::weatherdownload
