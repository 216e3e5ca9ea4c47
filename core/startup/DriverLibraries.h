#pragma once
// The optional driver libraries of the bridge hardware, loaded by name when present:
// Hobrim9x.dll (key driver), PULDO.DLL (chart-position link), VimoELog.dll (event log) and
// qeld.dll (keypad, control-unit keyboards and camera unit). None of them is one of the
// system's own files: they are looked for on the system's library search path only (never in
// the current or program folder), and a missing library or entry switches its feature off
// without a message.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace korvan::core {

// One loaded library; it stays loaded until the program ends.
class DriverLibrary {
public:
    virtual ~DriverLibrary() = default;
    // The address of an exported entry, null when there is none.
    virtual void* Entry(std::string_view name) = 0;
};

class DriverLibraryLoader {
public:
    virtual ~DriverLibraryLoader() = default;
    // The library of that file name, or null when it is not there or cannot be loaded.
    virtual std::unique_ptr<DriverLibrary> Load(std::string_view fileName) = 0;
};

// Production: the dynamic loader, by bare file name on its search path.
DriverLibraryLoader& SystemDriverLoader();

// Signatures of the entries the program calls itself.
using KeyDriverCall = int32_t (*)(int32_t);            // "_S4UB"
using KeyDriverWindow = void (*)(uint32_t);            // "_SHnd1": the application window
using PositionLinkPut = void (*)(int32_t, int32_t);    // "_TPutWPos"
using PositionLinkPutLimit = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t);  // "_TPutLimit": N, S, W, E, limit
using PositionLinkGetActive = int32_t (*)();           // "_TGetActive": not 0 while the link is active
using PositionLinkGetMark = void (*)(int32_t*, int32_t*);  // "_TGetMark": latitude, longitude, 1/600000 degree
using PositionLinkPutActive = void (*)(int32_t);       // "_TPutActive": 3 as the name-base program starts
using EventLogPut = void (*)(const char*);             // "_tePutMessage": zero-terminated text
using DriverStatus = int32_t (*)();                    // "_QELDGetStat", "_TKKBGetStat", "_TKKB2GetStat"
using KeypadPut = void (*)(const char*);               // "_QELDPutString": zero-terminated command text
using KeypadGetCommand = int32_t (*)();                // "_QELDGetCmd": 0 none, else code << 16 | value
using KeyboardLedPut = void (*)(int32_t);              // "_TKKBPutLedCmd", "_TKKB2PutLedCmd": the LED mask
using KeyboardGetKey = int32_t (*)();                  // "_TKKBGetKB", "_TKKB2GetKB": 0 none, else a key

// The entry points found, by entry name ("_S4UB", "_TPutWPos", "_QELDGetStat", ...); an entry
// that is missing, or whose library is missing, is absent.
class DriverEntryTable {
public:
    void* Find(std::string_view name) const;
    template <class Fn>
    Fn Get(std::string_view name) const { return reinterpret_cast<Fn>(Find(name)); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Set(std::string name, void* address);
    void Clear() { entries_.clear(); }

private:
    std::map<std::string, void*, std::less<>> entries_;
};

extern DriverEntryTable DriverEntries;

// Loads the four libraries and sets the driver flags (KeyDriverLoaded, PositionLinkActive,
// KeypadPresent, Keyboard1Present, Keyboard2Present, CameraControlAvailable):
//   - Hobrim9x.dll with "_S4UB": "_SHnd1" is called once with the application window when
//     present, and KeyDriverLoaded is set;
//   - PULDO.DLL: the link is active only with "_TPutLimit", "_TPut_Cursor", "_TPutWPos",
//     "_TGetMark" and "_TGetActive", and then "_TPutWPos"(0, 18) is called once;
//     "_TPutActive" is optional;
//   - VimoELog.dll: "_tePutMessage" (callers skip the call when it is missing);
//   - qeld.dll: without it the keypad and both keyboards are off; then, loaded or not, no
//     "_TNN3PutCmd" turns the camera control off, no "_TKKBGetStat" keyboard 1, no
//     "_TKKB2GetStat" keyboard 2; the simulated camera unit (outside/cameraunit) offers the
//     camera entries when the library does not and Platform.ini's [Outside] camera is "sim".
void LoadDriverLibraries(DriverLibraryLoader& loader, uint32_t applicationWindow);

// The lamps of the control-unit keyboards that are present all dark ("_TKKBPutLedCmd" and
// "_TKKB2PutLedCmd" with 0), as the program releases its devices.
void SwitchKeyboardLampsOff();

}  // namespace korvan::core
