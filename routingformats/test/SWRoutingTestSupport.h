#pragma once
// Reading and printing routing documents in tests.

#include <memory>
#include <string>
#include <string_view>

#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingElement.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::routingformats::SWRouting::test {

struct Ctx : xmlb::xmlBStringContext {
    explicit Ctx(std::string_view text) { Append(text); }
};

inline std::string Printed(const xmlb::xmlBBase& element)
{
    xmlb::xmlBStringBuffer buffer;
    element.Print(buffer);
    return buffer.TakeText();
}

// The document read with AcceptAnyDocument; `error` receives the first error text.
inline std::unique_ptr<SWRoutingElement> ReadAny(std::string_view text, std::string* error = nullptr)
{
    Ctx context(text);
    std::unique_ptr<SWRoutingElement> root(SWRoutingAcceptor().AcceptAnyDocument(context));
    if (error) *error = context.ErrorText();
    return root;
}

// The message of the first error (the text before the excerpt of the document).
inline std::string FirstError(std::string_view text)
{
    std::string error;
    const auto root = ReadAny(text, &error);
    return root ? std::string("(read)") : error;
}

}  // namespace korvan::routingformats::SWRouting::test
