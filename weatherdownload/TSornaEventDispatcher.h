#pragma once
// Turns a call of a dispatch events interface into one call of DispatchEvent with the
// arguments in their declared order, and hands its result back to the caller, for S_OK and the
// three dispatch errors also in the call's result variant.

#include <cstdint>
#include <span>
#include <vector>

#include "outside/dcam/DCAMControl.h"

namespace korvan::weatherdownload {

class TSornaEventDispatcher : public dcam::IDCAMControlEvents {
public:
    // `arguments` in the order of a dispatch call: the last declared argument first.
    win::HRESULT Invoke(int32_t dispid, std::span<const dcam::EventArgument> arguments,
                        dcam::EventResult* result) final
    {
        // Full copies: texts duplicated, references kept as references; position 0 holds the
        // first declared argument.
        std::vector<dcam::EventArgument> declared(arguments.rbegin(), arguments.rend());
        const win::HRESULT hr = DispatchEvent(dispid, declared);
        if (result && (hr == win::S_OK || hr == win::DISP_E_MEMBERNOTFOUND || hr == win::DISP_E_PARAMNOTFOUND ||
                       hr == win::DISP_E_TYPEMISMATCH)) {
            result->vt = dcam::VT_I4;
            result->value = hr;
        }
        return hr;
    }

    // The connection's cookie, given by the control's connection point.
    uint32_t Cookie = 0;

protected:
    virtual win::HRESULT DispatchEvent(int32_t dispid, std::span<dcam::EventArgument> arguments) = 0;
};

}  // namespace korvan::weatherdownload
