#pragma once
// The chart engine's database administration component: the installed databases with their
// editions, the database on a medium, the medium's signature check, install from a medium,
// replace and remove, and progress events while a database is copied.
//
// A database medium is a folder holding
//   DATABASE.TXT         "NAME=<database name>" and "EDITION=<number>" lines
//   <name>/              the database folder as installed (its chart.sqlite and any other files)
//   DATABASE.SIG, <name>/<file>.SIG
//                        an S-63 ENC signature file beside every file above: the producer's
//                        signature of the file, the scheme administrator's signature of the
//                        producer key, and that key
// The medium is signed when every file has its signature file and every signature verifies
// with the scheme administrator key in the engine folder (kSignatureKeyFile, the S-63 key text
// form). Without that key the check cannot be performed. The key is public: it ships with the
// engine (DBSIGN.TXT beside this file, placed in the engine folder of the programs' own folder at
// build time and copied into a new installation's engine folder).
//
// An installed database keeps the medium's DATABASE.TXT in its folder; its edition is read
// from there (0 when missing).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/win/Com.h"

namespace ce {

using korvan::win::HRESULT;
using korvan::win::Variant;

inline constexpr const char* kMediumDescriptorFile = "DATABASE.TXT";
inline constexpr const char* kSignatureSuffix = ".SIG";
inline constexpr const char* kSignatureKeyFile = "DBSIGN.TXT";  // in the engine folder

// Failure codes of the component.
inline constexpr HRESULT kCdAdminPathError = korvan::win::MakeHResult(0xE0000001);
inline constexpr HRESULT kCdAdminRegistryError = korvan::win::MakeHResult(0xE0000002);
inline constexpr HRESULT kCdAdminDatabaseFileError = korvan::win::MakeHResult(0xE0000003);
inline constexpr HRESULT kCdAdminNotInstalled = korvan::win::MakeHResult(0xE0000004);
inline constexpr HRESULT kCdAdminMediumError = korvan::win::MakeHResult(0xE0000005);
inline constexpr HRESULT kCdAdminFileSystemError = korvan::win::MakeHResult(0xE0000006);
inline constexpr HRESULT kCdAdminBusy = korvan::win::MakeHResult(0xE0000007);
inline constexpr HRESULT kCdAdminSystemError = korvan::win::MakeHResult(0xE0000008);
inline constexpr HRESULT kCdAdminDiskFull = korvan::win::MakeHResult(0xE0000009);
// The signature check could not be performed (no key to check with).
inline constexpr HRESULT kCdAdminCannotCheck = 1;

// Dispatch identifiers of the events.
enum class CdAdminEvent : int32_t {
    Progress = 1,  // one 32-bit integer: the percentage of the copy done
};

// The events interface, dispatch only.
class ICDAdminEvents {
public:
    virtual ~ICDAdminEvents() = default;
    virtual HRESULT Invoke(int32_t dispid, std::span<const Variant> arguments) = 0;
};

class ICDAdmin {
public:
    virtual ~ICDAdmin() = default;

    virtual HRESULT GetDatabaseCount(int32_t& count) = 0;
    virtual HRESULT GetDatabaseName(int32_t index, std::string& name) = 0;
    virtual HRESULT GetDatabaseEdition(int32_t index, int32_t& edition) = 0;
    virtual HRESULT GetCurrentDatabase(int32_t& index) = 0;
    virtual HRESULT SelectCurrentDatabase(int32_t index) = 0;
    // The database on the medium: its name and edition; `volumes` is the number of database
    // volumes on it (1). kCdAdminPathError for a folder that is not there, kCdAdminMediumError
    // when it holds no readable database or its name is not usable as a database name.
    virtual HRESULT GetMediumDatabase(const std::wstring& mediumPath, std::string& name, int32_t& edition,
                                      int32_t& volumes) = 0;
    // Puts the copy that InstallFromMedium staged (its `staged` text) in the place of the
    // installed database of the same name.
    virtual HRESULT ReplaceDatabase(const std::string& staged, int32_t flags) = 0;
    virtual HRESULT RemoveDatabase(int32_t index) = 0;
    // Copies the medium's database to the disk. A database of a name not installed yet is
    // registered at once; one of an installed name waits as a staged copy for ReplaceDatabase.
    // `staged` names the copy.
    virtual HRESULT InstallFromMedium(const std::wstring& mediumPath, int32_t flags, std::string& staged) = 0;
    // S_OK with `valid`; kCdAdminCannotCheck when there is no key to check with; E_INVALIDARG
    // for an empty path or a folder that is not there.
    virtual HRESULT CheckMediumSignature(const std::wstring& mediumPath, bool& valid) = 0;

    // Writes the status report of the installed databases (DatabaseStatus.h) to `path`, as one
    // atomic replacement; kCdAdminPathError when its folder is missing or cannot be written
    // (no file is left there then), E_INVALIDARG for an empty path.
    virtual HRESULT ExportDatabaseStatus(const std::wstring& path) = 0;

    // The connection point of the events interface. The sink must outlive its connection.
    virtual HRESULT Advise(ICDAdminEvents* sink, uint32_t& cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
};

// The scheme administrator key the medium checks take: kSignatureKeyFile in the engine folder.
std::filesystem::path SignatureKeyPath();

// Creates the component of this machine's engine. REGDB_E_CLASSNOTREG when the engine is not
// registered (EngineInstall::isRegistered).
HRESULT CreateCDAdmin(std::shared_ptr<ICDAdmin>& out);

}  // namespace ce
