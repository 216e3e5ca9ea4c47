// A pending request kept in a file over a restart, and the weather window's previous request:
// the request document of the generation in force, as UTF-16 with a byte-order mark.

#include <system_error>

#include "weatherdownload/WeatherRequest.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload {

namespace {

template <class Record>
bool Save(Record& record, const std::filesystem::path& file)
{
    try {
        std::string text;
        if (!record.SaveToText(text)) return false;
        return static_cast<bool>(xmlb::SaveUnicodeTextFile(file, text));
    } catch (...) {
        return false;
    }
}

template <class Record>
bool Load(Record& record, const std::filesystem::path& file)
{
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return false;
        record.Loaded = false;
        std::string text;
        if (!xmlb::LoadTextFile(file, text)) return false;
        return record.LoadFromText(text);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool WeatherRequest::SaveToFile(const std::filesystem::path& file) { return Save(*this, file); }
bool WeatherRequest::LoadFromFile(const std::filesystem::path& file) { return Load(*this, file); }
bool WeatherSubRequest::SaveToFile(const std::filesystem::path& file) { return Save(*this, file); }
bool WeatherSubRequest::LoadFromFile(const std::filesystem::path& file) { return Load(*this, file); }

}  // namespace korvan::weatherdownload
