#pragma once
// Parsing and printing weather documents in tests.

#include <memory>
#include <string>
#include <string_view>

#include "xmlbinding/weather/WeatherxmlAcceptor.h"
#include "xmlbinding/xmlBBase.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::xmlb::weather::test {

struct Ctx : xmlBStringContext {
    explicit Ctx(std::string_view text) { Append(text); }
};

inline std::string Printed(const xmlBBase& element)
{
    xmlBStringBuffer buffer;
    element.Print(buffer);
    return buffer.TakeText();
}

// True when the first error text begins with `message`.
inline bool Begins(const std::string& errorText, std::string_view message)
{
    return errorText.rfind(message, 0) == 0;
}

// Parses `text` with the root parser `parse` and returns the root (none after an error);
// `error` receives the first error text (message and context).
template <class Root>
std::unique_ptr<Root> Parse(std::string_view text,
                            std::unique_ptr<Root> (WeatherxmlAcceptor_::*parse)(xmlBContext&),
                            std::string* error = nullptr)
{
    Ctx context(text);
    auto root = (WeatherxmlAcceptor().*parse)(context);
    if (error) *error = context.ErrorText();
    return root;
}

}  // namespace korvan::xmlb::weather::test
