// The weather manager's drawing properties for the main view, the classes of the loaded layers,
// the alarm expression and the weather at a chart position.
#include <array>

#include "outside/chartengine/geo/Units.h"
#include "weather/CycloneText.h"
#include "weather/ClassAttributes.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;
using win::Variant;

constexpr double kPointTolerance = 0.7;
// Pairs each presentation bit of a record's Metrics with the drawing property it switches on.
// UpdateDrawProperties adds a class's properties in this order: values, lines, area.
constexpr std::array<std::pair<int32_t, int32_t>, 3> kPresentations{{{kMetricsValues, kDrawValues},
                                                                     {kMetricsLines, kDrawLines},
                                                                     {kMetricsArea, kDrawArea}}};

// A cyclone item, kept only when it has the type named.
void keepCycloneItem(int32_t attribute, const Variant& v, CycloneItems& c)
{
    // Get gives null when the variant holds another type, so an item of the wrong type leaves its
    // field as it was. When an attribute is answered more than once, the last fitting answer
    // stays.
    const double* number = v.Get<double>();
    switch (attribute) {
    case kAttrTime:
        if (const auto* d = v.Get<win::OleDate>()) c.time = d->days;
        break;
    case kAttrPointKind:
        if (const auto* k = v.Get<int32_t>()) c.pointKind = *k;
        break;
    case kAttrName:
        if (const auto* s = v.Get<std::string>()) c.name = *s;
        break;
    case kAttrCategory:
        if (const auto* k = v.Get<int32_t>()) c.category = *k;
        break;
    case kAttrWmoHeader:
        if (const auto* s = v.Get<std::string>()) c.wmoHeader = *s;
        break;
    case kAttrDirection:
        if (number) c.course = *number;
        break;
    case kAttrSpeed:
        if (number) c.speed = *number;
        break;
    case kAttrMaxWind:
        if (number) c.maxWind = *number;
        break;
    case kAttrMaxGust:
        if (number) c.maxGust = *number;
        break;
    default: break;
    }
}

}  // namespace

std::string WeatherManager2::GetAlarmExpression() const
{
    std::lock_guard g(lock_);
    return AlarmExpression;
}

void WeatherManager2::UpdateAlarmExpression(bool redraw)
{
    {
        std::lock_guard g(lock_);
        // The drawing and the graph verdicts use this stored text, not AlarmCondition itself, so
        // edited conditions take effect there only once the text has been built again.
        AlarmExpression = AlarmCondition.GetExpression();
    }
    // Called after the block above has released its lock, because a redraw makes the drawing
    // thread ask for DrawPropertiesForQuery, which needs lock_.
    RefreshIfShown(redraw);
}

void WeatherManager2::RefreshIfShown(bool redraw)
{
    if (redraw && IsOverlayShown() && View && View->Ready()) View->Refresh();
}

HRESULT WeatherManager2::GetLayerClass(int32_t layer, int32_t* cls)
{
    std::lock_guard g(lock_);
    // A refused call leaves cls untouched, which is why the callers here set it to 0 beforehand.
    if (!cls || layer < 0 || layer >= LayerCount || !Properties) return win::E_INVALIDARG;
    *cls = 0;
    Variant v;
    // The result code is not looked at: a property that is missing or not an int32_t shows as
    // class 0 with S_OK.
    Properties->GetLayerProperty(layer, kPropLayerClass, v);
    if (const int32_t* c = v.Get<int32_t>()) *cls = *c;
    return win::S_OK;
}

