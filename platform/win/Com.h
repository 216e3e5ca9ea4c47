#pragma once
// COM-shaped plumbing without a COM runtime: result codes with their Windows numbers, a small
// VARIANT, OLE automation dates and GUIDs. The stand-ins for outside components speak these
// types so that their callers read as they would against the real components.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvan::win {

// ---- Result codes ----------------------------------------------------------------------------

using HRESULT = std::int32_t;

constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
inline constexpr HRESULT E_HANDLE = MakeHResult(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
inline constexpr HRESULT OLE_E_BLANK = MakeHResult(0x80040007);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
inline constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The system's English message for a code of the list above ("Unspecified error" for E_FAIL),
// or for one of the Windows error codes the components return as positive values
// (ERROR_NOT_READY 21, ERROR_BUSY 170); an empty text for any other code.
std::string_view SystemMessageText(HRESULT hr);

// The calling thread's error info (COM's IErrorInfo description): a component that fails sets
// the text of its failure, the caller takes it. Taking clears it, as GetErrorInfo does.
void SetErrorInfo(std::string description);
std::optional<std::string> GetErrorInfo();

// ---- OLE automation dates --------------------------------------------------------------------
// Days since 1899-12-30 00:00, the time of day as the fraction. Before that day the integer
// part counts back and the fraction still runs forward: -1.25 is 1899-12-29 06:00.

struct OleDate {
    double days = 0.0;
    friend bool operator==(const OleDate&, const OleDate&) = default;
};

struct DateTimeParts {
    int year = 1899;  // 100..9999
    int month = 12;   // 1..12
    int day = 30;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// nullopt for a day or time outside the calendar (month 13, 31 April, hour 24 ...).
std::optional<double> EncodeOleDate(const DateTimeParts& parts);
// Rounded to the nearest millisecond. nullopt for a value outside years 100..9999 or NaN.
std::optional<DateTimeParts> DecodeOleDate(double oleDate);

// Today's date on this machine's local clock (the time of day 0:00).
DateTimeParts LocalToday();

// UTC time points (the clock of the chart program runs in UTC).
double OleDateFromTime(std::chrono::system_clock::time_point utc);
std::chrono::system_clock::time_point TimeFromOleDate(double oleDate);

// ---- VARIANT ---------------------------------------------------------------------------------

class Variant {
public:
    using Value = std::variant<std::monostate, std::int32_t, double, bool, std::string,
                               std::vector<std::int32_t>, OleDate>;

    Variant() = default;
    Variant(std::int32_t v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::vector<std::int32_t> v) : value_(std::move(v)) {}
    Variant(OleDate v) : value_(v) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    template <typename T> bool Is() const { return std::holds_alternative<T>(value_); }
    // The value when the variant holds exactly this type, else nullptr.
    template <typename T> const T* Get() const { return std::get_if<T>(&value_); }
    const Value& value() const { return value_; }

    // Coercions in the manner of VariantChangeType, for the scalar types: int32 and double
    // convert both ways (double rounds half away from zero, out of range fails), bool is -1/0
    // as a number, a date is its day count, text parses as a decimal number. DISP_E_TYPEMISMATCH
    // when it does not convert.
    HRESULT ToInt32(std::int32_t& out) const;
    HRESULT ToDouble(double& out) const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    Value value_;
};

// ---- GUIDs -----------------------------------------------------------------------------------

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    friend bool operator==(const Guid&, const Guid&) = default;
};

// A random (version 4) GUID from the kernel's random source.
Guid NewGuid();
// Registry form, upper case with braces: "{6B29FC40-CA47-1067-B31D-00DD010662DA}".
std::string GuidToString(const Guid& guid);
// Lower case without braces: "6b29fc40-ca47-1067-b31d-00dd010662da".
std::string GuidToLowerString(const Guid& guid);
// Reads either form, in any case; nullopt for anything else.
std::optional<Guid> GuidFromString(std::string_view text);

}  // namespace korvan::win
