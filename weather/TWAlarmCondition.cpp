/*
 * Holds the alarm sets, joins the usable ones into one expression and carries them to and from
 * Weather.ini. Load reads the sets by index, checks them and remembers their texts; Save compares
 * the current texts with those to decide whether a section with unreadable sets may be rewritten.
 * Both catch standard exceptions, log them and answer E_UNEXPECTED. The unit helpers at the end
 * only forward to free functions.
 */
#include "weather/TWAlarmCondition.h"

#include <algorithm>
#include <filesystem>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"
#include "weather/AlarmUnits.h"
#include "weather/NumberText.h"
#include "weather/WeatherIni.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

constexpr const char* kSection = "Alarm Conditions";

std::string setKey(size_t i) { return "Set" + std::to_string(i); }

// The largest n of the section's Set<n> keys; -1 without one.
long lastSetIndex(const win::IniFile& ini)
{
    // With -1 the loop in Load does not run at all. "NumSets" is not mistaken for a set, as its
    // key starts with none of the three prefixes.
    long last = -1;
    for (const std::string& key : ini.ReadSection(kSection))
        if (key.size() > 3 && (key.starts_with("Set") || key.starts_with("set") || key.starts_with("SET")))
            if (const std::optional<long> n = ParseInteger(key.substr(3)); n && *n >= 0) last = std::max(last, *n);
    return last;
}

}  // namespace

TWAlarmCondition::TWAlarmCondition()
{
    // A class alone does not name a row: kWind has one for speed and one for direction, and the
    // kAttrSpeed attribute also occurs under kCurrent. Lookups therefore need both codes.
    AllAttributes = {
        {kPressure, kAttrPressure, "Pressure"},
        {kTemperature, kAttrTemperature, "Temperature"},
        {kWind, kAttrSpeed, "Wind Speed"},
        {kWind, kAttrDirection, "Wind Direction"},
        {kCurrent, kAttrSpeed, "Current Speed"},
        {kCurrent, kAttrDirection, "Current Direction"},
        {kPrecipitation, kAttrPrecipitation, "Precipitation"},
        {kIceConcentration, kAttrIceConcentration, "Ice Consentration"},
        {kSwellWaves, kAttrWaveHeight, "Swell Waves Height"},
        {kSwellWaves, kAttrWaveDirection, "Swell Waves Direction"},
        {kSwellWaves, kAttrWavePeriod, "Swell Waves Period"},
        {kTotalWaves, kAttrWaveHeight, "Total Waves Height"},
        {kTotalWaves, kAttrWaveDirection, "Total Waves Direction"},
        {kTotalWaves, kAttrWavePeriod, "Total Waves Period"},
        {kDewPoint, kAttrTemperature, "Dew Point"},
        {kCloudCover, kAttrCloudCover, "Cloud Cover"},
        {kSeaTemperature, kAttrTemperature, "Sea Surface Temp."},
        {kWaterLevel, kAttrSeaLevel, "Sea Level Deviation"},
    };
}

const TWAttribute* TWAlarmCondition::FindAttribute(int32_t cls, int32_t attribute) const
{
    const auto it = std::find_if(AllAttributes.begin(), AllAttributes.end(),
                                 [&](const TWAttribute& a) { return a.Class == cls && a.Attribute == attribute; });
    // The pointer leads into AllAttributes and is good only while that vector is left unchanged.
    return it == AllAttributes.end() ? nullptr : &*it;
}

std::string TWAlarmCondition::GetExpression() const
{
    std::string text;
    for (const TWAlarmSet& s : Sets)
        if (s.Active && s.Complete) text += s.GetExpression() + "|";
    // Two usable sets give "A|B|", from which the last separator is taken. With no usable set the
    // text is empty, and pop_back on an empty string would be undefined.
    if (!Sets.empty() && !text.empty()) text.pop_back();
    return text;
}

bool TWAlarmCondition::CheckSets()
{
    bool all = true;
    // Check stands before the && so that it runs on every set; the other way round, the first
    // incomplete set would keep the later ones from being checked.
    for (TWAlarmSet& s : Sets) all = s.Check() && all;
    return all;
}

bool TWAlarmCondition::TakeSetsIntact()
{
    // The mark is read before it is cleared, so one switch-off is reported once: this call gives
    // false, the next gives true unless the mark was set again.
    const bool intact = !SetsDeactivated;
    SetsDeactivated = false;
    return intact;
}

std::vector<std::string> TWAlarmCondition::IniTexts() const
{
    std::vector<std::string> texts;
    // Sets without terms add an empty text rather than being skipped, so that a text's index is
    // also the number of its Set key.
    for (const TWAlarmSet& s : Sets) texts.push_back(s.GetIniText());
    return texts;
}

