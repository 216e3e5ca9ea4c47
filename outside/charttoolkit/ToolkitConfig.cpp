/*
 * Turns slash-separated keys into ini sections and names, for reading and for writing the default
 * file. A read opens the configuration, fetches the value as a string variant and converts it to
 * text, each stage with its own result code; GetConfigString runs all the stages and folds their
 * failures into the caller's default. WriteToolkitConfiguration puts down the values that the
 * readers later look up under the same key constants.
 */
#include "outside/charttoolkit/ToolkitConfig.h"

#include <filesystem>
#include <stdexcept>

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace sdk {

namespace {
constexpr const char* kToolkitFolder = "charttoolkit";
constexpr const char* kDefaultConfiguration = "default";
// Our converter is the SENC builder of this toolkit, in the process.
constexpr const char* kOurConverter = "charttoolkit:SENCBuilderCID";
constexpr const char* kOurVersion = "1.5.4";
}  // namespace

ToolkitConfiguration::ToolkitConfiguration(std::unique_ptr<korvan::win::IniFile> ini) : ini_(std::move(ini)) {}
ToolkitConfiguration::~ToolkitConfiguration() = default;

int32_t ToolkitConfiguration::Value(const std::string& key, SDKAny& out) const
{
    // The last slash divides: "portrayal/s52/path" is name "path" in section "portrayal/s52". A
    // key without a slash is looked up in the section with the empty name.
    const auto slash = key.rfind('/');
    const std::string section = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    // Asked first so that an absent key and a key with an empty value stay distinct.
    if (!ini_->ValueExists(section, name)) return kToolkitKeyMissing;
    const std::string text = ini_->ReadString(section, name, "");
    out = SDKAnyInitString(SDKStringCreateA(text));
    return kToolkitOk;
}

int32_t SDKGetConfig(const std::optional<std::string>& name, std::unique_ptr<ToolkitConfiguration>& out)
{
    const std::string file = (name ? *name : std::string(kDefaultConfiguration)) + ".ini";
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) return kToolkitNoConfiguration;
    const auto path = korvan::win::ProgramFolder() / kToolkitFolder / file;
    std::error_code ec;
    // With `ec` given, a lookup error does not throw but counts as no configuration. `out` is set
    // only after this test.
    if (!std::filesystem::is_regular_file(path, ec)) return kToolkitNoConfiguration;
    out = std::make_unique<ToolkitConfiguration>(std::make_unique<korvan::win::IniFile>(path));
    return kToolkitOk;
}

int32_t ReadConfigString(const ToolkitConfiguration* configuration, const std::string& key, std::string& text)
{
    if (!configuration) return kToolkitNoConfiguration;
    SDKAny value;
    if (const int32_t rc = configuration->Value(key, value); rc != kToolkitOk) return rc;
    try {
        // The variant may refuse the conversion by throwing; the catch turns that into a result
        // code, and `text` keeps its old value.
        text = GetAnyValue<std::string>(value);
    } catch (const std::runtime_error&) {
        return kToolkitNotConvertible;
    }
    return kToolkitOk;
}

std::string GetConfigString(const std::optional<std::string>& configuration, const std::string& key, const std::string& def)
{
    std::unique_ptr<ToolkitConfiguration> config;
    // The configuration is opened anew for every call and closed on return. A key present with an
    // empty value gives the empty text, not `def`.
    if (SDKGetConfig(configuration, config) != kToolkitOk) return def;
    std::string text = def;
    return ReadConfigString(config.get(), key, text) == kToolkitOk ? text : def;
}


void WriteToolkitConfiguration(const std::filesystem::path& programFolder)
{
    const auto folder = programFolder / kToolkitFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    korvan::win::IniFile ini(folder / (std::string(kDefaultConfiguration) + ".ini"));
    // Splits at the last slash as Value does, so that what is written here is found there. Each
    // key passed must contain a slash. The first failed write throws, and the keys after it are
    // not written.
    const auto write = [&ini](const std::string& key, const std::string& value) {
        const auto slash = key.rfind('/');
        if (const auto written = ini.WriteString(key.substr(0, slash), key.substr(slash + 1), value); !written)
            throw std::runtime_error("cannot write the chart toolkit configuration: " + written.error);
    };
    write(kConverterKey, kOurConverter);
    write(kVersionKey, kOurVersion);
    // Both roots are as absolute as `programFolder` is: from a relative one, GeodatabaseRoot and
    // EncStorageRoot would later give none.
    write(kEncStorageRootKey, (programFolder / "enc_storage").string());
    write(kGeodatabaseRootKey, (programFolder / "geodatabase").string());
    // The portrayal catalogues, installed into the program folder beside the programs.
    write(kProgramFilesRootKey, programFolder.string());
    // Kept relative, to be joined under the program files root: for "/p" the S-52 catalogue is
    // "/p/Portrayal/s52/s52.pct".
    write(kPortrayalRootKey, "Portrayal");
    write("portrayal/s52/path", "s52/s52.pct");
    write("portrayal/aio/path", "aio/aio.pct");
}

}  // namespace sdk
