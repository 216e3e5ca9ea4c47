#include "platform/win/RegistryHive.h"

#include "platform/win/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace korvan::win {
namespace {

// Subkeys are listed as the system lists them: by name compared in upper case.
bool NameBefore(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.size() < b.size();
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// ---- writing ----

std::string Quoted(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : Utf8ToCp1252(utf8)) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string HexList(std::string_view prefix, const std::string& bytes) {
    std::string out(prefix);
    std::size_t column = out.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
        out += hex;
        column += 2;
        if (i + 1 < bytes.size()) {
            out += ',';
            ++column;
            if (column > 76) {
                out += "\\\n  ";
                column = 2;
            }
        }
    }
    return out;
}

std::string FormatData(const RegValue& v) {
    switch (v.type) {
    case REG_SZ:
        if (v.text.find_first_of("\r\n") == std::string::npos) return Quoted(v.text);
        return HexList("hex(1):", Utf8ToCp1252(v.text) + '\0');
    case REG_DWORD: {
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", v.number);
        return text;
    }
    case REG_EXPAND_SZ:
        return HexList("hex(2):", Utf8ToCp1252(v.text) + '\0');
    case REG_MULTI_SZ: {
        std::string bytes;
        for (const auto& s : v.texts) bytes += Utf8ToCp1252(s) + '\0';
        bytes += '\0';
        return HexList("hex(7):", bytes);
    }
    case REG_BINARY:
        return HexList("hex:", std::string(v.bytes.begin(), v.bytes.end()));
    default: {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", v.type);
        return HexList(prefix, std::string(v.bytes.begin(), v.bytes.end()));
    }
    }
}

void FormatKey(const RegistryKey& key, const std::string& path, std::string& out) {
    // Every key gets its header, so empty keys survive a save.
    out += '[' + Utf8ToCp1252(path) + "]\n";
    for (const auto& [name, value] : key.values)
        out += (name.empty() ? std::string("@") : Quoted(name)) + '=' + FormatData(value) + '\n';
    out += '\n';
    for (const auto& sub : key.subkeys) FormatKey(*sub, path + '\\' + sub->name, out);
}

// ---- reading ----

// A quoted text at the start of `s` (REGEDIT4 escapes \\ and \"); moves `s` past it.
bool ReadQuoted(std::string_view& s, std::string& out) {
    if (s.empty() || s.front() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[++i];
        } else if (s[i] == '"') {
            s.remove_prefix(i + 1);
            out = Cp1252ToUtf8(out);
            return true;
        } else {
            out += s[i];
        }
    }
    return false;
}

bool ReadHexBytes(std::string_view s, std::string& out) {
    out.clear();
    s = Trim(s);
    if (s.empty()) return true;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(',', start);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view item = Trim(s.substr(start, end - start));
        unsigned value = 0;
        const auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), value, 16);
        if (item.empty() || item.size() > 2 || ec != std::errc() || p != item.data() + item.size())
            return false;
        out += static_cast<char>(value);
        start = end + 1;
    }
    return true;
}

std::vector<std::string> SplitAtNul(const std::string& bytes) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        if (end == start) break;  // the empty string ends the list
        parts.push_back(Cp1252ToUtf8(bytes.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

std::string UpToNul(const std::string& bytes) { return Cp1252ToUtf8(bytes.substr(0, bytes.find('\0'))); }

bool ParseData(std::string_view s, RegValue& v) {
    s = Trim(s);
    std::string text;
    if (!s.empty() && s.front() == '"') {
        if (!ReadQuoted(s, text) || !Trim(s).empty()) return false;
        v = RegValue::String(text);
        return true;
    }
    if (s.substr(0, 6) == "dword:") {
        const std::string_view digits = s.substr(6);
        std::uint32_t n = 0;
        const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 16);
        if (digits.empty() || digits.size() > 8 || ec != std::errc() || p != digits.data() + digits.size())
            return false;
        v = RegValue::Dword(n);
        return true;
    }
    std::uint32_t type = REG_BINARY;
    if (s.substr(0, 4) == "hex(") {
        const auto close = s.find(')');
        if (close == std::string_view::npos) return false;
        const auto [p, ec] = std::from_chars(s.data() + 4, s.data() + close, type, 16);
        if (ec != std::errc() || p != s.data() + close) return false;
        s.remove_prefix(close + 1);
    } else if (s.substr(0, 3) == "hex") {
        s.remove_prefix(3);
    } else {
        return false;
    }
    if (s.empty() || s.front() != ':') return false;
    std::string bytes;
    if (!ReadHexBytes(s.substr(1), bytes)) return false;
    switch (type) {
    case REG_SZ: v = RegValue::String(UpToNul(bytes)); break;
    case REG_EXPAND_SZ: v = RegValue::ExpandString(UpToNul(bytes)); break;
    case REG_MULTI_SZ: v = RegValue::MultiString(SplitAtNul(bytes)); break;
    case REG_DWORD:
        if (bytes.size() != 4) return false;
        v = RegValue::Dword(static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8 |
                            static_cast<std::uint8_t>(bytes[2]) << 16 |
                            static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[3])) << 24);
        break;
    default: v = RegValue::Binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), type);
    }
    return true;
}

}  // namespace

// ---- RegValue ----

RegValue RegValue::String(std::string_view text) {
    RegValue v;
    v.type = REG_SZ;
    v.text = text;
    return v;
}

RegValue RegValue::ExpandString(std::string_view text) {
    RegValue v = String(text);
    v.type = REG_EXPAND_SZ;
    return v;
}

