#pragma once
// The capture library's entry points, as one process-wide table. libpcap is linked, so the table
// is filled from it once and never emptied while a capture thread may still call it; tests may
// take an entry away to see how the input behaves without it. A source string "file://<path>"
// opens a capture file instead of an adapter. A live capture keeps at most 1600 bytes of each frame
// (longer than any frame the captures use) in a kernel ring of about 2,000 frames.

#include <pcap/pcap.h>

#include <string>
#include <vector>

namespace korvan::iec450 {

struct PcapBinding {
    int (*pcap_findalldevs_ex)(const char* source, void* auth, pcap_if_t** alldevs, char* errbuf) = nullptr;
    void (*pcap_freealldevs)(pcap_if_t* alldevs) = nullptr;
    pcap_t* (*pcap_open)(const char* source, int snaplen, int flags, int readTimeoutMs, void* auth,
                         char* errbuf) = nullptr;
    int (*pcap_datalink)(pcap_t* p) = nullptr;
    int (*pcap_compile)(pcap_t* p, bpf_program* fp, const char* str, int optimize, bpf_u_int32 netmask) = nullptr;
    int (*pcap_setfilter)(pcap_t* p, bpf_program* fp) = nullptr;
    pcap_dumper_t* (*pcap_dump_open)(pcap_t* p, const char* fname) = nullptr;
    int (*pcap_next_ex)(pcap_t* p, pcap_pkthdr** header, const u_char** data) = nullptr;
    char* (*pcap_geterr)(pcap_t* p) = nullptr;
    void (*pcap_dump)(u_char* user, const pcap_pkthdr* h, const u_char* sp) = nullptr;
    void (*pcap_dump_close)(pcap_dumper_t* p) = nullptr;
    void (*pcap_close)(pcap_t* p) = nullptr;
    int (*pcap_createsrcstr)(char* source, int type, const char* host, const char* port, const char* name,
                             char* errbuf) = nullptr;
    // (pcap_freecode is called after installing a compiled filter; it belongs to the library
    // linked with the table and needs no entry.)
};

// The table (filled by LoadPcapLibrary).
PcapBinding& Pcap();

bool PcapLibraryLoaded();
// Fills the table from the linked library; true when every entry is present.
bool LoadPcapLibrary();
// The library is linked and shared by every owner: nothing is freed, the table stays.
bool UnloadPcapLibrary();

// Dotted IPv4 address of the first adapter that has one, else "0.0.0.0".
std::string FirstAdapterAddress();
// The IPv4 address of every adapter, in the capture library's order; empty when it cannot list.
std::vector<std::string> ListAdapterAddresses();
// Capture device name of the adapter with this IPv4 address (the last one in list order when
// several carry it), else empty.
std::string FindAdapterByAddress(const std::string& address);

}  // namespace korvan::iec450
