#pragma once
// Windows private-profile ini files, as the programs' settings files need them.
//
// Reading: section and key names match without regard to ASCII case and the first match wins;
// keys and values are trimmed, one pair of surrounding quotes (" or ') is removed; lines that
// begin with ';' are comments. A missing file reads as empty; a missing key gives the default.
// Writing: a value is replaced in place; a missing key is appended at the end of its section,
// a missing section at the end of the file; comments, blank lines, order and unknown keys stay
// as they were. Every change is written at once through AtomicWriteFile, unless a BatchScope
// is open, in which case one write happens when the last scope closes. A missing file is
// created on the first write. File bytes are Windows-1252, or UTF-16 little-endian with a
// byte-order mark for a file that begins with one (as the system's profile functions keep a
// Unicode file Unicode), or for a new file made so; the interface speaks UTF-8.
//
// A settings file is small: one longer than kMaxIniFileBytes is damaged or not a settings file.
// It is refused (logged with its name), reads as empty, so the program starts on defaults, and
// is never written through this object, so it stays as it is for inspection.

#include "platform/win/AtomicWrite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::win {

// The bytes of a new file; an existing file keeps its own.
enum class IniEncoding { Windows1252, Utf16LE };

inline constexpr std::uintmax_t kMaxIniFileBytes = 8u * 1024u * 1024u;

class IniFile {
public:
    explicit IniFile(std::filesystem::path file, IniEncoding newFile = IniEncoding::Windows1252);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::filesystem::path& FileName() const;

    // Reads the file again from disk (the object otherwise works on what it read at creation
    // and what it wrote since). A write reads the file again first when another object or
    // program changed it, and applies its changes to that, so the changes of both survive.
    void Reload();

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal, with an optional sign; "$1F" and "0x1F" are hexadecimal. Anything else, or a
    // value outside the int range, gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // ReadInteger(...) != 0; a value that is not a number gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // Decimal point; anything else gives the default.
    double ReadFloat(std::string_view section, std::string_view key, double def) const;
    // Date-times in the one text form WriteDateTime writes, "yyyy-mm-dd hh:nn:ss"; the value
    // is an OLE date (days since 1899-12-30 with the time of day as the fraction).
    double ReadDateTime(std::string_view section, std::string_view key, double def) const;

    WriteResult WriteString(std::string_view section, std::string_view key, std::string_view value);
    WriteResult WriteInteger(std::string_view section, std::string_view key, int value);
    WriteResult WriteBool(std::string_view section, std::string_view key, bool value);  // "1"/"0"
    // Shortest text that reads back to the same double, with a decimal point.
    WriteResult WriteFloat(std::string_view section, std::string_view key, double value);
    WriteResult WriteDateTime(std::string_view section, std::string_view key, double oleDate);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;                        // in file order
    std::vector<std::string> ReadSection(std::string_view section) const;  // key names, in order
    // "key=value" texts of the section, in order.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;
    WriteResult EraseSection(std::string_view section);
    WriteResult DeleteKey(std::string_view section, std::string_view key);

    // While at least one scope is alive, writes change only memory; the file is written once
    // when the last scope ends. Its result is kept for LastWriteResult().
    class BatchScope {
    public:
        explicit BatchScope(IniFile& ini);
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;
        // Ends the batch early and writes now.
        WriteResult Commit();

    private:
        IniFile* ini_;
    };
    // Result of the last write to disk (ok when nothing failed).
    const WriteResult& LastWriteResult() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace korvan::win
