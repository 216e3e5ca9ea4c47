/*
 * Gathers this machine's IPv4 addresses from the registry and the interface table, and picks the
 * one the radar link uses. GetLocalAddresses puts the registry's pairs first, and that order
 * matters, because ChooseLocalAddress settles ties and falls back by list position. Addresses are
 * held as bytes in network order, so byte 0 is the leftmost number of the text. A source that
 * can't be read adds nothing to the list rather than throwing.
 */
#include "targets/radar/LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>

#include "platform/win/RegistryStore.h"

namespace korvan::sorna {
namespace {

constexpr const char* kAdaptersKey = "SYSTEM\\ControlSet001\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

std::string DottedText(const std::array<uint8_t, 4>& a)
{
    // Four three-digit numbers and three dots make 15 characters, which with the closing null fill
    // the buffer exactly.
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
    return text;
}

bool IsZero(const std::array<uint8_t, 4>& a) { return a == std::array<uint8_t, 4>{}; }

// A missing value and one of another type both give an empty list, so AddPairs then finds no
// pairs.
std::vector<std::string> ReadRegistryStrings(win::HKEY key, std::string_view name)
{
    win::RegValue v;
    if (win::RegQueryValueEx(key, name, &v) != 0) return {};
    if (v.type == win::REG_MULTI_SZ) return v.texts;
    if (v.type == win::REG_SZ) return {v.text};
    return {};
}

bool SameText(std::string a, std::string b)
{
    auto lower = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); }); };
    lower(a), lower(b);
    return a == b;
}

// Adds the pairs of two value names; true when one was usable.
bool AddPairs(win::HKEY key, const char* addresses, const char* masks, std::vector<IPAddressAndSubnet>& out)
{
    // Address i belongs to mask i and the shorter list sets the count: three addresses with two
    // masks give two pairs.
    const auto a = ReadRegistryStrings(key, addresses), m = ReadRegistryStrings(key, masks);
    bool any = false;
    for (size_t i = 0; i < std::min(a.size(), m.size()); ++i) {
        if (a[i].empty() || m[i].empty() || a[i] == "0.0.0.0" || a[i] == "127.0.0.1") continue;
        // Set before the repeat check, so a pair that is already listed still counts as usable and
        // keeps ReadRegistryAddresses from turning to the DHCP values.
        any = true;
        const IPAddressAndSubnet e{DottedAddress(a[i]), DottedAddress(m[i])};
        // Masks aren't compared: the first one listed for an address stays.
        const bool listed = std::any_of(out.begin(), out.end(), [&](const IPAddressAndSubnet& x) { return SameText(DottedText(x.address), DottedText(e.address)); });
        if (!listed) out.push_back(e);
    }
    return any;
}

}  // namespace

std::array<uint8_t, 4> DottedAddress(std::string_view text)
{
    in_addr a{};
    // inet_pton needs a terminated string, which a string_view doesn't promise.
    const std::string s(text);
    if (s.empty() || inet_pton(AF_INET, s.c_str(), &a) != 1) return {};
    const auto* b = reinterpret_cast<const uint8_t*>(&a.s_addr);
    return {b[0], b[1], b[2], b[3]};
}

std::vector<IPAddressAndSubnet> ReadRegistryAddresses()
{
    std::vector<IPAddressAndSubnet> out;
    win::HKEY adapters = 0;
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, kAdaptersKey, win::KEY_READ, &adapters) != 0) return out;
    std::vector<std::string> names;
    std::string name;
    // Ends at the first non-zero result, whether that is the end of the subkeys or an error.
    for (uint32_t i = 0; win::RegEnumKeyEx(adapters, i, &name) == 0; ++i) names.push_back(name);
    win::RegCloseKey(adapters);
    for (const std::string& adapter : names) {
        std::string upper = adapter;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (upper.find("DESCRIPTION") != std::string::npos) continue;
        win::HKEY tcpip = 0;
        if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, "SYSTEM\\ControlSet001\\Services\\" + adapter + "\\Parameters\\Tcpip",
                              win::KEY_READ, &tcpip) != 0)
            continue;
        if (!AddPairs(tcpip, "IPAddress", "SubnetMask", out)) AddPairs(tcpip, "DhcpIPAddress", "DhcpSubnetMask", out);
        win::RegCloseKey(tcpip);
    }
    return out;
}

std::vector<IPAddressAndSubnet> ReadAdapterAddresses(bool* readable)
{
    std::vector<IPAddressAndSubnet> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        if (readable) *readable = false;
        return out;
    }
    if (readable) *readable = true;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        IPAddressAndSubnet e;
        const auto* a = reinterpret_cast<const uint8_t*>(&reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        std::copy(a, a + 4, e.address.begin());
        // Without a netmask the mask stays zero, and ChooseLocalAddress leaves such an entry out
        // of its matching.
        if (i->ifa_netmask) {
            const auto* m = reinterpret_cast<const uint8_t*>(&reinterpret_cast<const sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
            std::copy(m, m + 4, e.mask.begin());
        }
        out.push_back(e);
    }
    freeifaddrs(list);
    return out;
}

std::vector<IPAddressAndSubnet> MergeAddressLists(const std::vector<IPAddressAndSubnet>& first,
                                                  const std::vector<IPAddressAndSubnet>& second)
{
    std::vector<IPAddressAndSubnet> out;
    // Address and mask are compared together, so one address with two different masks stays in
    // twice.
    for (const auto* list : {&first, &second})
        for (const IPAddressAndSubnet& e : *list)
            if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

std::vector<IPAddressAndSubnet> GetLocalAddresses()
{
    const auto registry = ReadRegistryAddresses();
    bool readable = false;
    const auto adapters = ReadAdapterAddresses(&readable);
    if (!readable && registry.empty()) return {};
    return MergeAddressLists(registry, adapters);
}

RadarLinkAddress ChooseLocalAddress(std::string_view ownAddressText, const std::vector<IPAddressAndSubnet>& list)
{
    const auto own = DottedAddress(ownAddressText);
    const IPAddressAndSubnet* preferred = nullptr;
    const IPAddressAndSubnet* best = nullptr;
    int bestCount = 0;
    for (const IPAddressAndSubnet& e : list) {
        if (IsZero(e.address) || IsZero(e.mask)) continue;
        // A later match replaces an earlier one, so the last preferred address wins, while the
        // strict comparison below keeps the first of equal counts.
        if (e.address[0] == 172 && e.address[1] == 31 && e.address[2] == 3) preferred = &e;
        if (!IsZero(own)) {
            // Counts equal octets from the left up to the first difference: if just the third
            // differs the count is 2, not 3. A count of 0 never becomes the best.
            int count = 0;
            while (count < 4 && e.address[size_t(count)] == own[size_t(count)]) ++count;
            if (count > bestCount) bestCount = count, best = &e;
        }
    }
    RadarLinkAddress r;
    // An empty list gives the own address with a 24-bit mask. A list without a match gives its
    // first entry, even one the loop passed over.
    if (preferred) r.chosen = *preferred;
    else if (best) r.chosen = *best;
    else if (list.empty()) r.chosen = IPAddressAndSubnet{own, {255, 255, 255, 0}};
    else r.chosen = list.front();
    char name[16];
    // Padded with zeros to three digits: a last octet of 7 gives SORNA007.
    std::snprintf(name, sizeof name, "SORNA%03d", r.chosen.address[3]);
    r.hostName = name;
    return r;
}

}  // namespace korvan::sorna
