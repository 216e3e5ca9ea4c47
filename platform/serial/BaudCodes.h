#pragma once
// The settings' baud codes of a sentence port: 1 4800, 2 9600, 3 38400, 4 19200 (code 3 is the
// faster one). Any other code is not a valid setting.

namespace korvan::serial {

constexpr int kDefaultBaudCode = 1;

// True for the codes 1..4.
constexpr bool IsValidBaudCode(int code) { return code >= 1 && code <= 4; }

// The rate in bits per second of a valid code; 4800 for any other.
constexpr int BaudRateOfCode(int code) {
    constexpr int kRates[] = {4800, 4800, 9600, 38400, 19200};
    return IsValidBaudCode(code) ? kRates[code] : kRates[kDefaultBaudCode];
}

}  // namespace korvan::serial
