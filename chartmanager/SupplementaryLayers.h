#pragma once
// Supplementary chart layers: additional information a chart database carries beside its charts
// (notices, tide ports, piracy reports and the engine's other layers), switched per database and
// remembered in Supplementary.ini in the program folder. Two layers are the program's own: the
// Admiralty Information Overlay (80, drawn by the main chart view) and the tide overlay (81,
// owned by the tide manager). Main thread only.
//
// Supplementary.ini: one section per database name (exact), key = layer id in decimal, value
// "1" on / "0" off. A missing key, a value that is not a whole number and one outside the int
// range mean "no stored choice" (-1); any other non-zero number means on.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvan::win {
class IniFile;
}

namespace korvan::chartmanager {

struct TMapSupplementaryData {
    std::string database;
    std::string name;
    std::string description;
    int32_t id = -1;      // 0..255
    bool state = false;   // shown
};

enum SupplementaryLayerId : int32_t {
    kLayerAio = 80,
    kLayerTide = 81,
    kLayerTidePorts = 183,
    kLayerEngine185 = 185,
    kLayerNeverListed = 190,
    kLayerEngine193 = 193,
    kLayerPiracy = 229,
};
inline constexpr int32_t kLastLayerId = 255;
inline constexpr int32_t kLayerCapacity = 256;
inline constexpr char kSupplementaryFile[] = "Supplementary.ini";
inline constexpr int32_t kNoStoredChoice = -1;

// A database named "(S63-GB)" or "CAES" carries the Admiralty Information Overlay.
bool IsAioDatabase(const std::string& name);

// The chart engine's supplementary-layer face of one database.
class EngineSupplementaryLayers {
public:
    virtual ~EngineSupplementaryLayers() = default;
    // Up to `capacity` layer ids; false when the engine refuses.
    virtual bool ListLayers(std::vector<int32_t>& ids, int32_t capacity) = 0;
    virtual bool LayerName(int32_t id, std::string& out) = 0;
    virtual bool LayerDescription(int32_t id, std::string& out) = 0;
    virtual bool SetLayerState(int32_t id, bool on) = 0;
    // Bit 0 set: the layer is shown.
    virtual bool LayerStateFlags(int32_t id, uint32_t& flags) = 0;
};

// The open chart databases, as the chart manager lists them.
class DatabasesForSupplementaryLayers {
public:
    virtual ~DatabasesForSupplementaryLayers() = default;
    // The engine layers of an open database; null when no open database has that name or the
    // database offers no layers.
    virtual EngineSupplementaryLayers* LayersOf(const std::string& database) = 0;
    virtual bool HasDatabase(const std::string& database) const = 0;
};

// The layers the program draws itself and the views' piracy flag.
class OverlaysForSupplementaryLayers {
public:
    virtual ~OverlaysForSupplementaryLayers() = default;
    virtual bool AioToolkitPresent() const = 0;
    virtual bool MainViewExists() const = 0;
    virtual bool AioShown() const = 0;
    virtual bool AioAttached() const = 0;
    virtual void SetAioShown(bool shown) = 0;
    virtual bool TideServerPresent() const = 0;
    virtual bool TideMapDataActive() const = 0;
    virtual void SetTideMapDataActive(bool active) = 0;
    // Every view's piracy-layer flag.
    virtual void SetPiracyLayerShown(bool shown) = 0;
};

// The stored choices of Supplementary.ini.
class SupplementaryChoices {
public:
    explicit SupplementaryChoices(std::filesystem::path file);
    ~SupplementaryChoices();
    // 1 on, 0 off, kNoStoredChoice when none is stored or the entry cannot be read (logged once
    // per entry).
    int32_t Read(const std::string& database, int32_t id);
    void Write(const std::string& database, int32_t id, bool on);

private:
    std::unique_ptr<korvan::win::IniFile> ini_;
    std::set<std::string> reported_;
};

class SupplementaryLayers {
public:
    SupplementaryLayers(DatabasesForSupplementaryLayers& databases, OverlaysForSupplementaryLayers& overlays,
                        SupplementaryChoices& choices)
        : databases_(databases), program_(overlays), choices_(choices)
    {
    }

    void GetSupplementaryData(const std::string& database, std::vector<TMapSupplementaryData>* list);
    // The layer's resulting state.
    bool SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store);
    // True when the stored choice is on.
    bool ApplySupplementaryLayerSetting(const std::string& database, int32_t id);
    bool SwitchOffSupplementaryLayers(const std::string& database, bool store);
    const std::vector<std::string>& piracyLayerDatabases() const { return piracyLayerDatabases_; }
    // A closed database's piracy layer no longer counts; the views' flag goes with the last one,
    // and the AIO overlay with an AIO database.
    void DatabaseClosed(const std::string& database);
    // The manager closed every database: no piracy layer counts, and no view is left to tell.
    void ForgetPiracyLayers() { piracyLayerDatabases_.clear(); }

private:
    void piracyOn(const std::string& database);
    void piracyOff(const std::string& database);

    DatabasesForSupplementaryLayers& databases_;
    OverlaysForSupplementaryLayers& program_;
    SupplementaryChoices& choices_;
    std::vector<std::string> piracyLayerDatabases_;
};

}  // namespace korvan::chartmanager
