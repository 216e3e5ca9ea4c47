/*
 * Keeps a settings file in memory as a list of its lines, so that comments, blank lines and
 * untouched entries outlast a rewrite. The lines hold Windows-1252 text while callers pass and get
 * UTF-8. Reads look at memory and do not check the disk. A write becomes a change function that
 * Apply runs on the lines and Flush saves; when the file's stamp shows that someone else changed
 * it, Flush reads it again and reruns the changes. A batch holds the saving back until it ends.
 * One mutex per object guards the lines and the write state.
 */
#include "platform/win/IniFile.h"

#include "platform/win/FileStamp.h"
#include "platform/win/IniValues.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// The result is a view into the argument, which must outlive it. Text made of blanks alone gives
// an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

std::string_view Unquote(std::string_view s) {
    // The length test keeps a lone quote character from counting as a pair. Quotes that do not
    // match, as in "a', stay part of the value.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// One line of the file as it stands (bytes in Windows-1252), with what it means.
struct Line {
    // Other covers blank lines, comments and lines without an equals sign; they are kept for the
    // rewrite and skipped by lookups.
    enum class Kind { Other, Section, Key };
    std::string raw;
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed and unquoted
};

Line ParseLine(std::string raw) {
    Line line;
    line.raw = std::move(raw);
    // Views line.raw, not the parameter, which has just been moved from. Name and value are copied
    // out of it as strings of their own.
    const std::string_view text = Trim(line.raw);
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        const auto close = text.find(']');
        line.kind = Line::Kind::Section;
        // A header without its closing bracket still counts: "[Main" names the section Main. Text
        // after the bracket stays in raw but is not part of the name.
        line.name = Trim(text.substr(1, close == std::string_view::npos ? text.npos : close - 1));
        return line;
    }
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return line;
    line.kind = Line::Kind::Key;
    line.name = Trim(text.substr(0, eq));
    // The first equals sign splits the line, so "a=b=c" is key a with value b=c. A semicolon after
    // the value does not start a comment.
    line.value = Unquote(Trim(text.substr(eq + 1)));
    return line;
}

// A value that would not read back as written (blanks at its ends, or quotes around it) is
// written inside one pair of quotes. Line breaks would start new lines: they become blanks.
std::string ValueText(std::string_view value) {
    std::string text(value);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    // Reading trims and then strips one pair of quotes, so those cases get an extra pair to lose.
    // A value that is itself "a" in quotes is written as ""a"" and reads back as "a". The empty
    // test comes first because front and back need a character.
    const bool needsQuotes = !text.empty() && (kBlanks.find(text.front()) != kBlanks.npos ||
                                               kBlanks.find(text.back()) != kBlanks.npos ||
                                               Unquote(text).size() != text.size());
    return needsQuotes ? '"' + text + '"' : text;
}

bool ValidName(std::string_view name, bool isKey) {
    const std::string_view trimmed = Trim(name);
    // Reading trims names, so a name with blanks at its ends could never be found again. The empty
    // test also protects the call of front below.
    if (trimmed.empty() || trimmed.size() != name.size()) return false;
    if (name.find_first_of("\r\n") != name.npos || name.front() == ';' || name.front() == '[')
        return false;
    // Reading ends a key at the first equals sign and a section name at the first closing bracket,
    // so neither may contain its own end mark.
    return isKey ? name.find('=') == name.npos : name.find(']') == name.npos;
}

}  // namespace

// The state behind an IniFile. Its methods other than Apply take no lock: the caller must hold the
// mutex, which is not recursive, so a change function must not call back into the public methods.
struct IniFile::Impl {
    using Change = std::function<bool(Impl&)>;  // true when it changed the lines

    fs::path file;
    IniEncoding newFileEncoding = IniEncoding::Windows1252;
    IniEncoding encoding = IniEncoding::Windows1252;
    std::vector<Line> lines;
    // Used for each line on writing, so a file with mixed line ends comes out with one kind.
    std::string newline = "\n";
    mutable std::mutex mutex;
    // Number of open batch scopes; above 0, Apply changes memory and leaves the file alone.
    int batchDepth = 0;
    // Set when the lines differ from the file by a change of our own. It stays set after a failed
    // write.
    bool dirty = false;
    // Changes not yet on disk. When another object or program rewrote the file meanwhile,
    // the file is read again and these are applied to it, so neither side loses its changes
    // (the system's own profile functions read the file at every call).
    std::vector<Change> pending;
    FileStamp seen;  // of the file as read or written last
    WriteResult lastWrite{true, {}};
    bool refused = false;  // too long or not a file: read as empty, never written
    std::string refusal;   // why, for the write's result

