#pragma once
// What the chart loading window needs of the program around it, each through an interface the
// composition root connects: the main window (its chart windows, the chart databases in its
// views), the chart synchronisation service, the update monitor and the chart engine database
// set-up. The program connects an explicit "none" where a service is absent.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace korvan::chartloading {

class MainWindowForChartLoading {
public:
    virtual ~MainWindowForChartLoading() = default;
    // The window the chart loading window docks in, at the bottom of its chart area.
    virtual QWidget& DockingWindow() = 0;
    // Left edge of the chart area in the docking window, pixels.
    virtual int ChartAreaLeft() = 0;
    // Hides the chart windows whose contents go stale while charts are installed.
    virtual void HideChartWindows() = 0;
    // Hides the message panel when it shows a chart update notice.
    virtual void HideUpdateNotice() = 0;
    // The chart database or layer of that name detached from the chart views: true when it was.
    virtual bool DetachChartDatabase(const std::string& name) = 0;
    virtual void AttachChartDatabase(const std::string& name) = 0;
    // The chart engine has a database of that name open.
    virtual bool HasChartDatabase(const std::string& name) = 0;
    // The main chart view has the AIO layer attached and on.
    virtual bool ShowsAio() = 0;
    // The program is in service mode (a service engineer's marker file is present).
    virtual bool InServiceMode() = 0;
    // The keyboard command configured for function key 1 or 2, when the keypad is enabled.
    virtual void ExecuteFunctionKeyCommand(int functionKey) = 0;
};

// The link with the outside chart synchronisation service, which grants the chart loader its
// lock and may hold the chart databases itself. The four service messages come through the
// main window; the link's events (1 to 8) go back to the main window as sync event messages.
class ChartSyncLink {
public:
    virtual ~ChartSyncLink() = default;
    virtual bool IsConnected() = 0;
    // The last state the service reported; trusted only while connected.
    virtual bool IsLoaderLocked() = 0;
    virtual bool IsServiceLocked() = 0;
    virtual bool ServiceMayLock() = 0;
    virtual void RequestLoaderLock(bool lock) = 0;
    virtual void SetLoaderIdle(bool idle) = 0;
    // The service's hello (its window), its loader lock, service lock and may-lock messages
    // (their wParam: 1 set, anything else clear).
    virtual void OnHello(uint32_t serviceWindow) = 0;
    virtual void OnLoaderLock(uint64_t wParam) = 0;
    virtual void OnServiceLock(uint64_t wParam) = 0;
    virtual void OnServiceMayLock(uint64_t wParam) = 0;
    // Once a second: the keep-alive to the service, or the disconnection when it stays silent.
    virtual void Tick() = 0;
};

// The link's events, the wParam of the sync event message.
enum class SyncEvent : int32_t {
    Connected = 1,
    Disconnected = 2,
    LoaderLockGranted = 3,
    LoaderLockReleased = 4,
    ServiceLocked = 5,
    ServiceFreed = 6,
    ServiceMayLock = 7,
    ServiceMayNotLock = 8,
};

// What an update monitor found: the folders with new chart data, the text and the database.
struct UpdateNotice {
    std::string folder;
    std::string alternativeFolder;
    std::string text;
    std::string database;
};

// The update monitor: looks at the two folders for new chart data on a thread of its own.
// `started` and `finished` are run on the main thread.
class ChartUpdateMonitor {
public:
    virtual ~ChartUpdateMonitor() = default;
    virtual void Start(const std::string& folder, const std::string& alternativeFolder, std::function<void()> started,
                       std::function<void(const UpdateNotice&)> finished) = 0;
};

// The chart engine database set-up, as the source pages ask it about a medium.
// The findings of ChartDatabaseSetup::MediumState.
inline constexpr int32_t kMediumNoDatabase = -1;
inline constexpr int32_t kMediumNotInstalled = 1;
inline constexpr int32_t kMediumSameEdition = 2;
inline constexpr int32_t kMediumNewer = 3;
inline constexpr int32_t kMediumOlder = 4;

class ChartDatabaseSetup {
public:
    virtual ~ChartDatabaseSetup() = default;
    // Reads the database of the medium at `mediumPath` (ending in a separator).
    virtual void ReadMediumDatabase(const std::string& mediumPath) = 0;
    // The finding: -1 nothing, 1 not installed, 2 the same edition installed, 3 newer, 4 older.
    virtual int32_t MediumState() = 0;
    // The name and edition of the medium's database read last.
    virtual std::string MediumDatabaseName() = 0;
    virtual int32_t MediumEdition() = 0;
    // Removes the installed database of the medium read last: 0 success, 1 unspecified error,
    // 4 registry error, 6 file system error, 7 Windows error.
    virtual int32_t RemoveMediumDatabase() = 0;
};

}  // namespace korvan::chartloading
