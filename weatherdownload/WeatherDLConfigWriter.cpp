/*
 * Writes the record's values back into the held configuration document and prints that to text or
 * to a file. Both generations share one writer and differ in field table and prolog. A document
 * must be held first: SaveToFile parses one from the target file if needed, SaveToText just fails.
 * Fields outside the table are not touched.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/ConfigFieldTable.h"
#include "weatherdownload/WeatherDLConfig.h"
#include "weatherdownload/WeatherDocumentText.h"
#include "xmlbinding/weather/WeatherConfiguration.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using xmlb::weather::Weather_Cfg_Field;
using xmlb::weather::WeatherxmlAcceptor_;

namespace {

std::string ValueText(const WeatherDLConfig& config, const ConfigField& place)
{
    switch (place.form) {
    case ValueForm::Text: return config.*place.text;
    case ValueForm::Boolean: return config.*place.boolean ? "true" : "false";
    case ValueForm::Integer:
    case ValueForm::PositiveInteger: break;
    }
    // Both integer forms leave the switch and are printed alike.
    return std::to_string(config.*place.integer);
}

bool Write(WeatherDLConfig& config, std::string& text, const ConfigGeneration& generation, std::string_view prolog)
{
    if (!config.ConfigDocument) return false;
    try {
        config.ConfigDocument->SetProlog(std::string(prolog));
        VisitConfigFields(*config.ConfigDocument, generation, [&](Weather_Cfg_Field& field, const ConfigField& place) {
            field.SetValue(ValueText(config, place));
        });
        std::string printed = PrintWeatherDocument(*config.ConfigDocument);
        // Existing line breaks go first, so that OneTagALine alone decides the layout and a break
        // between two tags cannot hide an empty field from the next step.
        printed = ReplaceAll(printed, "\r\n", "");
        // Shortens empty fields: <field name="a"></field> becomes <field name="a"/>.
        printed = ReplaceAll(printed, "\"></field>", "\"/>");
        text = OneTagALine(printed);
        return true;
    } catch (...) {
        return false;
    }
}

// The file holds passwords: it is owner-only before anything is written into it.
bool MakeOwnerOnly(const fs::path& path)
{
    // Without O_TRUNC the old contents survive until the new text is saved. O_NOFOLLOW makes the
    // open fail if the path itself is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The mode given to open counts only for a file it creates; an existing one needs this change.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool WeatherDLConfig::SaveToText(std::string& text)
{
    return viewinggroups::CMapEngineVersion < 405 ? WriteGeneration1(text) : WriteGeneration2(text);
}

bool WeatherDLConfig::WriteGeneration1(std::string& text)
{
    return Write(*this, text, ConfigGenerationFor(402), std::string(kWeatherXmlDeclaration) + "\n");
}

bool WeatherDLConfig::WriteGeneration2(std::string& text) { return Write(*this, text, ConfigGenerationFor(405), ""); }

bool WeatherDLConfig::SaveToFile(const fs::path& path)
{
    try {
        if (!ConfigDocument) {
            std::string read;
            if (!xmlb::LoadTextFile(path, read)) return false;
            // Only the document is taken; the record's own values stay and overwrite the file's.
            ConfigDocument = ParseWeatherText(read, &WeatherxmlAcceptor_::ParseSavedConfiguration);
            if (!ConfigDocument) return false;
        }
        std::string text;
        if (!SaveToText(text)) return false;
        // Comes after the text is complete, so a failed print leaves the file alone.
        if (!MakeOwnerOnly(path)) return false;
        return static_cast<bool>(xmlb::SaveUnicodeTextFile(path, text));
    } catch (...) {
        return false;
    }
}

}  // namespace korvan::weatherdownload