HRESULT WeatherManager2::CountDrawProperties(int32_t* count)
{
    if (!count) return win::E_INVALIDARG;
    try {
        std::lock_guard g(lock_);
        int32_t n = 0;
        for (int32_t i = 0; i < LayerCount; ++i) {
            int32_t cls = 0;
            GetLayerClass(i, &cls);
            const WeatherObject* o = Objects.Record(cls);
            if (!o || !o->Active) continue;
            // Adds one for each presentation, not for each class: an active class with its lines
            // and area bits set counts 2. The forecast time and the alarm expression that
            // UpdateDrawProperties also lists are not counted.
            for (const auto& [bit, property] : kPresentations) n += (o->Metrics & bit) ? 1 : 0;
        }
        if (!AlarmExpression.empty()) {
            const WeatherObject* zone = Objects.Record(kAlarmZone);
            n += ((zone->Metrics & kMetricsArea) ? 1 : 0) + ((zone->Metrics & kMetricsValues) ? 1 : 0);
        }
        *count = n;
        return win::S_OK;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

void WeatherManager2::ClearDrawProperties()
{
    std::lock_guard g(lock_);
    chartview::FreePropertyTable(DrawPropertyList);
}

HRESULT WeatherManager2::UpdateDrawProperties()
{
    std::lock_guard g(lock_);
    // The list is rebuilt from nothing each time, so a presentation switched off since the last
    // call does not linger.
    ClearDrawProperties();
    int32_t n = 0;
    CountDrawProperties(&n);
    // With nothing to present and no alarm expression the list stays empty, without even the time.
    // An expression alone is enough to go on.
    if (n == 0 && AlarmExpression.empty()) return win::S_OK;
    chartview::PropertyTable& t = DrawPropertyList;
    // Keeps ids and values the same length; DrawPropertiesForQuery pairs them by index.
    const auto add = [&](int32_t id, Variant v) {
        t.ids.push_back(id);
        t.values.push_back(std::move(v));
    };
    add(kDrawTime, Variant(win::OleDate{CurrentTime}));
    // As an example, one active class with values and lines, an alarm expression and an active
    // alarm zone with only its area bit give five entries: time, values, lines, area for the zone,
    // expression.
    for (int32_t i = 0; i < LayerCount; ++i) {
        int32_t cls = 0;
        GetLayerClass(i, &cls);
        const WeatherObject* o = cls == 0 ? nullptr : Objects.Record(cls);
        if (!o || !o->Active) continue;
        for (const auto& [bit, property] : kPresentations)
            if (o->Metrics & bit) add(property, Variant(cls));
    }
    // Without an expression there is no condition to draw, so the zone's own presentations are
    // left out even when its record is active.
    if (AlarmExpression.empty()) return win::S_OK;
    const WeatherObject* zone = Objects.Record(kAlarmZone);
    if (zone->Active) {
        if (zone->Metrics & kMetricsValues) add(kDrawValues, Variant(int32_t(kAlarmZone)));
        if (zone->Metrics & kMetricsArea) add(kDrawArea, Variant(int32_t(kAlarmZone)));
    }
    add(kDrawExpression, Variant(AlarmExpression));
    return win::S_OK;
}

ce::LayerProperties WeatherManager2::DrawPropertiesForQuery()
{
    std::lock_guard g(lock_);
    // Rebuilding and copying under one lock keeps the main thread from changing the list in
    // between. UpdateDrawProperties and the methods it calls take lock_ again, which works only
    // because the mutex is recursive.
    UpdateDrawProperties();
    ce::LayerProperties out;
    for (size_t i = 0; i < DrawPropertyList.ids.size(); ++i) out.emplace_back(DrawPropertyList.ids[i], DrawPropertyList.values[i]);
    return out;
}

HRESULT WeatherManager2::GetPointInfo(const ce::GeoPoint* position, std::vector<TWValue>* list)
{
    try {
        std::vector<ce::weather::WeatherValueRequest> requests;
        std::shared_ptr<ce::weather::WeatherProperties> properties;
        {
            // The lock covers only the gathering of requests. The query below runs without it on a
            // shared pointer of its own, which keeps the component alive meanwhile.
            std::lock_guard g(lock_);
            if (!Loaded() || LayerCount == 0) return win::E_ABORT;
            if (!position || !list) return win::E_INVALIDARG;
            // Emptied before the query, so a failing GetValues leaves the caller with no stale
            // records.
            list->clear();
            const double lon = ce::geo::nrm2deg(position->lon), lat = ce::geo::nrm2deg(position->lat);
            for (int32_t i = 0; i < LayerCount; ++i) {
                int32_t cls = 0;
                GetLayerClass(i, &cls);
                // A layer's requests are added one after another; the loop over the answers relies
                // on that to gather a class's attributes into one record.
                for (int32_t attribute : PointAttributes(cls))
                    requests.push_back({cls, attribute, -1, CurrentTime, lon, lat, kPointTolerance, {}});
            }
            if (requests.empty()) return win::E_ABORT;
            properties = Properties;
        }
        if (const HRESULT hr = properties->GetValues(requests); hr < 0) return hr;

        TWValue r;
        bool valueMark = false, cycloneMark = false;
        CycloneItems cyclone;
        // Hands over the record in progress only if the layer answered at least one of its
        // attributes. Type 0 is the blank record before the first class, and cyclone answers are
        // gathered apart in cyclone.
        const auto flush = [&] {
            if (valueMark && r.Type != 0 && r.Type != kCyclone) list->push_back(r);
        };
        for (const ce::weather::WeatherValueRequest& q : requests) {
            // A change of class closes the previous record and starts a new one, with valueMark
            // set back so that the earlier class's answers do not count for it.
            if (q.Class != r.Type) {
                flush();
                r = TWValue{};
                r.Type = q.Class;
                valueMark = false;
                if (q.Class != kCyclone) {
                    r.Active = GetActive(q.Class) != 0;
                    GetUnits(q.Class, &r.Units);
                }
            }
            if (q.Result.IsEmpty()) continue;
            valueMark = true;
            if (q.Class == kCyclone) {
                // any item the layer answers marks the position as a cyclone's
                cycloneMark = true;
                keepCycloneItem(q.Attribute, q.Result, cyclone);
            } else if (const HRESULT hr = FillValue(q.Attribute, q.Result, &r); hr < 0) {
                // One value that cannot be turned into text voids the whole answer: the caller
                // gets the code and an empty list, not half of the classes.
                list->clear();
                return hr;
            }
        }
        // No change of class follows the last record, so it has to be handed over here.
        flush();
        if (!cycloneMark) return win::S_OK;
        // A cyclone at the position replaces everything else: with wind, pressure and a cyclone's
        // name answered, the list ends up with the cyclone record alone.
        list->clear();
        TWValue c;
        c.Type = kCyclone;
        c.LongName = "Cyclone";
        c.ShortName = "Cycl";
        c.Active = GetActive(kCyclone) != 0;
        GetUnits(kCyclone, &c.Units);
        DescribeCyclone(cyclone, c.Units, c);
        list->push_back(std::move(c));
        return win::S_OK;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

}  // namespace korvan::weather
