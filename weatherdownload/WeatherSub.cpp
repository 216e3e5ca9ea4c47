/*
 * Reads the subscription document into product records and works out their listing order. The
 * file's text is parsed into an element tree, ProductOf converts each product element, and the
 * accepted products are stored by id. The order is built last, from the finished map, so after a
 * successful load ProductIds names each held product once.
 */
#include "weatherdownload/WeatherSub.h"

#include <algorithm>
#include <system_error>

#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/DownloadDates.h"
#include "weatherdownload/WeatherDocumentText.h"
#include "xmlbinding/weather/WeatherSubscription.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload {

using namespace xmlb::weather;

namespace {

// Parameters of these ids are not offered to the operator.
bool HiddenParameter(int32_t id) { return id == 16 || id == 17; }

// Converts one product element; no value means the caller leaves the product out.
std::optional<WeatherSub_Product> ProductOf(const Weather_Sub_Product& element)
{
    WeatherSub_Product p;
    p.Name = element.Name.value_or("");
    p.Description = element.Description.value_or("");
    p.id = element.id;
    const auto valid = WholeSecondDate(element.Valid);
    if (!valid) return std::nullopt;
    p.Valid = *valid;
    const Weather_Sub_Coverage* coverage = element.GetCoverage();
    if (!coverage) return std::nullopt;
    p.CoverageName = coverage->Name.value_or("");
    p.Area = coverage->Area;
    p.GUID = coverage->GUID.value_or("");
    p.North = coverage->North;
    p.South = coverage->South;
    p.West = coverage->West;
    p.East = coverage->East;
    // Two zero limits stand for an area without bounds: latitudes 0 and 0 become 80 to -80,
    // longitudes 0 and 0 become -180 to 180. A single zero is a real limit, so North 10 with South
    // 0 stays as it is.
    if (p.North == 0 && p.South == 0) p.North = 80, p.South = -80;
    if (p.East == 0 && p.West == 0) p.East = 180, p.West = -180;
    // Below engine version 405 these three fields keep their zeros.
    if (viewinggroups::CMapEngineVersion >= 405) {
        p.width = coverage->width;
        p.height = coverage->height;
        p.history_days = element.history_days;
    }
    for (int i = 0; i < element.GetObjectCount(); ++i) {
        const Weather_Sub_Object* o = element.GetObject(i);
        if (!o || HiddenParameter(o->id)) continue;
        // If a parameter id occurs twice, the later element replaces the earlier one.
        p.Objects[o->id] = {o->Name.value_or(""), o->Description.value_or(""), o->Weight, o->HeaderWeight, o->id};
    }
    for (int i = 0; i < element.GetTimeStepCount(); ++i)
        if (const auto* step = element.GetTimeStep(i)) p.TimeSteps.push_back(step->Value);
    for (int i = 0; i < element.GetPeriodCount(); ++i)
        if (const auto* period = element.GetPeriod(i)) p.Periods.push_back(period->Value);
    return p;
}

}  // namespace

bool WeatherSub::LoadFromFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    // From here on each failure leaves Loaded false, even where the old products are still held,
    // so callers must look at Loaded and not at Products alone.
    Loaded = false;
    std::string text;
    if (!xmlb::LoadTextFile(file, text)) return false;
    try {
        // Cleared only after the file was read, so an unreadable file does not cost the products
        // already held.
        Products.clear();
        ProductIds.clear();
        const auto root = ParseWeatherText(text, &WeatherxmlAcceptor_::ParseSavedWeatherDownloadSubscription);
        if (!root) return false;
        const Weather_Sub* subscription = root->GetWeatherSubscription();
        if (!subscription) return false;
        for (int i = 0; i < subscription->GetProductCount(); ++i) {
            const Weather_Sub_Product* element = subscription->GetProduct(i);
            if (!element) continue;
            // A repeated product id keeps the last valid element.
            if (auto product = ProductOf(*element)) Products.insert_or_assign(product->id, std::move(*product));
        }
        // Known products come first in their fixed order, then the rest by ascending id: products
        // 1, 3 and 10 are listed as 1, 10, 3.
        for (int32_t id : kProductListingOrder)
            if (Products.contains(id)) ProductIds.push_back(id);
        for (const auto& [id, product] : Products)
            if (std::find(ProductIds.begin(), ProductIds.end(), id) == ProductIds.end()) ProductIds.push_back(id);
        Loaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace korvan::weatherdownload
