// Hexadecimal text and bytes.
#include "chartimport/keys/HexBytes.h"

#include "chartimport/ImportResults.h"

namespace korvan::chartimport {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int32_t HexToBytes(std::string_view text, ByteString& bytes)
{
    // Blanks and dots count here: "AB CD" has five characters and is refused, and `bytes` is then
    // still untouched.
    if (text.size() % 2 != 0) return kInvalidArgument;
    bytes.clear();
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '.') digits += c;
    bytes.reserve(digits.size() / 2);
    // Removing blanks and dots can leave an odd number of digits; the last one is then dropped, so
    // "AB.C" gives the single byte AB.
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        if (high < 0) return kExceptionOccurred;
        const int low = HexDigit(digits[i + 1]);
        // "4F" gives 4 * 16 + 15 = 79; "4G" gives 4.
        bytes.push_back(static_cast<uint8_t>(low < 0 ? high : high * 16 + low));
    }
    return kSuccess;
}

int32_t BytesToHex(const ByteString& bytes, std::string& text, bool grouped)
{
    if (bytes.empty()) return kSuccess;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (size_t i = 0; i < bytes.size(); ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
        // Three bytes 12 34 56 give "1234 56", while two give "1234 " with a blank at the end,
        // which callers have to trim.
        if (grouped && i % 2 == 1) out += ' ';
    }
    text = std::move(out);
    return kSuccess;
}

}  // namespace korvan::chartimport