    void Load() {
        lines.clear();
        newline = "\n";
        encoding = newFileEncoding;
        refused = false;
        refusal.clear();
        // Taken before the contents are read: a change made during the reading then differs from
        // this stamp and is noticed at the next write.
        seen = FileStamp::Of(file);
        // A missing file is no error: there are no lines, reads give their defaults, and the first
        // write creates it in newFileEncoding.
        if (!seen.exists) return;
        std::error_code sizeError;
        const std::uintmax_t size = fs::file_size(file, sizeError);
        if (!sizeError && size > kMaxIniFileBytes) {
            refused = true;
            refusal = "was refused as too long";
            LogError("IniFile::Load", file.string() + " is " + std::to_string(size) + " bytes, more than a settings file " +
                                          "holds (" + std::to_string(kMaxIniFileBytes) +
                                          "): not read, defaults used; the file is kept as it is");
            return;
        }
        std::error_code kindError;
        if (!fs::is_regular_file(file, kindError)) {
            refused = true;
            refusal = "is not a file";
            LogError("IniFile::Load", file.string() + " is not a file: not read, defaults used; it is kept as it is");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            LogError("IniFile::Load", "cannot read " + file.string());
            return;
        }
        std::string bytes;
        try {
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure& e) {  // a read error below the stream
            lines.clear();
            LogError("IniFile::Load", "cannot read " + file.string() + ": " + e.what() + "; defaults used");
            return;
        }
        encoding = bytes.starts_with(kUtf16Mark) ? IniEncoding::Utf16LE : IniEncoding::Windows1252;
        // Everything after this works on Windows-1252 bytes, whichever encoding the file has;
        // Bytes turns them back on writing.
        if (encoding == IniEncoding::Utf16LE) bytes = Utf8ToCp1252(Utf16LEToUtf8(std::string_view(bytes).substr(kUtf16Mark.size())));
        if (bytes.find("\r\n") != std::string::npos) newline = "\r\n";
        std::size_t start = 0;
        // A line break at the very end adds no empty line, and a last line without one still
        // counts: "a\nb" and "a\nb\n" both give two lines.
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::size_t stop = end;
            if (stop > start && bytes[stop - 1] == '\r') --stop;
            lines.push_back(ParseLine(bytes.substr(start, stop - start)));
            start = end + 1;
        }
    }

    // Also true when the file has been deleted, or created where there was none.
    bool ChangedOnDisk() const { return FileStamp::Of(file) != seen; }

    // Index of the first section header named `section`, or npos.
    std::size_t FindSection(std::string_view section) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == Line::Kind::Section && EqualsNoCase(lines[i].name, section)) return i;
        return std::string::npos;
    }

    // One past the last line of the section whose header is at `header`.
    std::size_t SectionEnd(std::size_t header) const {
        std::size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Line::Kind::Section) ++i;
        return i;
    }

    // Takes names in Windows-1252. The first of several equal keys wins, and the pointer holds
    // until the lines change.
    const Line* FindKey(std::string_view section, std::string_view key) const {
        const std::size_t header = FindSection(section);
        if (header == std::string::npos) return nullptr;
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i)
            if (lines[i].kind == Line::Kind::Key && EqualsNoCase(lines[i].name, key)) return &lines[i];
        return nullptr;
    }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const {
        // Lines are stored in Windows-1252, so the UTF-8 names are converted before comparing and
        // the value on its way out.
        const Line* line = FindKey(Utf8ToCp1252(section), Utf8ToCp1252(key));
        if (line == nullptr) return std::nullopt;
        return Cp1252ToUtf8(line->value);
    }

    // The key names of the first section of that name, each once, in file order.
    std::vector<const Line*> SectionKeys(std::string_view section) const {
        std::vector<const Line*> keys;
        const std::size_t header = FindSection(Utf8ToCp1252(section));
        if (header == std::string::npos) return keys;
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i) {
            if (lines[i].kind != Line::Kind::Key) continue;
            bool seenKey = false;
            // The first of several equal keys is kept, the same one that FindKey returns, so lists
            // and single reads agree.
            for (const Line* k : keys) seenKey = seenKey || EqualsNoCase(k->name, lines[i].name);
            if (!seenKey) keys.push_back(&lines[i]);
        }
        return keys;
    }

    // ---- changes (names and text already in Windows-1252) ----

    bool SetValue(const std::string& section, const std::string& key, const std::string& text) {
        std::size_t header = FindSection(section);
        if (header == std::string::npos) {
            // Sets a new section off from the text above by one blank line, unless there is one
            // already or the file is empty.
            if (!lines.empty() && !Trim(lines.back().raw).empty()) lines.push_back(ParseLine(""));
            lines.push_back(ParseLine('[' + section + ']'));
            lines.push_back(ParseLine(key + '=' + text));
            return true;
        }
        const std::size_t end = SectionEnd(header);
        // A new key goes after the section's last key, not at its end. With the header at 0, keys
        // at 1 and 2, a blank line at 3 and the next header at 4, it is inserted at 3, and the
        // blank line still separates the sections.
        std::size_t insertAt = header + 1;
        for (std::size_t i = header + 1; i < end; ++i) {
            if (lines[i].kind != Line::Kind::Key) continue;
            if (EqualsNoCase(lines[i].name, key)) {
                // Keeps the key's spelling from the file, whatever case the caller used.
                Line replaced = ParseLine(lines[i].name + '=' + text);
                // Compares the whole line, so setting the same value again causes no write. "a =
                // 1" does become "a=1", though, and counts as a change.
                if (replaced.raw == lines[i].raw) return false;
                lines[i] = std::move(replaced);
                return true;
            }
            insertAt = i + 1;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), ParseLine(key + '=' + text));
        return true;
    }

    bool Erase(const std::string& section) {
        bool changed = false;
        // Removes every section of that name, with the comments and blank lines up to the next
        // header. The search starts afresh each time because erasing shifts the indexes.
        for (std::size_t header; (header = FindSection(section)) != std::string::npos;) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                        lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
            changed = true;
        }
        return changed;
    }

    bool Delete(const std::string& section, const std::string& key) {
        const std::size_t header = FindSection(section);
        if (header == std::string::npos) return false;
        std::size_t end = SectionEnd(header);
        bool changed = false;
        // Goes on after a match, because a second line with the same key would otherwise come to
        // light as the key's value.
        for (std::size_t i = header + 1; i < end;) {
            if (lines[i].kind == Line::Kind::Key && EqualsNoCase(lines[i].name, key)) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                // The next line has moved into place i, so i stays and the section's end moves up
                // by one.
                --end;
                changed = true;
            } else {
                ++i;
            }
        }
        return changed;
    }

    std::string Bytes() const {
        std::string out;
        // Built from the raw lines, not from name and value, so lines nobody set keep their
        // spacing and quotes. The last line gets a line break too, even if the file had none.
        for (const Line& line : lines) {
            out += line.raw;
            out += newline;
        }
        if (encoding == IniEncoding::Utf16LE) return std::string(kUtf16Mark) + Utf8ToUtf16LE(Cp1252ToUtf8(out));
        return out;
    }

    // Applies a change to memory; writes now, or when the batch ends.
    WriteResult Apply(Change change) {
        std::lock_guard lock(mutex);
        // Reading again would throw away changes held in memory, so it happens here only when none
        // are pending; otherwise Flush deals with it.
        if (pending.empty() && ChangedOnDisk()) Load();
        if (refused) return lastWrite = WriteResult{false, file.string() + " " + refusal + ": not written"};
        if (change(*this)) dirty = true;
        // Nothing to save. After a failed write dirty is still set, so even a change without
        // effect goes on to Flush and tries again.
        if (batchDepth == 0 && !dirty) return WriteResult{true, {}};
        // Within a batch, a change without effect is queued as well: on a file that someone else
        // rewrites before the flush it may have one.
        pending.push_back(std::move(change));
        if (batchDepth > 0) return WriteResult{true, {}};
        return Flush();
    }

    WriteResult Flush() {
        // No change took effect, so the file is left alone and the result is that of the last
        // write, or of a refusal.
        if (!dirty) {
            pending.clear();
            return lastWrite;
        }
        if (ChangedOnDisk()) {
            Load();
            // Reruns the changes in their first order on the lines just read: the other side's
            // edits stay, and where both touched the same key ours wins.
            for (const Change& change : pending) change(*this);
        }
        lastWrite = AtomicWriteFile(file, Bytes());
        if (!lastWrite) {
            LogError("IniFile::Write", lastWrite.error);  // kept pending: the next write tries again
            return lastWrite;
        }
        // Records our own write, which would otherwise look like someone else's at the next
        // change.
        seen = FileStamp::Of(file);
        dirty = false;
        pending.clear();
        return lastWrite;
    }
};

