#pragma once
// Text values of the chart toolkit's configuration store, addressed by slash-separated keys
// ("global/version/sdk_version"). Our toolkit keeps a configuration as an ini file in the
// "charttoolkit" folder of the program folder, named "<configuration>.ini" ("default.ini" for
// the default configuration); key "a/b/c" is key "c" of section "a/b". No file means the toolkit
// is not configured.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "outside/charttoolkit/SdkValues.h"

namespace korvan::win {
class IniFile;
}

namespace sdk {

// Result codes of the reading operations.
inline constexpr int32_t kToolkitOk = SDK_OK;
inline constexpr int32_t kToolkitNotConvertible = SDK_E_NOT_CONVERTIBLE;
inline constexpr int32_t kToolkitNoConfiguration = SDK_E_ARGUMENT;
inline constexpr int32_t kToolkitKeyMissing = SDK_E_GENERAL;

// The keys the toolkit itself reads.
inline constexpr const char* kConverterKey = "tools/s57_senc_converter";
inline constexpr const char* kVersionKey = "global/version/sdk_version";
inline constexpr const char* kEncStorageRootKey = "enc_storage/root_path";
inline constexpr const char* kGeodatabaseRootKey = "geodatabase/root_path";
// The portrayal catalogues: "<program files root>/<portrayal root>/<portrayal/NAME/path>".
inline constexpr const char* kProgramFilesRootKey = "global/program_files/root_path";
inline constexpr const char* kPortrayalRootKey = "portrayal/root_path";

// An open configuration.
class ToolkitConfiguration {
public:
    explicit ToolkitConfiguration(std::unique_ptr<korvan::win::IniFile> ini);
    ~ToolkitConfiguration();
    // kToolkitOk and the value (a string variant), or kToolkitKeyMissing.
    int32_t Value(const std::string& key, SDKAny& out) const;

private:
    std::unique_ptr<korvan::win::IniFile> ini_;
};

namespace base {
using ISDKConfiguration = ToolkitConfiguration;
}

// Opens a configuration (none: the default one); kToolkitOk or kToolkitNoConfiguration.
int32_t SDKGetConfig(const std::optional<std::string>& name, std::unique_ptr<ToolkitConfiguration>& out);

// kToolkitOk with the value in `text`; otherwise `text` is unchanged.
int32_t ReadConfigString(const ToolkitConfiguration* configuration, const std::string& key, std::string& text);
// The value of `key`, or `def` on any failure.
std::string GetConfigString(const std::optional<std::string>& configuration, const std::string& key, const std::string& def);

// Writes the default configuration of a program folder: our SENC converter, toolkit version
// "1.5.4", the ENC storage and geodatabase roots "enc_storage" and "geodatabase" inside the
// folder and the portrayal catalogues of the S-52 and overlay symbol sets in its "Portrayal"
// folder ("s52/s52.pct", "aio/aio.pct"). A program folder is left unconfigured until this is asked for. Throws
// std::runtime_error when the file cannot be written.
void WriteToolkitConfiguration(const std::filesystem::path& programFolder);

}  // namespace sdk
