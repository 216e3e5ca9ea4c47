#pragma once
// Reading a document of the tide prediction server: the text into a string context, the root
// parser of the document expected; none with the parser's error text (the first error with
// the text around it) in `reason`.

#include <memory>
#include <string>

#include "tides/xml/TotalTideXMLAcceptor.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::tides {

template <typename Root>
std::unique_ptr<Root> ParseTideDocument(const std::string& text,
                                        std::unique_ptr<Root> (TotalTideXML::TotalTideXMLAcceptor_::*parser)(xmlb::xmlBContext&),
                                        std::string& reason)
{
    xmlb::xmlBStringContext context;
    context.Append(text);
    std::unique_ptr<Root> root = (TotalTideXML::TotalTideXMLAcceptor().*parser)(context);
    if (!root) reason = context.ErrorText();
    return root;
}

}  // namespace korvan::tides
