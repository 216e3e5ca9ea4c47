#pragma once
// Weather documents between their text and the element tree of the weather binding.

#include <memory>
#include <string>
#include <string_view>

#include "xmlbinding/weather/WeatherxmlAcceptor.h"
#include "xmlbinding/xmlBBase.h"

namespace korvan::weatherdownload {

// Parses the text (up to its first NUL character) with one of the acceptor's root parsers;
// none when it is not such a document.
template <class Root>
std::unique_ptr<Root> ParseWeatherText(std::string_view text,
                                       std::unique_ptr<Root> (xmlb::weather::WeatherxmlAcceptor_::*parse)(xmlb::xmlBContext&))
{
    xmlb::xmlBStringContext context;
    context.SetPos(0);
    context.Append(text.substr(0, text.find('\0')));
    return (xmlb::weather::WeatherxmlAcceptor().*parse)(context);
}

// The element printed with its prolog, without line breaks of its own.
std::string PrintWeatherDocument(const xmlb::xmlBBase& root);

// Every occurrence of `from` replaced by `to`, left to right, exact case.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Each tag on a line of its own: every ">" followed by CR LF.
inline std::string OneTagALine(std::string_view text) { return ReplaceAll(text, ">", ">\r\n"); }

// The XML declaration the weather documents begin with.
inline constexpr std::string_view kWeatherXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)";

}  // namespace korvan::weatherdownload
