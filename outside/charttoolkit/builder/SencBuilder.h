#pragma once
// The toolkit's SENC builder (component "SENCBuilderCID"): it recognises ENC sources and
// NavStick media, names their data server, compiles ENC exchange sets and NavStick media into
// SENC databases, rebuilds and copies them, and forgets the ENC data it keeps for a database.
// While a building call runs it reports to the callbacks registered on its connection point
// "ISENCBuilderCallback" and stops when one of them asks to cancel.
//
// A SENC database is a folder holding a chart store ("chart.sqlite") and its root catalogue
// ("root.cat"). Builds and copies are made in a hidden folder beside the target and renamed
// into place when complete, so that a failed, cancelled or interrupted job leaves the database
// of that name as it was. A target that is a link is refused.
//
// A NavStick medium: INFO/NAVTOR with OpArea.GML and InternalDB/ENCSync.db3 (it carries an ENC
// exchange set below ENC_ROOT) or InternalDB/NavSync.db3 (it carries a ready SENC database in
// INFO/SENC).

#include <cstdint>

#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk {

class IConnectionPoint : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IConnectionPoint";
    // Registers a sink (which must answer for the point's interface); the cookie names it.
    virtual SDKResult Advise(ISDKComponent* sink, uint32_t* cookie) = 0;
    virtual SDKResult Unadvise(uint32_t cookie) = 0;
};

class IConnectionPointContainer : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IConnectionPointContainer";
    virtual SDKResult FindConnectionPoint(const InterfaceId& id, IConnectionPoint** out) = 0;
};

}  // namespace sdk

namespace sdk::gdb::senc {

// Flags of CheckMedium.
inline constexpr uint64_t kMediumEncRoot = 1;  // an ENC exchange set below "ENC_ROOT"
inline constexpr uint64_t kMediumSenc = 4;     // a ready SENC database in "INFO/SENC"

class ISENCBuilderCallback : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISENCBuilderCallback";
    virtual SDKResult OnStage(const int32_t* stage, const int32_t* step, const int32_t* stepCount, const int32_t* percent,
                              bool* cancel) = 0;
    virtual SDKResult OnBuilderMessage(const SDKResult* code, const SDKString* cell) = 0;
    virtual SDKResult OnConverterMessage(const bool* isError, const SDKString* message) = 0;
    virtual SDKResult OnMakeSencMessage(const bool* isError, const SDKString* message) = 0;
};

class ISENCBuilder : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISENCBuilder";
    virtual SDKResult CheckEncSource(const SDKAny& folder, bool* recognised, uint64_t* flags) = 0;
    virtual SDKResult CheckMedium(const SDKAny& folder, bool* recognised, uint64_t* flags) = 0;
    // The two characters of the source's S-63 data server ("??" for plain S-57 data).
    virtual SDKResult GetDataServerCode(const SDKAny& folder, char (*code)[2]) = 0;
    virtual SDKResult BuildFromNavStick(const SDKString& medium, const SDKString& target) = 0;
    virtual SDKResult BuildFromEnc(const SDKString& name, const SDKString& source, const SDKString& target,
                                   const SDKString& encStorage, const SDKString& certificates) = 0;
    virtual SDKResult BuildInto(const SDKString& target, const SDKString& source) = 0;
    virtual SDKResult Rebuild(const SDKString& target, const SDKString& encSource, const SDKString& text) = 0;
    virtual SDKResult ForgetDatabase(const SDKString& name, const SDKString& encStorage) = 0;
    virtual SDKResult CopySenc(const SDKString& source, const SDKString& target) = 0;
};

SDKResult CreateSencBuilder(ISDKComponent** out);

}  // namespace sdk::gdb::senc
