/*
 * Finds out which chart engine and chart toolkit are installed and keeps the result in global
 * variables. DetectComponentVersions runs the two detections one after the other, and both ask a
 * ComponentVersionSources instead of the system, so other sources can be passed in. The real ones
 * read the registry and the toolkit's configuration. The texts are overwritten only when a
 * detection finds something; ForgetComponentVersions puts all four values back to their starting
 * state.
 */
#include "viewinggroups/ComponentVersions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>

#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Paths.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/Trace.h"
#include "platform/win/WinError.h"
#include "outside/charttoolkit/ToolkitConfig.h"

namespace korvan::viewinggroups {

int32_t CMapEngineVersion = kEngineVersionUnknown;
int32_t AioSdkVersion = 0;
std::string CMapEngineVersionText = kEngineVersionTextUnknown;
std::string AioSdkVersionText;
const char* const ChartEngineErrorSection = "C-Map";
// No function in this file takes this lock. Detection writes plain globals, so a caller that runs
// it while other threads read them has to do the locking.
std::mutex ChartSupportLock;

namespace {

constexpr const char* kToolkitErrorLog = "base_library_error.log";
constexpr int32_t kMajorFallback = 4;
constexpr int32_t kMinorFallback = 2;

struct ToolkitRelease {
    const char* text;
    int32_t code;
};
// Tested in this order after "1.5." was found.
constexpr std::array<ToolkitRelease, 4> kToolkitReleases{{{"1.5.4", 154}, {"1.5.3", 153}, {"1.5.2", 152}, {"1.5.1", 151}}};
constexpr int32_t kToolkit15 = 150;
constexpr int32_t kToolkitOther = 199;

// The casts matter: std::tolower is undefined for negative values, which a plain char above 127
// can have.
bool ContainsNoCase(const std::string& text, const std::string& part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// The whole text has to be a number that fits: "4" gives 4, while "4.1", " 4", "+4", an empty text
// and an overflowing number all give `def`.
int32_t IntOr(const std::optional<std::string>& text, int32_t def)
{
    if (!text) return def;
    int32_t value = 0;
    const auto* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    return ec == std::errc() && ptr == end && !text->empty() ? value : def;
}

// Our engine records its installed version under its installation key.
class InstalledSources final : public ComponentVersionSources {
public:
    // Only the engine's own upgrade code is known. The key is opened just to see that it exists,
    // and its path then serves as the product code that ProductProperty opens again. On false,
    // `productCode` is left untouched.
    bool FirstRelatedProduct(const std::string& upgradeCode, std::string& productCode) override
    {
        if (upgradeCode != kEngineUpgradeCode) return false;
        korvan::win::HKEY key = 0;
        if (korvan::win::RegOpenKeyEx(korvan::win::HKEY_LOCAL_MACHINE, ce::kEngineKey, korvan::win::KEY_READ, &key) !=
            korvan::win::ERROR_SUCCESS)
            return false;
        korvan::win::RegCloseKey(key);
        productCode = ce::kEngineKey;
        return true;
    }
    std::optional<std::string> ProductProperty(const std::string& productCode, const std::string& property) override
    {
        korvan::win::HKEY key = 0;
        if (korvan::win::RegOpenKeyEx(korvan::win::HKEY_LOCAL_MACHINE, productCode, korvan::win::KEY_READ, &key) !=
            korvan::win::ERROR_SUCCESS)
            return std::nullopt;
        korvan::win::RegValue value;
        const long rc = korvan::win::RegQueryValueEx(key, property, &value);
        // Closed before the result is looked at, so that both ways out release the key.
        korvan::win::RegCloseKey(key);
        if (rc != korvan::win::ERROR_SUCCESS) return std::nullopt;
        // Numbers are handed on as decimal text, so that IntOr can treat both kinds of registry
        // value alike.
        if (value.type == korvan::win::REG_DWORD) return std::to_string(value.number);
        return value.text;
    }
    std::string ToolkitConfigString(const std::string& key, const std::string& def) override
    {
        return sdk::GetConfigString(std::nullopt, key, def);
    }
};

void DetectToolkit(ComponentVersionSources& sources)
{
    if (sources.ToolkitConfigString(sdk::kConverterKey, "").empty()) return;  // not configured
    AioSdkVersionText = sources.ToolkitConfigString(sdk::kVersionKey, "");
    AioSdkVersion = ToolkitVersionCode(AioSdkVersionText);
}

// The code is major * 100 + minor, so 5 and 3 give 503. Each part falls back on its own: with
// neither readable the result is 4 * 100 + 2 = 402, and with only the major 5 known it is 502. The
// engine counts as unknown only when no product is found or a source throws before the sum is
// stored.
void DetectEngine(ComponentVersionSources& sources)
{
    CMapEngineVersion = kEngineVersionUnknown;
    std::string product;
    if (!sources.FirstRelatedProduct(kEngineUpgradeCode, product)) return;
    CMapEngineVersion = IntOr(sources.ProductProperty(product, "VersionMajor"), kMajorFallback) * 100 +
                        IntOr(sources.ProductProperty(product, "VersionMinor"), kMinorFallback);
    if (auto text = sources.ProductProperty(product, "VersionString")) CMapEngineVersionText = *text;
}

}  // namespace

// Looks for the release anywhere in the text, so "Toolkit 1.5.3" gives 153. A 1.5 release outside
// the table, such as "1.5.0", gives 150, any other text 199, and an empty one 0, the same value as
// for no toolkit.
int32_t ToolkitVersionCode(const std::string& versionText)
{
    if (versionText.empty()) return 0;
    if (!ContainsNoCase(versionText, "1.5.")) return kToolkitOther;
    for (const auto& release : kToolkitReleases)
        if (ContainsNoCase(versionText, release.text)) return release.code;
    return kToolkit15;
}

void ForgetComponentVersions()
{
    CMapEngineVersion = kEngineVersionUnknown;
    CMapEngineVersionText = kEngineVersionTextUnknown;
    AioSdkVersion = 0;
    AioSdkVersionText.clear();
}

ComponentVersionSources& InstalledComponentSources()
{
    // Created on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static InstalledSources sources;
    return sources;
}

void DetectComponentVersions(ComponentVersionSources& sources)
{
    AioSdkVersion = 0;
    std::error_code ec;
    // This stands outside the try blocks, so the overload with an error code is used: a log that
    // cannot be deleted must not stop the detection. A log that does not exist is no error at all.
    std::filesystem::remove(korvan::win::ProgramFolder() / kToolkitErrorLog, ec);
    // Each detection has its own try block, so a failure in the toolkit's is logged and the engine
    // is still looked for. AioSdkVersion was set to 0 above and stays so if the toolkit's sources
    // throw.
    try {
        DetectToolkit(sources);
    } catch (const std::exception& e) {
        korvan::win::LogError("DetectComponentVersions", std::string("chart toolkit: ") + e.what());
    }
    try {
        DetectEngine(sources);
    } catch (const std::exception& e) {
        korvan::win::LogError("DetectComponentVersions", std::string("chart engine: ") + e.what());
    }
}

}  // namespace korvan::viewinggroups
