/*
 * Keeps windows as small text files of key=value lines and turns them back into entries, checked
 * against the running processes. Write saves an entry under a name built from its handle. List and
 * Find read it through ReadEntry, which checks its shape and the file's owner, then ask OwnerRuns
 * whether the recorded start time still matches. List deletes stale entries as it goes, while Find
 * leaves them in place. Nothing is cached, so each call reads the folder as it is.
 */
#include "platform/win/BusDirectory.h"

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

constexpr std::string_view kEntryPrefix = "wnd-";
constexpr std::size_t kHexDigits = 8;

// Reverses EntryPath, so both must agree on the prefix and the digit count: "wnd-0004d201" gives
// 0x4d201. Eight hex digits always fit in 32 bits, and 0 is refused because it stands for no
// window.
std::optional<std::uint32_t> HandleFromEntryName(std::string_view name) {
    if (name.size() != kEntryPrefix.size() + kHexDigits || !name.starts_with(kEntryPrefix)) {
        return std::nullopt;
    }
    std::uint32_t hwnd = 0;
    const char* first = name.data() + kEntryPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, hwnd, 16);
    if (ec != std::errc() || end != last || hwnd == 0) return std::nullopt;
    return hwnd;
}

// Entry texts are one line each: line breaks inside a title or class become blanks.
std::string OneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Succeeds just when the whole text is a number: "12x" and an empty text fail. For "12x" `out` has
// already been set to 12, so rely on it after true alone.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<BusEntry> ReadEntry(const fs::path& file, std::uint32_t hwnd) {
    struct stat st {};
    // lstat judges a symbolic link as a link, so one placed under an entry's name is refused
    // instead of followed.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    BusEntry entry;
    entry.hwnd = hwnd;
    std::string line;
    int fields = 0;
    while (std::getline(in, line)) {
        // The first '=' splits the line, so a title such as "a=b" comes back whole.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string_view key(line.data(), eq);
        const std::string_view value(line.data() + eq + 1, line.size() - eq - 1);
        if (key == "pid") {
            fields += ParseNumber(value, entry.pid) ? 1 : 0;
        } else if (key == "start") {
            fields += ParseNumber(value, entry.startTime) ? 1 : 0;
        } else if (key == "class") {
            entry.className = value;
            ++fields;
        } else if (key == "title") {
            entry.title = value;
            ++fields;
        } else if (key == "visible") {
            entry.visible = value == "1";
            ++fields;
        }
    }
    // The handle carries its program's pid above the low 8 bits: pid 1234 is 0x4d2, so its windows
    // are 0x0004d2xx. An entry whose pid disagrees with its file name is dropped.
    if (fields < 5 || entry.pid <= 0 || static_cast<std::uint32_t>(entry.pid) != (hwnd >> 8)) {
        return std::nullopt;
    }
    return entry;
}

bool OwnerRuns(const BusEntry& entry) {
    const auto start = ProcessStartTime(entry.pid);
    return start.has_value() && *start == entry.startTime;
}

}  // namespace

std::optional<std::uint64_t> ProcessStartTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The command name stands in parentheses and may itself hold blanks or ')', so counting starts
    // after the last one.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    // After the command name: state is field 3, start time field 22.
    for (int i = 3; i <= 22; ++i) {
        if (!(rest >> field)) return std::nullopt;
    }
    std::uint64_t start = 0;
    if (!ParseNumber(field, start)) return std::nullopt;
    return start;
}

fs::path BusDirectory::SocketPath(pid_t pid) const {
    return folder_ / ("proc-" + std::to_string(pid) + ".sock");
}

fs::path BusDirectory::EntryPath(std::uint32_t hwnd) const {
    char name[16];
    std::snprintf(name, sizeof name, "wnd-%08x", hwnd);
    return folder_ / name;
}

bool BusDirectory::Write(const BusEntry& entry) const {
    std::string text;
    text += "pid=" + std::to_string(entry.pid) + "\n";
    text += "start=" + std::to_string(entry.startTime) + "\n";
    text += "class=" + OneLine(entry.className) + "\n";
    text += "title=" + OneLine(entry.title) + "\n";
    text += std::string("visible=") + (entry.visible ? "1" : "0") + "\n";
    const WriteResult result = AtomicWriteFile(EntryPath(entry.hwnd), text);
    if (!result) LogError("BusDirectory::Write", result.error);
    return result.ok;
}

void BusDirectory::Remove(std::uint32_t hwnd) const {
    std::error_code ec;
    fs::remove(EntryPath(hwnd), ec);
}

std::vector<BusEntry> BusDirectory::List() const {
    std::vector<BusEntry> entries;
    std::error_code ec;
    for (const fs::directory_entry& item : fs::directory_iterator(folder_, ec)) {
        const auto hwnd = HandleFromEntryName(item.path().filename().string());
        if (!hwnd) continue;
        const auto entry = ReadEntry(item.path(), *hwnd);
        if (!entry) continue;  // half-written or foreign: not an entry
        if (OwnerRuns(*entry)) {
            entries.push_back(*entry);
            continue;
        }
        Trace("BusDirectory::List", "removing the entry of ended process " + std::to_string(entry->pid));
        Remove(*hwnd);
        // Signal 0 tests for existence without sending anything. When the pid has been reused, the
        // socket path may belong to the new process, so the file is removed just for ESRCH.
        if (::kill(entry->pid, 0) != 0 && errno == ESRCH) fs::remove(SocketPath(entry->pid), ec);
    }
    std::sort(entries.begin(), entries.end(),
              [](const BusEntry& a, const BusEntry& b) { return a.hwnd < b.hwnd; });
    return entries;
}

std::optional<BusEntry> BusDirectory::Find(std::uint32_t hwnd) const {
    const auto entry = ReadEntry(EntryPath(hwnd), hwnd);
    if (!entry || !OwnerRuns(*entry)) return std::nullopt;
    return entry;
}

// Goes by file name and pid alone, without reading contents or start times. A program calling this
// for its own pid must do so before it writes entries, or it would delete those too.
void BusDirectory::RemoveLeftoversOf(pid_t pid) const {
    std::error_code ec;
    for (const fs::directory_entry& item : fs::directory_iterator(folder_, ec)) {
        const auto hwnd = HandleFromEntryName(item.path().filename().string());
        if (hwnd && (*hwnd >> 8) == static_cast<std::uint32_t>(pid)) fs::remove(item.path(), ec);
    }
    fs::remove(SocketPath(pid), ec);
}

}  // namespace korvan::win
