#pragma once
// The toolkit's SENC geodatabase: the workspace factory (class "SencGdbWorkspaceFactoryCID")
// opens SENC database folders as workspaces, reads their root catalogues and lists the
// databases installed under the configured geodatabase root; a workspace validates its
// database.
//
// Properties: a workspace's 0 is the database name (string), 1 its compilation time (64-bit
// integer, an SDKTime); a root catalogue's 0 the name, 1 the compilation time, 3 whether it was
// built from a NavStick (boolean). A property that is not recorded gives SDK_E_NOT_FOUND.
// Workspace configuration keys: 2 the database folder, 5 the manual-update folder.
// Query parameter 101: 1 asks the validation to check every cell's presence.
// The features of a workspace's cells: Features.h.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/charttoolkit/Features.h"
#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk {

class IEnumSDKString : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IEnumSDKString";
    // SDK_OK with the next text, SDK_S_FALSE at the end.
    virtual SDKResult Next(SDKString* out) = 0;
};

class IEnumSDKAny : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IEnumSDKAny";
    virtual SDKResult Next(SDKAny* out) = 0;
};

}  // namespace sdk

namespace sdk::gdb {

inline constexpr int32_t kConfigDatabaseFolder = 2;
inline constexpr int32_t kConfigManualUpdateFolder = 5;
inline constexpr int32_t kPropertyName = 0;
inline constexpr int32_t kPropertyCompiled = 1;
inline constexpr int32_t kPropertyNavStick = 3;
inline constexpr int32_t kQueryCheckCells = 101;

class IWorkspaceConfiguration : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IWorkspaceConfiguration";
    virtual SDKResult SetParameter(int32_t key, const SDKAny& value) = 0;
};

class IQueryParameters;

class IWorkspace : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IWorkspace";
    virtual SDKResult GetProperty(int32_t index, SDKAny* out) = 0;
    // The factory that opened the workspace.
    virtual SDKResult GetWorkspaceFactory(IWorkspaceFactory** out) = 0;
    // A catalogue of the kinds in Features.h; SDK_E_NOT_FOUND for another kind.
    virtual SDKResult GetCatalog(int32_t kind, ICatalog** out) = 0;
    // The data sets whose coverage bounds meet `filter` (null: all) and pass the parameters
    // (null: none), in name order.
    virtual SDKResult EnumDatasets(geometry::IGeometry* filter, IQueryParameters* parameters, IEnumDataset** out) = 0;
    // A feature by its identity; SDK_E_NOT_FOUND when the workspace has none.
    virtual SDKResult GetFeature(ObjectID id, IFeature** out) = 0;
    // The feature class catalogue of a product standard (1: S-57).
    virtual SDKResult GetClassCatalog(int32_t productStandard, IClassCatalog** out) = 0;
    // A file of the database by the name a feature's attribute gives it. The name is chart data:
    // SDK_E_ARGUMENT for one that is empty, holds a path separator, a drive or "..", or is a
    // link; SDK_E_NOT_FOUND for a name the database has no regular file of.
    virtual SDKResult OpenFileDataset(const SDKString& name, IFileDataset** out) = 0;
};

class IRootCatalog : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IRootCatalog";
    virtual SDKResult GetProperty(int32_t index, SDKAny* out) = 0;
};

class IWorkspaceCollection : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IWorkspaceCollection";
};

class IQueryParameters : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IQueryParameters";
    virtual SDKResult SetParameter(int32_t key, const SDKAny& value) = 0;
    virtual SDKResult GetParameter(int32_t key, SDKAny* out) = 0;
};

class IValidationProgress : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IValidationProgress";
    virtual SDKResult OnProgress(int32_t step, double percent, bool* cancel) = 0;
};

class IValidation : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IValidation";
    // Step 1 checks the store's integrity, step 2 (with query parameter 101) every cell of the
    // root catalogue; the problems found come out as string variants. SDK_OK when none,
    // SDK_E_DATABASE when any, SDK_E_CANCELLED when the progress asked to stop.
    virtual SDKResult Validate(IQueryParameters* parameters, IValidationProgress* progress, IEnumSDKAny** problems) = 0;
};

class IWorkspaceFactoryUtil : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IWorkspaceFactoryUtil";
    virtual SDKResult CreateQueryParameters(IQueryParameters** out) = 0;
    // A rectangle geometry (type 4, one ring) from its corners; west above east crosses the
    // 180-degree meridian. SDK_E_ARGUMENT for south above north.
    virtual SDKResult CreateRectangleGeometry(int32_t south, int32_t west, int32_t north, int32_t east, geometry::IGeometry** out) = 0;
    // A catalogue that needs no workspace (kind 0, the data producer codes).
    virtual SDKResult OpenCatalog(int32_t kind, ICatalog** out) = 0;
};

class IWorkspaceFactory : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IWorkspaceFactory";
    virtual SDKResult CreateWorkspaceConfiguration(IWorkspaceConfiguration** out) = 0;
    virtual SDKResult OpenWorkspace(IWorkspaceConfiguration* configuration, IWorkspace** out) = 0;
    // Mode 0: read only.
    virtual SDKResult OpenWorkspaceFromFolder(const SDKString& folder, int32_t mode, IWorkspace** out) = 0;
    virtual SDKResult OpenRootCatalog(const SDKString& folder, IRootCatalog** out) = 0;
    // The folders of the installed databases, in name order; `reserved` must be 0.
    virtual SDKResult EnumInstalledDatabases(IEnumSDKString** out, int32_t reserved) = 0;
    virtual SDKResult GetWorkspaceCollection(IWorkspaceCollection** out) = 0;
};

}  // namespace sdk::gdb
