#pragma once
// How the engine's database administration codes become set-up results.

#include <cstdint>

#include "platform/win/Com.h"

namespace korvan::chartloading {

int32_t InstallResultOf(win::HRESULT code);          // install and update
int32_t RemoveResultOf(win::HRESULT code);
int32_t DefaultResultOf(win::HRESULT code);          // making a database the current one
int32_t SignatureResultOf(win::HRESULT code, bool valid);

}  // namespace korvan::chartloading
