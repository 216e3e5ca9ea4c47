/*
 * Loads the optional hardware drivers through a DriverLibraryLoader and collects the addresses of
 * their entries in DriverEntries. LoadDriverLibraries then sets the global feature flags from what
 * the table holds, so each load comes before the checks that depend on it. LoadedLibraries owns
 * every library that loaded, because the table keeps bare addresses that are valid only while the
 * library stays open. SwitchKeyboardLampsOff works from the same table and flags and so relies on
 * the load having run.
 */
#include "core/startup/DriverLibraries.h"

#include <dlfcn.h>

#include <utility>
#include <vector>

#include "core/startup/StartupState.h"
#include "outside/cameraunit/CameraUnit.h"
#include "platform/win/Trace.h"

namespace korvan::core {

DriverEntryTable DriverEntries;

namespace {

class SystemLibrary : public DriverLibrary {
public:
    explicit SystemLibrary(void* handle) : handle_(handle) {}
    // Closing the handle can unmap the code, so addresses obtained from Entry must not be used
    // after this object is gone.
    ~SystemLibrary() override { dlclose(handle_); }
    // dlsym needs zero-terminated text, which a string_view does not promise; the temporary string
    // lives until the call returns.
    void* Entry(std::string_view name) override { return dlsym(handle_, std::string(name).c_str()); }

private:
    void* handle_;
};

class SystemLoader : public DriverLibraryLoader {
public:
    std::unique_ptr<DriverLibrary> Load(std::string_view fileName) override
    {
        // A bare name (no "/") is looked for on the loader's search path only.
        if (fileName.find('/') != std::string_view::npos) return nullptr;
        // RTLD_NOW makes a library with unresolved symbols fail here instead of at its first call;
        // RTLD_LOCAL keeps its symbols from satisfying those of libraries loaded later.
        void* handle = dlopen(std::string(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return nullptr;
        return std::make_unique<SystemLibrary>(handle);
    }
};

// The libraries loaded, kept until the program ends (their entries stay callable).
std::vector<std::unique_ptr<DriverLibrary>>& LoadedLibraries()
{
    static std::vector<std::unique_ptr<DriverLibrary>> libraries;
    return libraries;
}

// Loads a library and records the entries it has; null when it is not there.
DriverLibrary* LoadWithEntries(DriverLibraryLoader& loader, std::string_view file,
                               std::initializer_list<const char*> entries)
{
    std::unique_ptr<DriverLibrary> library = loader.Load(file);
    if (!library) {
        win::Trace("InitApplication", std::string(file) + " not present");
        return nullptr;
    }
    for (const char* name : entries) {
        // Only addresses that were found are stored, so a missing entry stays absent and the
        // caller decides what that means for the feature.
        if (void* address = library->Entry(name)) DriverEntries.Set(name, address);
    }
    win::Trace("InitApplication", std::string(file) + " loaded");
    // Ownership moves to the list before the raw pointer is returned. The pointer survives growth
    // of the vector, since only the unique_ptr moves and not the library object.
    LoadedLibraries().push_back(std::move(library));
    return LoadedLibraries().back().get();
}

}  // namespace

DriverLibraryLoader& SystemDriverLoader()
{
    static SystemLoader loader;
    return loader;
}

void* DriverEntryTable::Find(std::string_view name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

void DriverEntryTable::Set(std::string name, void* address) { entries_[std::move(name)] = address; }

void LoadDriverLibraries(DriverLibraryLoader& loader, uint32_t applicationWindow)
{
    // Key driver.
    if (LoadWithEntries(loader, "Hobrim9x.dll", {"_S4UB", "_SHnd1"}) && DriverEntries.Has("_S4UB")) {
        // The window call is optional: without "_SHnd1" the driver still counts as loaded.
        if (auto setWindow = DriverEntries.Get<KeyDriverWindow>("_SHnd1")) setWindow(applicationWindow);
        KeyDriverLoaded = true;
    }

    // Chart-position link.
    PositionLinkActive = LoadWithEntries(loader, "PULDO.DLL",
                                         {"_TPutLimit", "_TPut_Cursor", "_TPutWPos", "_TGetMark",
                                          "_TGetActive", "_TPutActive"}) != nullptr;
    if (PositionLinkActive) {
        // One missing entry of these five clears the flag again, but the library stays open and
        // the entries it did have stay in the table. The flag, not the table, therefore tells
        // whether the link is usable.
        bool complete = true;
        for (const char* name : {"_TPutLimit", "_TPut_Cursor", "_TPutWPos", "_TGetMark", "_TGetActive"})
            complete = complete && DriverEntries.Has(name);
        if (complete)
            DriverEntries.Get<PositionLinkPut>("_TPutWPos")(0, 18);
        else
            PositionLinkActive = false;
    }

    // Event log.
    LoadWithEntries(loader, "VimoELog.dll", {"_tePutMessage"});

    // Keypad, control-unit keyboards and camera unit.
    const bool qeld = LoadWithEntries(loader, "qeld.dll",
                                      {"_QELDGetStat", "_QELDGetCmd", "_QELDPutString", "_TNN3GetStat",
                                       "_TNN3GetError", "_TNN3PutCmd", "_TNN3GetFOVPT", "_TNN3PutTP",
                                       "_TNN3PutCurOBJ", "_TNN3SetResetPan", "_TKKBGetStat", "_TKKBGetLED",
                                       "_TKKBGetKB", "_TKKBPutLedCmd", "_TKKB2GetStat", "_TKKB2GetLED",
                                       "_TKKB2GetKB", "_TKKB2PutLedCmd"}) != nullptr;
    // The keypad and keyboard flags are only ever cleared in this function; a driver that is
    // present leaves them as they were.
    if (!qeld) {
        KeypadPresent = false;
        Keyboard1Present = false;
        Keyboard2Present = false;
    }
    // Without the driver's camera unit, the simulated one when the machine asks for it.
    if (!DriverEntries.Has("_TNN3PutCmd") && cameraunit::SimulatedCameraWanted()) {
        // Runs before the camera check below, so that a simulated "_TNN3PutCmd" counts as present
        // and camera control is left on.
        for (const char* name : cameraunit::kEntryNames) DriverEntries.Set(name, cameraunit::SimulatedEntry(name));
        win::Trace("InitApplication", "the simulated camera unit stands in for the control-unit driver's");
    }
    if (!DriverEntries.Has("_TNN3PutCmd")) CameraControlAvailable = false;
    if (!DriverEntries.Has("_TKKBGetStat")) Keyboard1Present = false;
    if (!DriverEntries.Has("_TKKB2GetStat")) Keyboard2Present = false;
}

void SwitchKeyboardLampsOff()
{
    // A keyboard gets the zero mask only if its flag is set and its entry was found; otherwise it
    // is passed over silently.
    const std::pair<bool, const char*> keyboards[] = {{Keyboard1Present, "_TKKBPutLedCmd"},
                                                      {Keyboard2Present, "_TKKB2PutLedCmd"}};
    for (const auto& [present, entry] : keyboards)
        if (present)
            if (auto put = DriverEntries.Get<KeyboardLedPut>(entry)) put(0);
}

}  // namespace korvan::core