RegValue RegValue::Dword(std::uint32_t number) {
    RegValue v;
    v.type = REG_DWORD;
    v.number = number;
    return v;
}

RegValue RegValue::MultiString(std::vector<std::string> texts) {
    RegValue v;
    v.type = REG_MULTI_SZ;
    v.texts = std::move(texts);
    return v;
}

RegValue RegValue::Binary(std::vector<std::uint8_t> bytes, std::uint32_t type) {
    RegValue v;
    v.type = type;
    v.bytes = std::move(bytes);
    return v;
}

// ---- RegistryKey ----

RegistryKey* RegistryKey::Subkey(std::string_view subName) const {
    for (const auto& sub : subkeys)
        if (EqualsNoCase(sub->name, subName)) return sub.get();
    return nullptr;
}

RegistryKey& RegistryKey::AddSubkey(std::string_view subName) {
    auto key = std::make_unique<RegistryKey>();
    key->name = subName;
    const auto at = std::upper_bound(subkeys.begin(), subkeys.end(), subName,
                                     [](std::string_view n, const auto& k) { return NameBefore(n, k->name); });
    return **subkeys.insert(at, std::move(key));
}

const RegValue* RegistryKey::Value(std::string_view valueName) const {
    for (const auto& [name, value] : values)
        if (EqualsNoCase(name, valueName)) return &value;
    return nullptr;
}

void RegistryKey::SetValue(std::string_view valueName, const RegValue& value) {
    for (auto& [name, old] : values) {
        if (EqualsNoCase(name, valueName)) {
            old = value;
            return;
        }
    }
    values.emplace_back(std::string(valueName), value);
}

bool RegistryKey::DeleteValue(std::string_view valueName) {
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const auto& v) { return EqualsNoCase(v.first, valueName); });
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}

bool RegistryKey::DeleteSubkey(std::string_view subName) {
    const auto it = std::find_if(subkeys.begin(), subkeys.end(),
                                 [&](const auto& k) { return EqualsNoCase(k->name, subName); });
    if (it == subkeys.end()) return false;
    subkeys.erase(it);
    return true;
}

// ---- RegistryHive ----

std::vector<std::string> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

RegistryHive::RegistryHive(std::string rootName) : rootName_(std::move(rootName)) { root_.name = rootName_; }

RegistryKey* RegistryHive::Find(const std::vector<std::string>& path) {
    RegistryKey* key = &root_;
    for (const auto& part : path)
        if ((key = key->Subkey(part)) == nullptr) return nullptr;
    return key;
}

RegistryKey& RegistryHive::Create(const std::vector<std::string>& path, bool* created) {
    RegistryKey* key = &root_;
    bool made = false;
    for (const auto& part : path) {
        RegistryKey* sub = key->Subkey(part);
        made = sub == nullptr;
        key = made ? &key->AddSubkey(part) : sub;
    }
    if (created != nullptr) *created = made;
    return *key;
}

void RegistryHive::Parse(std::string_view bytes, std::vector<std::string>* errors) {
    root_.values.clear();
    root_.subkeys.clear();
    auto fail = [&](int lineNo, std::string_view why) {
        if (errors != nullptr)
            errors->push_back("line " + std::to_string(lineNo) + ": " + std::string(why));
    };
    RegistryKey* current = nullptr;
    int lineNo = 0;
    std::size_t start = 0;
    bool sawHeader = false;
    while (start < bytes.size()) {
        // A logical line: physical lines ending in "\" continue on the next one.
        std::string line;
        const int firstLine = lineNo + 1;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string_view::npos) end = bytes.size();
            const std::string_view physical = Trim(bytes.substr(start, end - start));
            start = end + 1;
            ++lineNo;
            // Hex lists break after a comma (or right after "hex:") with a trailing "\".
            const std::size_t n = physical.size();
            if (n >= 2 && physical[n - 1] == '\\' && (physical[n - 2] == ',' || physical[n - 2] == ':')) {
                line += physical.substr(0, physical.size() - 1);
                continue;
            }
            line += physical;
            break;
        }
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';') continue;
        if (!sawHeader) {
            sawHeader = true;
            if (text == "REGEDIT4") continue;
            fail(firstLine, "the file does not start with REGEDIT4");
        }
        if (text.front() == '[') {
            current = nullptr;
            if (text.back() != ']') {
                fail(firstLine, "unclosed key name");
                continue;
            }
            auto path = SplitKeyPath(Cp1252ToUtf8(text.substr(1, text.size() - 2)));
            if (path.empty() || !EqualsNoCase(path.front(), rootName_)) {
                fail(firstLine, "key outside " + rootName_);
                continue;
            }
            path.erase(path.begin());
            current = &Create(path, nullptr);
            continue;
        }
        if (current == nullptr) {
            fail(firstLine, "value outside a key");
            continue;
        }
        std::string_view rest = text;
        std::string name;
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else if (!ReadQuoted(rest, name) || name.empty()) {
            fail(firstLine, "unreadable value name");
            continue;
        }
        rest = Trim(rest);
        RegValue value;
        if (rest.empty() || rest.front() != '=' || !ParseData(rest.substr(1), value)) {
            fail(firstLine, "unreadable value data");
            continue;
        }
        current->SetValue(name, value);
    }
}

std::string RegistryHive::Format() const {
    std::string out = "REGEDIT4\n\n";
    if (!root_.values.empty()) {
        RegistryKey valuesOnly;
        valuesOnly.values = root_.values;
        FormatKey(valuesOnly, rootName_, out);
    }
    for (const auto& sub : root_.subkeys) FormatKey(*sub, rootName_ + '\\' + sub->name, out);
    return out;
}

}  // namespace korvan::win
