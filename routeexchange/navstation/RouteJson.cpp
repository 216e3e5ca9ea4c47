/*
 * Parses the link's JSON texts with jsoncpp under fixed reader settings and turns both a reported
 * error and a thrown one into the same false.
 */
#include "routeexchange/navstation/RouteJson.h"

#include <json/reader.h>

#include <memory>
#include <string>

namespace korvan::routeexchange {

bool ParseRouteJson(std::string_view text, Json::Value& document)
{
    document = Json::Value();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxJsonDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &document, &errors)) return true;
    } catch (const Json::Exception&) {
        // Nested beyond the limit: the reader stops by throwing.
    }
    // A failed parse can leave a partly built document, so it is emptied again.
    document = Json::Value();
    return false;
}

}  // namespace korvan::routeexchange
