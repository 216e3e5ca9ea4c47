#pragma once
// The stand-in data centre's replies: a zip of "Response.xml" (the request's status) and, once
// the request is complete, the delivered files:
//   - a subscription request: "Subscription.xml", the centre's subscription;
//   - a data request in format "grib": one GRIB2 file per product, named after the request's
//     send time and the product's model, "yyyy-mm-dd_hh-nn-ss_<model>.prognosis.grb", and for
//     a generation 1 request also "Subscription.xml";
//   - a data request in format "cm93v3": "<model>.grb2" per product and "Subscription.xml".
// The mode decides how the answers go.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/wxcentre/CentreRequest.h"

namespace korvan::wxcentre {

enum class CentreMode {
    Normal,   // complete at the first answer
    Late,     // complete at the first answer, which comes after a delay
    Steps,    // 25, 50, 75 percent, then complete
    Error,    // complete with an error text and no files
    WrongId,  // complete, but the status names another request
    Never,    // no answer
};

std::optional<CentreMode> ModeOf(std::string_view name);

// The products the centre offers, from its subscription file.
struct Catalogue {
    std::filesystem::path subscriptionFile;
    std::map<int, std::string> models;  // product id -> model name
};
std::optional<Catalogue> LoadCatalogue(const std::filesystem::path& subscriptionFile, std::string& error);

// The percentage of the `exchange`-th answer (0 the first).
int PercentageOf(CentreMode mode, int exchange);

// Writes the `exchange`-th reply to `request` (the centre's request number `number`) into
// `replyFile`. False with `error` when it cannot be made.
bool WriteReply(const CentreRequest& request, const Catalogue& catalogue, CentreMode mode, int exchange, int number,
                const std::filesystem::path& replyFile, std::string& error);

}  // namespace korvan::wxcentre
