/*
 * Looks up text values in the ini files of the toolkit's folder. GetConfigString opens a
 * configuration by name, reads one key into a variant and converts that to bytes; a result code
 * other than kToolkitOk from any step yields the caller's default. A configuration owns its ini
 * file, and GetConfigString opens it anew on each call.
 */
#include "viewinggroups/ToolkitConfig.h"

#include <filesystem>
#include <stdexcept>

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::viewinggroups {

namespace {
constexpr const char* kToolkitFolder = "charttoolkit";
constexpr const char* kDefaultConfiguration = "default";
}  // namespace

std::string GetAnyValueString(const ToolkitAny& value)
{
    switch (value.type) {
    case ToolkitAny::kEmpty:
    case ToolkitAny::kNull: return {};
    case ToolkitAny::kString: {
        std::string out;
        if (!value.text) return out;
        out.reserve(value.text->size());
        for (char16_t unit : *value.text) out.push_back(static_cast<char>(unit & 0xFF));
        return out;
    }
    default: throw std::runtime_error("Unsupported any type in GetAnyValue<std::string>()");
    }
}

ToolkitConfiguration::ToolkitConfiguration(std::unique_ptr<korvan::win::IniFile> ini) : ini_(std::move(ini)) {}
ToolkitConfiguration::~ToolkitConfiguration() = default;

int32_t ToolkitConfiguration::Value(const std::string& key, ToolkitAny& out) const
{
    // Splits at the last slash: "global/version/sdk_version" gives section "global/version" and
    // name "sdk_version".
    const auto slash = key.rfind('/');
    const std::string section = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    // Tested first because the fallback passed to ReadString would make a missing key look like an
    // empty value.
    if (!ini_->ValueExists(section, name)) return kToolkitKeyMissing;
    const std::string text = ini_->ReadString(section, name, "");
    out.type = ToolkitAny::kString;
    // Widens byte by byte without decoding. Where char is signed, 0xE9 becomes 0xFFE9, and the
    // mask in GetAnyValueString brings back 0xE9, so non-ASCII bytes survive the round trip.
    out.text = std::u16string(text.begin(), text.end());
    return kToolkitOk;
}

int32_t SDKGetConfig(const std::optional<std::string>& name, std::unique_ptr<ToolkitConfiguration>& out)
{
    const std::string file = (name ? *name : std::string(kDefaultConfiguration)) + ".ini";
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) return kToolkitNoConfiguration;
    const auto path = korvan::win::ProgramFolder() / kToolkitFolder / file;
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be queried counts as no
    // configuration.
    if (!std::filesystem::is_regular_file(path, ec)) return kToolkitNoConfiguration;
    out = std::make_unique<ToolkitConfiguration>(std::make_unique<korvan::win::IniFile>(path));
    return kToolkitOk;
}

int32_t ReadConfigString(const ToolkitConfiguration* configuration, const std::string& key, std::string& text)
{
    if (!configuration) return kToolkitNoConfiguration;
    ToolkitAny value;
    if (const int32_t rc = configuration->Value(key, value); rc != kToolkitOk) return rc;
    try {
        text = GetAnyValueString(value);
    } catch (const std::runtime_error&) {
        return kToolkitNotConvertible;
    }
    return kToolkitOk;
}

std::string GetConfigString(const std::optional<std::string>& configuration, const std::string& key, const std::string& def)
{
    std::unique_ptr<ToolkitConfiguration> config;
    if (SDKGetConfig(configuration, config) != kToolkitOk) return def;
    std::string text = def;
    return ReadConfigString(config.get(), key, text) == kToolkitOk ? text : def;
}

}  // namespace korvan::viewinggroups