IniFile::IniFile(fs::path file, IniEncoding newFile) : d(std::make_unique<Impl>()) {
    d->file = std::move(file);
    d->newFileEncoding = newFile;
    // Needs no lock, as no other thread can know the object yet. The file name and encoding must
    // be set before it.
    d->Load();
}

// Defined here, where Impl is complete, as deleting it requires. It saves nothing itself.
IniFile::~IniFile() = default;

const fs::path& IniFile::FileName() const { return d->file; }

// Drops changes that are not on disk yet, including those of an open batch, and takes the file as
// it stands.
void IniFile::Reload() {
    std::lock_guard lock(d->mutex);
    d->Load();
    d->dirty = false;
    d->pending.clear();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    std::lock_guard lock(d->mutex);
    auto value = d->Value(section, key);
    // The default stands in for a missing key only; a key with an empty value returns the empty
    // text.
    return value ? std::move(*value) : std::string(def);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    std::lock_guard lock(d->mutex);
    const auto value = d->Value(section, key);
    if (!value) return def;
    // Text that does not parse as an integer gives the default, just as a missing key does.
    return ParseIniInteger(*value).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    std::lock_guard lock(d->mutex);
    const auto value = d->Value(section, key);
    if (!value) return def;
    const auto number = ParseIniInteger(*value);
    // Any number other than 0 counts as true.
    return number ? *number != 0 : def;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    std::lock_guard lock(d->mutex);
    const auto value = d->Value(section, key);
    if (!value) return def;
    return ParseIniFloat(*value).value_or(def);
}

