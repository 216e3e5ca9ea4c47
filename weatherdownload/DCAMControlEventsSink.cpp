// The download control's events: where to save a request file, the send and received folders,
// and the notice that a request file was saved.

#include <system_error>

#include "platform/win/Paths.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using dcam::DcamEvent;
using win::DISP_E_MEMBERNOTFOUND;
using win::DISP_E_PARAMNOTFOUND;
using win::DISP_E_TYPEMISMATCH;
using win::S_OK;

namespace {

constexpr uint16_t kTextByReference = dcam::VT_BSTR | dcam::VT_BYREF;
using BStrHandler = HRESULT (WeatherDLManager::*)(dcam::BStr*);

size_t ArgumentsOf(int32_t dispid)
{
    switch (static_cast<DcamEvent>(dispid)) {
    case DcamEvent::RequestFileName:
    case DcamEvent::SendFolder:
    case DcamEvent::ReceivedFolder: return 1;
    case DcamEvent::RequestFileSaved: return 2;
    case DcamEvent::ResponseArrived: break;
    }
    return 0;
}

std::string WithSeparator(std::string folder)
{
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder;
}

}  // namespace

HRESULT WeatherDLManager::DCAMControlEventsSink::DispatchEvent(int32_t dispid, std::span<dcam::EventArgument> arguments)
{
    if (!Manager) return S_OK;
    const auto event = static_cast<DcamEvent>(dispid);
    if (event != DcamEvent::ResponseArrived && arguments.size() < std::max<size_t>(ArgumentsOf(dispid), 1))
        return DISP_E_PARAMNOTFOUND;
    switch (event) {
    case DcamEvent::ResponseArrived: return S_OK;
    case DcamEvent::RequestFileName:
    case DcamEvent::SendFolder:
    case DcamEvent::ReceivedFolder: {
        if (arguments[0].vt != kTextByReference) return DISP_E_TYPEMISMATCH;
        BStrHandler handler = event == DcamEvent::RequestFileName ? &WeatherDLManager::OnRequestFileName
                              : event == DcamEvent::SendFolder    ? &WeatherDLManager::OnSendFolder
                                                                  : &WeatherDLManager::OnReceivedFolder;
        return (Manager->*handler)(arguments[0].reference);
    }
    case DcamEvent::RequestFileSaved:
        if (arguments[0].vt != dcam::VT_BSTR || arguments[1].vt != dcam::VT_BSTR) return DISP_E_TYPEMISMATCH;
        return Manager->OnRequestFileSaved(arguments[0].value, arguments[1].value);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT WeatherDLManager::OnRequestFileName(dcam::BStr* variable)
{
    if (!variable) return win::E_INVALIDARG;
    std::string fileName = LastPathComponent(dcam::FromBStr(*variable));
    if (fileName.empty()) fileName = "Request.xml";
    std::string folder;
    WeatherWindowForDownload* window = needs_.window;
    std::error_code ec;
    if (window && window->WeatherWindowExists()) {
        const std::string chosen = window->RequestFolder();
        if (!chosen.empty() && fs::is_directory(chosen, ec)) folder = WithSeparator(chosen);
    }
    if (folder.empty()) folder = WithSeparator(win::ProgramFolder().string());
    *variable = dcam::ToBStr(folder + fileName);
    return S_OK;
}

HRESULT WeatherDLManager::OnSendFolder(dcam::BStr* variable)
{
    if (!variable) return win::E_INVALIDARG;
    *variable = dcam::ToBStr(WeatherFolder + "/Send");
    return S_OK;
}

HRESULT WeatherDLManager::OnReceivedFolder(dcam::BStr* variable)
{
    if (!variable) return win::E_INVALIDARG;
    *variable = dcam::ToBStr(WeatherFolder + "/Received");
    return S_OK;
}

HRESULT WeatherDLManager::OnRequestFileSaved(const dcam::BStr& path, const dcam::BStr&)
{
    try {
        WeatherWindowForDownload* window = needs_.window;
        if (!window || !window->WeatherWindowExists()) return S_OK;
        const std::string saved = dcam::FromBStr(path);
        if (!saved.empty()) {
            const fs::path folder = fs::path(saved).parent_path();
            const std::string text = folder.string();
            window->SetRequestFile(folder == folder.root_path() ? text : WithSeparator(text), LastPathComponent(saved));
        }
        if (window->RequestNoticeHidden()) {
            window->ShowRequestNotice("Request file '" + window->RequestFileName() + "' was saved to '" +
                                      window->RequestFolder() + "'.");
        }
    } catch (...) {
    }
    return S_OK;
}

}  // namespace korvan::weatherdownload
