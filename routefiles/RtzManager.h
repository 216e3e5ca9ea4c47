#pragma once
// The one place where the program reads and writes RTZ route files: plain .rtz files and
// .rtzp packages (a zip holding the document as "route.rtz"), their checks, conversion to and
// from the route record, and text escaping for attribute values.
//
// Failures are reported by the result (false, an empty text or -1) with the message in
// LastError: "RTZManager::<operation>: <text>". Nothing throws to the caller.
//
// A document holder is a caller-owned slot; operations work on the holder's document when one
// is passed, otherwise on the manager's own Document.
//
// Files are written as real UTF-8 (text in memory is UTF-8) through an atomic replace, so a
// failed save leaves the old file whole; a package is built in Data/RTZTemp below the program
// folder and then replaces the old package in one step.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "routefiles/RtzBinding.h"

namespace korvan::core {
struct R_typ;
}

namespace korvan::routefiles {

using RtzDocument = std::unique_ptr<RTZ::route>;

// The namespace names the manager writes.
inline constexpr std::string_view kXmlSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kXmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kRtz10Namespace = "http://www.cirm.org/RTZ/1/0";
inline constexpr std::string_view kRtzDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

class RTZManager {
public:
    RTZManager();
    ~RTZManager();
    RTZManager(const RTZManager&) = delete;
    RTZManager& operator=(const RTZManager&) = delete;

    // Deletes the held document.
    void ClearRTZ(RtzDocument* holder = nullptr);
    // Reads, parses and checks a .rtz or .rtzp file. A document that parses but fails the
    // checks stays held (result false, LastError the check's message).
    bool LoadRTZ(const std::filesystem::path& file, RtzDocument* holder = nullptr);
    // True when the held document passes every check.
    bool ValidateRTZ(RtzDocument* holder = nullptr);
    // Writes the held document (fixed declaration and namespaces, pretty-printed) as .rtz, or
    // as a package when the extension is .rtzp (any case).
    bool SaveRTZ(const std::filesystem::path& file, RtzDocument* holder = nullptr);

    // routeName of the held document, or empty.
    std::string GetRouteName(RtzDocument* holder = nullptr);
    // 1-based position of the first waypoint whose id is exactly `id`, or -1.
    int GetWaypointIdIdx(std::string_view id, RtzDocument* holder = nullptr);

    // Removes `folder` and everything below it (symbolic links are removed, never followed).
    // A folder that does not exist counts as removed.
    bool CleanTempDir(const std::filesystem::path& folder);
    // Unpacks the .rtz entries of a package into the temporary folder; the path of the first
    // one, or empty. A package that unpacks to more than kMaxPackageBytes is refused.
    std::string UnzipRTZP(const std::filesystem::path& package);
    static constexpr std::uint64_t kMaxPackageBytes = 64ULL << 20;
    // Writes a package holding `file` under its bare name.
    bool ZipRTZP(const std::filesystem::path& package, const std::filesystem::path& file);

    // The held document into a route record. A route of more than 500 waypoints is refused,
    // never cut. Route defaults missing from the document fall back on the most frequent
    // waypoint values, then on the settings wp_turn_std, wp_index_std and wp_spd_std.
    bool RTZtoRTYP(core::R_typ* route, RtzDocument* holder = nullptr);
    // A new document from a route record into the holder (entries whose leg geometry is 2 or
    // more are not route waypoints and are left out).
    bool RTYPtoRTZ(const core::R_typ* route, RtzDocument* holder = nullptr);

    // Escapes free text for an attribute value: &, CR LF, ", <, >.
    static std::string EncodeRTZText(std::string_view text);
    // Undoes EncodeRTZText; also turns the entity forms of Æ Ø Å æ ø å that older files hold
    // into the letters.
    static std::string DecodeRTZText(std::string_view text);

    static std::filesystem::path DataFolder();
    static std::filesystem::path TempFolder();

    RtzDocument Document;
    std::string LastError;

private:
    RtzDocument& Slot(RtzDocument* holder) { return holder ? *holder : Document; }
    void Fail(std::string_view operation, std::string_view text);
    // Validation without the catch-all; sets LastError on failure.
    bool Validate(const RTZ::route* document);
    // Tidy pretty printing; returns false with LastError set. Warnings go to `diagFile`.
    bool PrettyPrint(const std::string& raw, const std::filesystem::path& diagFile, std::string& out);
};

// The global instance.
RTZManager& TheRTZManager();

}  // namespace korvan::routefiles
