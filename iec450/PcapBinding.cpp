#include "iec450/PcapBinding.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/win/Trace.h"

namespace korvan::iec450 {

namespace {

PcapBinding g_binding;

int FindAllDevs(const char*, void*, pcap_if_t** alldevs, char* errbuf) { return ::pcap_findalldevs(alldevs, errbuf); }

// The kernel keeps each frame of a live capture in a slot as long as the snapshot or the link's
// largest frame. On the loopback adapter frames may be 64 kB long, and the default ring then held
// 16 frames: a capture thread kept from the processor for a moment on a busy machine lost a route
// file's datagrams. The captures use frames of at most an Ethernet frame's length, so slots for
// 1600 bytes lose nothing they use, and a ring of 4 MB keeps about 2,000 frames on any link.
constexpr int kLiveSnapshotBytes = 1600;
constexpr int kLiveRingBytes = 4 << 20;

// An adapter opened for live capture: promiscuous, with the given snapshot length (at most
// kLiveSnapshotBytes) and read time-out; "file://<path>" opens a capture file.
pcap_t* OpenSource(const char* source, int snaplen, int flags, int readTimeoutMs, void*, char* errbuf) {
    constexpr std::string_view kFile = "file://";
    if (std::string_view(source).substr(0, kFile.size()) == kFile) return ::pcap_open_offline(source + kFile.size(), errbuf);
    pcap_t* p = ::pcap_create(source, errbuf);
    if (p == nullptr) return nullptr;
    ::pcap_set_snaplen(p, std::min(snaplen, kLiveSnapshotBytes));
    ::pcap_set_buffer_size(p, kLiveRingBytes);
    ::pcap_set_promisc(p, flags & 1);
    ::pcap_set_timeout(p, readTimeoutMs);
    ::pcap_set_immediate_mode(p, 1);  // frames are handed over as they come, not per kernel block
    const int status = ::pcap_activate(p);
    if (status < 0) {
        std::snprintf(errbuf, PCAP_ERRBUF_SIZE, "%s", ::pcap_geterr(p));
        ::pcap_close(p);
        return nullptr;
    }
    return p;
}

int CompileFilter(pcap_t* p, bpf_program* fp, const char* str, int optimize, bpf_u_int32 netmask) {
    return ::pcap_compile(p, fp, str, optimize, netmask);
}

int NextPacket(pcap_t* p, pcap_pkthdr** header, const u_char** data) { return ::pcap_next_ex(p, header, data); }

int CreateSourceString(char* source, int, const char*, const char*, const char* name, char*) {
    std::snprintf(source, PCAP_BUF_SIZE, "%s", name != nullptr ? name : "");
    return 0;
}

std::string DottedAddress(const sockaddr* address) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr.s_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return text;
}

// Walks the IPv4 addresses of every device in list order; `visit` returns false to end the
// walk of that device's addresses.
template <typename Visit>
bool WalkAdapters(Visit visit) {
    const PcapBinding& b = Pcap();
    if (b.pcap_findalldevs_ex == nullptr || b.pcap_freealldevs == nullptr) return false;
    char error[PCAP_ERRBUF_SIZE] = {};
    pcap_if_t* devices = nullptr;
    if (b.pcap_findalldevs_ex("rpcap://", nullptr, &devices, error) != 0) {
        win::Trace("FindAdapters", error);
        return false;
    }
    for (pcap_if_t* d = devices; d != nullptr; d = d->next) {
        for (pcap_addr_t* a = d->addresses; a != nullptr; a = a->next) {
            if (a->addr == nullptr || a->addr->sa_family != AF_INET) continue;
            if (!visit(*d, DottedAddress(a->addr))) break;
        }
    }
    b.pcap_freealldevs(devices);
    return true;
}

}  // namespace

PcapBinding& Pcap() { return g_binding; }

bool PcapLibraryLoaded() {
    const PcapBinding& b = g_binding;
    return b.pcap_findalldevs_ex && b.pcap_freealldevs && b.pcap_open && b.pcap_datalink && b.pcap_compile &&
           b.pcap_setfilter && b.pcap_dump_open && b.pcap_next_ex && b.pcap_geterr && b.pcap_dump &&
           b.pcap_dump_close && b.pcap_close && b.pcap_createsrcstr;
}

bool LoadPcapLibrary() {
    if (PcapLibraryLoaded()) return true;
    PcapBinding& b = g_binding;
    b.pcap_findalldevs_ex = &FindAllDevs;
    b.pcap_freealldevs = &::pcap_freealldevs;
    b.pcap_open = &OpenSource;
    b.pcap_datalink = &::pcap_datalink;
    b.pcap_compile = &CompileFilter;
    b.pcap_setfilter = &::pcap_setfilter;
    b.pcap_dump_open = &::pcap_dump_open;
    b.pcap_next_ex = &NextPacket;
    b.pcap_geterr = &::pcap_geterr;
    b.pcap_dump = &::pcap_dump;
    b.pcap_dump_close = &::pcap_dump_close;
    b.pcap_close = &::pcap_close;
    b.pcap_createsrcstr = &CreateSourceString;
    return PcapLibraryLoaded();
}

bool UnloadPcapLibrary() { return true; }

std::string FirstAdapterAddress() {
    std::string first;
    try {
        WalkAdapters([&first](const pcap_if_t&, const std::string& address) {
            if (first.empty()) first = address;
            return false;
        });
    } catch (const std::exception& e) {
        win::LogError("FirstAdapterAddress", e.what());
    }
    return first.empty() ? "0.0.0.0" : first;
}

std::vector<std::string> ListAdapterAddresses() {
    std::vector<std::string> list;
    try {
        WalkAdapters([&list](const pcap_if_t&, const std::string& address) {
            list.push_back(address);
            return true;
        });
    } catch (const std::exception& e) {
        win::LogError("ListAdapterAddresses", e.what());
        list.clear();
    }
    return list;
}

std::string FindAdapterByAddress(const std::string& address) {
    if (address.empty()) return {};
    std::string found;
    try {
        WalkAdapters([&](const pcap_if_t& device, const std::string& a) {
            if (a != address) return true;
            found = device.name;
            return false;
        });
    } catch (const std::exception& e) {
        win::LogError("FindAdapterByAddress", e.what());
        return {};
    }
    return found;
}

}  // namespace korvan::iec450