double IniFile::ReadDateTime(std::string_view section, std::string_view key, double def) const {
    std::lock_guard lock(d->mutex);
    const auto value = d->Value(section, key);
    if (!value) return def;
    return ParseIniDateTime(*value).value_or(def);
}

WriteResult IniFile::WriteString(std::string_view section, std::string_view key,
                                 std::string_view value) {
    // Checked before anything is queued, so a bad name changes neither the lines nor the last
    // write result.
    if (!ValidName(section, false) || !ValidName(key, true)) {
        WriteResult bad{false, "invalid section or key name [" + std::string(section) + "] " +
                                   std::string(key) + " for " + d->file.string()};
        LogError("IniFile::WriteString", bad.error);
        return bad;
    }
    // The function owns converted copies of its texts: it may run again at a later flush, when the
    // caller's views are long gone.
    return d->Apply([sec = Utf8ToCp1252(section), name = Utf8ToCp1252(key),
                     text = Utf8ToCp1252(ValueText(value))](Impl& i) { return i.SetValue(sec, name, text); });
}

WriteResult IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

WriteResult IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

WriteResult IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    return WriteString(section, key, FormatIniFloat(value));
}

WriteResult IniFile::WriteDateTime(std::string_view section, std::string_view key, double oleDate) {
    return WriteString(section, key, FormatIniDateTime(oleDate));
}

bool IniFile::SectionExists(std::string_view section) const {
    std::lock_guard lock(d->mutex);
    return d->FindSection(Utf8ToCp1252(section)) != std::string::npos;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    std::lock_guard lock(d->mutex);
    return d->Value(section, key).has_value();
}

std::vector<std::string> IniFile::ReadSections() const {
    std::lock_guard lock(d->mutex);
    std::vector<std::string> names;
    for (const Line& line : d->lines) {
        if (line.kind != Line::Kind::Section) continue;
        const std::string name = Cp1252ToUtf8(line.name);
        bool seen = false;
        // Sections that differ only in case are listed once, under the first spelling, since
        // lookups treat them as the same.
        for (const auto& n : names) seen = seen || EqualsNoCase(n, name);
        if (!seen) names.push_back(name);
    }
    return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::lock_guard lock(d->mutex);
    std::vector<std::string> names;
    for (const Line* key : d->SectionKeys(section)) names.push_back(Cp1252ToUtf8(key->name));
    return names;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
    std::lock_guard lock(d->mutex);
    std::vector<std::string> pairs;
    for (const Line* key : d->SectionKeys(section))
        pairs.push_back(Cp1252ToUtf8(key->name + '=' + key->value));
    return pairs;
}

WriteResult IniFile::EraseSection(std::string_view section) {
    return d->Apply([sec = Utf8ToCp1252(section)](Impl& i) { return i.Erase(sec); });
}

WriteResult IniFile::DeleteKey(std::string_view section, std::string_view key) {
    return d->Apply([sec = Utf8ToCp1252(section), name = Utf8ToCp1252(key)](Impl& i) {
        return i.Delete(sec, name);
    });
}

const WriteResult& IniFile::LastWriteResult() const {
    std::lock_guard lock(d->mutex);
    return d->lastWrite;
}

IniFile::BatchScope::BatchScope(IniFile& ini) : ini_(&ini) {
    std::lock_guard lock(ini_->d->mutex);
    // Scopes may nest, as they are counted; the object must outlive them.
    ++ini_->d->batchDepth;
}

IniFile::BatchScope::~BatchScope() {
    if (ini_ == nullptr) return;
    std::lock_guard lock(ini_->d->mutex);
    // The last scope to end saves the changes of the whole batch in one write. A destructor cannot
    // return the result, which stays in lastWrite.
    if (--ini_->d->batchDepth == 0) ini_->d->Flush();
}

WriteResult IniFile::BatchScope::Commit() {
    if (ini_ == nullptr) return WriteResult{true, {}};
    // Clearing the pointer first makes the scope's destructor do nothing, so the depth is not
    // lowered twice, and a second Commit just reports success.
    IniFile* ini = std::exchange(ini_, nullptr);
    std::lock_guard lock(ini->d->mutex);
    --ini->d->batchDepth;
    return ini->d->Flush();
}

}  // namespace korvan::win
