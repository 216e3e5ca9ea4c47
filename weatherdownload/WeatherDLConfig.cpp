/*
 * Fills the configuration record with defaults and reads it from a file or a text. Loading from a
 * file hands the text on to LoadFromText, which picks the schema generation by engine version;
 * both generations end in one shared reader that goes through the field table. The parsed document
 * stays in the record, because saving writes the values back into it. ConfigLoaded is set only
 * after every field has been visited.
 */
#include "weatherdownload/WeatherDLConfig.h"

#include <system_error>

#include "outside/dcam/DataCentre.h"
#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/ConfigFieldTable.h"
#include "weatherdownload/WeatherDocumentText.h"
#include "xmlbinding/weather/WeatherConfiguration.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload {

using xmlb::weather::Weather_Cfg_Field;
using xmlb::weather::WeatherxmlAcceptor_;

WeatherDLConfig::WeatherDLConfig() { SetDefaults(); }
// Destructor and moves are defined here because the header only forward-declares the document
// class, and unique_ptr needs the complete type to delete it.
WeatherDLConfig::~WeatherDLConfig() = default;
WeatherDLConfig::WeatherDLConfig(WeatherDLConfig&&) noexcept = default;
WeatherDLConfig& WeatherDLConfig::operator=(WeatherDLConfig&&) noexcept = default;

void WeatherDLConfig::SetDefaults()
{
    const dcam::DataCentre centre = dcam::MachineDataCentre();
    WeatherDLConfig& c = *this;
    c.ProtocolType = 1;
    c.Host = 1;
    c.HttpTimeout = 30;
    c.AttachmentSize = 1000;
    c.HttpAutoSendReceive = true;
    c.EnableBreakRecovery = true;
    c.HTTPProxyType = 0;
    c.HTTPProxyServer.clear();
    c.HTTPProxyPort = 3128;
    c.HTTPProxyAuthType = 2;
    c.HTTPProxyUser.clear();
    c.HTTPProxyPassword.clear();
    c.SmtpAutoSendReceive = true;
    c.POP3CheckReplyInterval = 5;
    c.ReplyToAddress.clear();
    c.SMTPServerName.clear();
    c.SMTPServerPort = 25;
    c.SMTPUserName.clear();
    c.SMTPPassword.clear();
    c.POP3ServerName.clear();
    c.POP3ServerPort = 110;
    c.POP3UserName.clear();
    c.POP3Password.clear();
    c.SendPath.clear();
    c.ReceivePath.clear();
    c.FldRmAftDwnld = true;
    c.FileRmAftDwnld = true;
    c.HttpHost = centre.WebServiceUrl();
    c.HttpCheckReplyInterval = 20;
    c.SmtpMailAddress = centre.mail;
    c.SmtpTimeout = 30;
    c.SmtpAttachmentSize = 1000;
    c.MapiMailAddress = centre.mail;
    c.MapiAttachmentSize = 1000;
    c.MapiCheckReplyInterval = 5;
    c.FolderAttachmentSize = 1000;
    c.FileAttachmentSize = 1000;
    c.ConfigLoaded = false;
    // Drops the held document as well, so a caller that wants to keep it must not reset the values
    // this way.
    c.ConfigDocument.reset();
}

bool WeatherDLConfig::LoadFromFile(const std::filesystem::path& path)
{
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return false;
        // Passed only once the file is known to exist; a missing file leaves even this flag alone.
        ConfigLoaded = false;
        std::string text;
        if (!xmlb::LoadTextFile(path, text)) return false;
        return LoadFromText(text);
    } catch (...) {
        return false;
    }
}

bool WeatherDLConfig::LoadFromText(const std::string& text)
{
    return viewinggroups::CMapEngineVersion < 405 ? ReadGeneration1(text) : ReadGeneration2(text);
}

namespace {

// The reader of both generations; they differ only in their places.
bool Read(WeatherDLConfig& config, const std::string& text, const ConfigGeneration& generation)
{
    // Tested before anything is reset, so empty text leaves values, document and flag as they
    // were.
    if (text.empty()) return false;
    config.ConfigLoaded = false;
    config.ConfigDocument.reset();
    // Must run before the parsed document is stored, since SetDefaults would drop it again.
    config.SetDefaults();
    try {
        config.ConfigDocument = ParseWeatherText(text, &WeatherxmlAcceptor_::ParseSavedConfiguration);
        if (!config.ConfigDocument) return false;
        VisitConfigFields(*config.ConfigDocument, generation, [&](Weather_Cfg_Field& field, const ConfigField& place) {
            // A field without a value keeps the default just set.
            if (!field.value) return;
            const std::string& value = *field.value;
            switch (place.form) {
            case ValueForm::Text: config.*place.text = value; break;
            // Only the exact text true counts; True or 1 reads as false.
            case ValueForm::Boolean: config.*place.boolean = value == "true"; break;
            case ValueForm::Integer:
            case ValueForm::PositiveInteger: {
                const int32_t number = ConfigInteger(value);
                // A parsed 0 is stored for Integer but ignored for PositiveInteger, and a negative
                // number is ignored for both. A port of PositiveInteger form reading 0 would thus
                // keep its default.
                if (number > 0 || (number == 0 && place.form == ValueForm::Integer)) config.*place.integer = number;
                break;
            }
            }
        });
        config.ConfigLoaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// The number only selects the table of field places, whatever the exact engine version is.
bool WeatherDLConfig::ReadGeneration1(const std::string& text) { return Read(*this, text, ConfigGenerationFor(402)); }

bool WeatherDLConfig::ReadGeneration2(const std::string& text) { return Read(*this, text, ConfigGenerationFor(405)); }

}  // namespace korvan::weatherdownload
