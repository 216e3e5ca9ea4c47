#pragma once
// Text values of the chart toolkit's configuration store, addressed by slash-separated keys
// ("global/version/sdk_version"). Our toolkit keeps a configuration as an ini file in the
// "charttoolkit" folder of the program folder, named "<configuration>.ini" ("default.ini" for
// the default configuration); key "a/b/c" is key "c" of section "a/b". No file means the toolkit
// is not configured.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace korvan::win {
class IniFile;
}

namespace korvan::viewinggroups {

// Result codes of the reading operations.
inline constexpr int32_t kToolkitOk = 0;
inline constexpr int32_t kToolkitNotConvertible = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t kToolkitNoConfiguration = static_cast<int32_t>(0x80000004u);
inline constexpr int32_t kToolkitKeyMissing = static_cast<int32_t>(0x80000002u);

// The toolkit's variant holder: a type code and, for a string, its 16-bit code units.
struct ToolkitAny {
    static constexpr uint16_t kEmpty = 0, kNull = 1, kString = 14, kInt32 = 3;
    uint16_t type = kEmpty;
    std::optional<std::u16string> text;  // none: a string variant without a string
};

// The text of a variant: empty for no value, each code unit's low byte for a string.
// Throws std::runtime_error for any other type.
std::string GetAnyValueString(const ToolkitAny& value);

// An open configuration.
class ToolkitConfiguration {
public:
    explicit ToolkitConfiguration(std::unique_ptr<korvan::win::IniFile> ini);
    ~ToolkitConfiguration();
    // kToolkitOk and the value, or the store's failure (kToolkitKeyMissing).
    int32_t Value(const std::string& key, ToolkitAny& out) const;

private:
    std::unique_ptr<korvan::win::IniFile> ini_;
};

// Opens a configuration (none: the default one); kToolkitOk or kToolkitNoConfiguration.
int32_t SDKGetConfig(const std::optional<std::string>& name, std::unique_ptr<ToolkitConfiguration>& out);

// kToolkitOk with the value in `text`; otherwise `text` is unchanged.
int32_t ReadConfigString(const ToolkitConfiguration* configuration, const std::string& key, std::string& text);
// The value of `key`, or `def` on any failure.
std::string GetConfigString(const std::optional<std::string>& configuration, const std::string& key, const std::string& def);

}  // namespace korvan::viewinggroups
