#pragma once
// The class name of a caught exception ("std::runtime_error"), for the error texts that name
// the class of what went wrong rather than its message; and its message as one line.

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace korvan::win {

inline std::string ExceptionClassName(const std::exception& e) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}

// The exception's message with each CR LF replaced by ", ", as the error texts show it.
inline std::string ExceptionText(const std::exception& e) {
    std::string text = e.what();
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        text.replace(at, 2, ", ");
    return text;
}

}  // namespace korvan::win