win::HRESULT TWAlarmCondition::Save()
{
    try {
        const std::vector<std::string> texts = IniTexts();
        // The texts are compared rather than a changed flag kept, so a change that was undone
        // again counts as no change. The caller gets S_OK although nothing is written.
        if (setsLeftOut_ && texts == loadedTexts_) {
            // The sets that could not be read stay in the file until the operator changes the sets.
            win::Trace("TWAlarmCondition::Save", "unchanged sets: Weather.ini [Alarm Conditions] kept as it is");
            return win::S_OK;
        }
        // The copy must come before the first write, since the rewrite drops the sets that could
        // not be read. With the error code a failed copy does not throw: it is logged and the save
        // goes on.
        if (setsLeftOut_) {
            const std::filesystem::path file = WeatherIniPath();
            std::error_code ec;
            std::filesystem::copy_file(file, file.string() + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) win::LogError("TWAlarmCondition::Save", "no backup of " + file.string() + ": " + ec.message());
        }
        const std::unique_ptr<win::IniFile> ini = OpenWeatherIni();
        win::IniFile::BatchScope batch(*ini);
        // Keys numbered NumSets and above are not deleted here. Load stops at NumSets - 1, and a
        // later save with more sets writes or deletes each index it covers, so an old text does
        // not come back.
        ini->WriteString(kSection, "NumSets", std::to_string(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            // a set without terms has no key: one left from before must not come back
            if (texts[i].empty())
                ini->DeleteKey(kSection, setKey(i));
            else
                ini->WriteString(kSection, setKey(i), texts[i]);
        }
        batch.Commit();
        // On a failed write the remembered texts and the left-out mark stay as they were, so the
        // next save makes the same decision about keeping or backing up the section.
        if (!ini->LastWriteResult()) return win::E_UNEXPECTED;
        loadedTexts_ = texts;
        setsLeftOut_ = false;
        return win::S_OK;
    } catch (const std::exception& e) {
        win::LogError("TWAlarmCondition::Save", e.what());
        return win::E_UNEXPECTED;
    }
}

win::HRESULT TWAlarmCondition::Load()
{
    try {
        const std::unique_ptr<win::IniFile> ini = OpenWeatherIni();
        const std::optional<long> count = ParseInteger(ini->ReadString(kSection, "NumSets", "-1"));
        // A missing NumSets reads as -1. That, a text that is no number, and 0 all leave the sets
        // in memory as they are and still count as success.
        if (!count || *count < 1) return win::S_OK;
        Sets.clear();
        setsLeftOut_ = false;
        // Missing keys are sets without terms: the reading goes on to the last key there is.
        const long last = std::min(*count - 1, lastSetIndex(*ini));
        long leftOut = 0;
        // The smaller bound wins: NumSets=3 stops at Set2 even if Set7 exists, and NumSets=1000000
        // with Set4 as the last key stops at Set4.
        for (long i = 0; i <= last; ++i) {
            const std::string text = ini->ReadString(kSection, setKey(size_t(i)), "");
            // Gaps close up in memory: Set0 and Set2 become Sets[0] and Sets[1], and a save that
            // rewrites the section numbers them 0 and 1.
            if (text.empty()) continue;
            TWAlarmSet set;
            // The set holds this object's address, which stays right because the class can be
            // neither copied nor moved.
            set.Owner = this;
            if (!set.FromIniText(text)) {
                win::LogError("TWAlarmCondition::Load",
                              "Weather.ini [Alarm Conditions] " + setKey(size_t(i)) + "=" + text + " cannot be read; left out");
                setsLeftOut_ = true;
                ++leftOut;
                continue;
            }
            // The result is not used: an incomplete set is kept too, and GetExpression passes over
            // it.
            set.Check();
            Sets.push_back(std::move(set));
        }
        // Sets without terms are not counted: one unreadable set beside three that were read is
        // logged as "1 of 4".
        if (leftOut > 0)
            win::LogError("TWAlarmCondition::Load", "Weather.ini [Alarm Conditions]: " + std::to_string(leftOut) + " of " +
                                                        std::to_string(leftOut + long(Sets.size())) + " sets left out");
        // The texts are made anew from the sets instead of kept as read, so a different spelling
        // in the file does not look like a change by the operator.
        loadedTexts_ = IniTexts();
        return win::S_OK;
    } catch (const std::exception& e) {
        win::LogError("TWAlarmCondition::Load", e.what());
        return win::E_UNEXPECTED;
    }
}

std::string TWAlarmCondition::GetUnitName(int32_t unit, bool shortForm) { return UnitName(unit, shortForm); }
// The namespace is needed: inside the class the bare name finds this member, which would call
// itself without end.
double TWAlarmCondition::BeaufortNumber(double speed) { return weather::BeaufortNumber(speed); }
double TWAlarmCondition::BeaufortBound(int32_t number, bool upper) { return weather::BeaufortBound(number, upper); }

win::HRESULT TWAlarmCondition::GetAttributeUnits(const TWAttribute* attribute, std::vector<std::string>* names,
                                                 std::vector<int32_t>* codes)
{
    try {
        return weather::GetAttributeUnits(attribute, names, codes);
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

win::HRESULT TWAlarmCondition::ConvertUnit(int32_t from, double value, int32_t to, double* result, int32_t op)
{
    return weather::ConvertUnit(from, value, to, result, op);
}

}  // namespace korvan::weather
