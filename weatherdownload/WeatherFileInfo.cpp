/*
 * Turns the description of a stored forecast into XML text and back, and moves that text to and
 * from its info file. Loading goes from the file through its text and the parsed element tree into
 * the record; saving takes the same steps backwards. Both text conversions turn exceptions into
 * false. The name helpers at the end derive an info file's name from the path of the forecast's
 * data.
 */
#include "weatherdownload/WeatherFileInfo.h"

#include <system_error>

#include "weatherdownload/DownloadDates.h"
#include "weatherdownload/WeatherDocumentText.h"
#include "xmlbinding/weather/WeatherFileInfo.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload {

using namespace xmlb::weather;

bool InfoFromText(WeatherFileInfo& info, const std::string& text)
{
    try {
        // Cleared before anything can fail and set again only as the last step, so a record left
        // half filled by an exception still reads as not loaded.
        info.Loaded = false;
        if (text.empty()) return false;
        const auto root = ParseWeatherText(text, &WeatherxmlAcceptor_::ParseWeatherFileInfo);
        if (!root) return false;
        info.FileName = root->FileName.value_or("");
        info.Name = root->Name.value_or("");
        info.Description = root->Description.value_or("");
        info.Period = root->Period;
        info.TimeStep = root->TimeStep;
        // A date that yields no value leaves the record's earlier one in place, which is -1.0 in a
        // fresh record.
        if (const auto sent = WholeSecondDate(root->SendTime)) info.SendTime = *sent;
        if (const auto start = WholeSecondDate(root->StartDate)) info.StartDate = *start;
        if (const Weather_Req_Coverage* coverage = root->GetCoverage()) {
            info.North = coverage->North;
            info.South = coverage->South;
            info.West = coverage->West;
            info.East = coverage->East;
        }
        for (int i = 0; i < root->GetObjectCount(); ++i) {
            if (const Weather_Sub_Object* o = root->GetObject(i))
                info.Objects.push_back({o->Name.value_or(""), o->Description.value_or(""), o->Weight, o->HeaderWeight, o->id});
        }
        info.Loaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

bool InfoToText(const WeatherFileInfo& info, std::string& text)
{
    try {
        WeatherxmlFactory* factory = WeatherxmlAcceptor().Factory();
        if (!factory) return false;
        std::unique_ptr<Weather_File_Info> root(factory->CreateWeather_File_Info(nullptr));
        if (!root) return false;
        root->SetProlog(std::string(kWeatherXmlDeclaration));
        root->SetFileName(info.FileName);
        root->SetName(info.Name);
        root->SetDescription(info.Description);
        root->Period = info.Period;
        root->TimeStep = info.TimeStep;
        // A date that yields no value is written as 0.0, not as the record's own -1.0.
        root->StartDate = WholeSecondDate(info.StartDate).value_or(0.0);
        root->SendTime = WholeSecondDate(info.SendTime).value_or(0.0);
        std::unique_ptr<Weather_Req_Coverage> coverage(factory->CreateWeather_Req_Coverage(nullptr));
        if (!coverage) return false;
        coverage->East = info.East;
        coverage->North = info.North;
        coverage->South = info.South;
        coverage->West = info.West;
        root->SetCoverage(std::move(coverage));
        for (const WeatherSub_Object& o : info.Objects) {
            std::unique_ptr<Weather_Sub_Object> object(factory->CreateWeather_Sub_Object(nullptr));
            // An object that cannot be created is merely left out, while a missing coverage above
            // fails the whole text.
            if (!object) continue;
            object->SetName(o.Name);
            object->SetDescription(o.Description);
            object->HeaderWeight = o.HeaderWeight;
            object->Weight = o.Weight;
            object->id = o.id;
            root->AddObject(std::move(object));
        }
        // The caller's string is assigned only here, so it keeps its old content on every failure.
        text = OneTagALine(PrintWeatherDocument(*root));
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadInfoFile(WeatherFileInfo& info, const std::filesystem::path& path)
{
    try {
        std::error_code ec;
        // Tested before Loaded is cleared, which is what leaves the record untouched for a missing
        // file. With the error code, a path that cannot be examined counts as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(path, ec)) return false;
        info.Loaded = false;
        std::string text;
        if (!xmlb::LoadTextFile(path, text)) return false;
        return InfoFromText(info, text);
    } catch (...) {
        return false;
    }
}

bool SaveInfoFile(const WeatherFileInfo& info, const std::filesystem::path& path)
{
    std::string text;
    // The file is touched only once the text is complete, so a failed conversion leaves an
    // existing info file as it was.
    return InfoToText(info, text) && xmlb::SaveUnicodeTextFile(path, text);
}

bool IsDataFileName(std::string_view name)
{
    // The suffix may stand anywhere in the name, so "a.prognosis.grb.tmp" counts as well.
    return name.find(kForecastSuffix) != std::string_view::npos || name.find(kCycloneSuffix) != std::string_view::npos;
}

std::string LastPathComponent(std::string_view path)
{
    // Either kind of slash separates. A path that ends in one has an empty last component.
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string InfoFileName(const std::string& fileName, bool dataFolder)
{
    std::string name = LastPathComponent(fileName);
    // "x/a.prognosis.grb" and "x/a.cyclones.xml" both give "a.winfo", so the two files of one
    // download share an info file. A data folder's name is kept whole.
    if (!dataFolder) name = ReplaceAll(ReplaceAll(name, kForecastSuffix, ""), kCycloneSuffix, "");
    return name + ".winfo";
}

}  // namespace korvan::weatherdownload
