#pragma once
// The store's public calls run their body through guarded(): any failure inside is logged
// once, with where it happened, and answered with E_FAIL.

#include <exception>

#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace ce::store {

template <class Body>
korvan::win::HRESULT guarded(const char* where, Body&& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        korvan::win::LogError(where, e.what());
        return korvan::win::E_FAIL;
    }
}

}  // namespace ce::store
