#pragma once
// The download control's failure codes and how a failure is reported: the code is returned and
// its text left as the thread's error info.

#include <string>

#include "platform/win/Com.h"

namespace korvan::dcam {

using win::HRESULT;

// Internet transfer failures, with the numbers of the Windows internet library.
inline constexpr HRESULT INET_E_CANNOT_CONNECT = win::MakeHResult(0x800C0004);
inline constexpr HRESULT INET_E_DOWNLOAD_FAILURE = win::MakeHResult(0x800C0008);
inline constexpr HRESULT INET_E_CONNECTION_TIMEOUT = win::MakeHResult(0x800C000B);
inline constexpr HRESULT INET_E_REDIRECT_FAILED = win::MakeHResult(0x800C0014);
// A file that is not what it must be (HRESULT of ERROR_BAD_FORMAT), one that is missing
// (ERROR_FILE_NOT_FOUND), one that cannot be written (ERROR_WRITE_FAULT).
inline constexpr HRESULT DCAM_E_BAD_FORMAT = win::MakeHResult(0x8007000B);
inline constexpr HRESULT DCAM_E_FILE_NOT_FOUND = win::MakeHResult(0x80070002);
inline constexpr HRESULT DCAM_E_WRITE_FAULT = win::MakeHResult(0x8007001D);

// Sets the error info and returns `hr`.
inline HRESULT Fail(HRESULT hr, std::string text)
{
    win::SetErrorInfo(std::move(text));
    return hr;
}

}  // namespace korvan::dcam
