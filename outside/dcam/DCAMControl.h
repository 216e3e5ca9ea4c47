#pragma once
// The weather data centre's access control: it carries weather requests to the data centre and
// brings the replies back. The program drives it through IDCAMControl and answers its questions
// through the events interface. Every call is made on the thread that created the control (the
// main thread), and the events reach the sink on that thread while a call runs or while the
// thread's event loop runs. How the control works inside is written down in README.md beside
// this file.
//
// Texts are automation strings (UTF-16). Results are HRESULTs: negative is a failure, and a
// failing call leaves the text of its failure as the thread's error info (win::GetErrorInfo).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/Com.h"

namespace korvan::dcam {

using win::HRESULT;

// An automation string.
using BStr = std::u16string;

BStr ToBStr(std::string_view utf8);
std::string FromBStr(std::u16string_view text);

// Identifiers of the control's class, its interface and its events interface.
inline constexpr std::string_view CLSID_DCAMControl = "{40C08A29-67E4-42A4-B49F-CB21389F8703}";
inline constexpr std::string_view IID_IDCAMControl = "{F4AB91FA-D537-4BCC-A0D5-F496FD5167F2}";
inline constexpr std::string_view DIID__IDCAMControlEvents = "{E8DAD412-07AB-422E-9AB3-A9E594AA5D32}";

// ---- Events ------------------------------------------------------------------------------------

// Dispatch identifiers of the events.
enum class DcamEvent : int32_t {
    RequestFileName = 1,   // text by reference: the proposed request file path, replaced by the answer
    ResponseArrived = 2,   // no arguments: a status of the pending request has come in
    SendFolder = 3,        // text by reference: replaced by the send folder
    ReceivedFolder = 4,    // text by reference: replaced by the received folder
    RequestFileSaved = 5,  // text, text: the saved request file's path, the request's transfer id
};

// Variant types that occur in the events.
inline constexpr uint16_t VT_EMPTY = 0;
inline constexpr uint16_t VT_I4 = 3;
inline constexpr uint16_t VT_BSTR = 8;
inline constexpr uint16_t VT_BYREF = 0x4000;

// One argument of an event: a text by value (VT_BSTR), or the address of the control's string
// variable (VT_BSTR | VT_BYREF), which the answer replaces.
struct EventArgument {
    uint16_t vt = VT_EMPTY;
    BStr value;
    BStr* reference = nullptr;
};

// The result variant of an event call.
struct EventResult {
    uint16_t vt = VT_EMPTY;
    int32_t value = 0;
};

// The events interface, dispatch only: events are raised by dispatch identifier. The arguments
// come in the order of a dispatch call, the last declared argument first.
class IDCAMControlEvents {
public:
    virtual ~IDCAMControlEvents() = default;
    // `result` may be null.
    virtual HRESULT Invoke(int32_t dispid, std::span<const EventArgument> arguments, EventResult* result) = 0;
};

// ---- The control -------------------------------------------------------------------------------

class IDCAMControl {
public:
    virtual ~IDCAMControl() = default;

    // Must succeed before any other call. `dcamFolder` is the control's own folder: it reads
    // its configuration there ("configuration.xml") and keeps its pending request there.
    virtual HRESULT Initialize(const BStr& systemId, const BStr& dcamFolder, const BStr& productName,
                               const BStr& productVersion) = 0;
    // Adopts a configuration document.
    virtual HRESULT SetConfiguration(const BStr& configuration) = 0;
    // The default configuration document; its first character is U+FEFF.
    virtual HRESULT GetDefaultConfiguration(BStr& configuration) = 0;
    // Makes the request document the pending request (replacing one that was pending) and
    // starts it on the configured transport.
    virtual HRESULT SendRequest(const BStr& request) = 0;
    // S_OK with the pending request's latest status document; S_FALSE while none has arrived.
    virtual HRESULT PeekResponse(BStr& response) = 0;
    // In: a status document or request text. With a folder: stores the delivered files in that
    // folder (and nowhere else) and answers the final response document. Without a folder: drops
    // the pending request.
    virtual HRESULT GetResponse(BStr& response, const BStr& folder) = 0;
    // Takes in a reply file that reached the operator by other means.
    virtual HRESULT ImportResponseFile(const BStr& path) = 0;
    // Resumes the pending request on its transport.
    virtual HRESULT ContinueTransfer() = 0;

    // The connection point of the events interface.
    virtual HRESULT Advise(IDCAMControlEvents* sink, uint32_t& cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
};

// Creates the control registered on this machine (the class factory of CLSID_DCAMControl with
// the interface IID_IDCAMControl). REGDB_E_CLASSNOTREG when Platform.ini says [Outside] dcam=off.
HRESULT CreateDCAMControl(std::shared_ptr<IDCAMControl>& out);

}  // namespace korvan::dcam
