// Cell and signature file names.
#include "chartimport/files/CellFileNames.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <vector>

#include "chartimport/text/TextFields.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCellPurposes = "12345689";
constexpr std::string_view kSignatureLetters = "IJKLMNPQ";

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasNumberedExtension(std::string_view fileName)
{
    return fileName.size() > 11 && fileName[fileName.size() - 4] == '.' && AllDigits(fileName.substr(fileName.size() - 3));
}

std::string ReplaceThird(std::string_view name, std::string_view from, std::string_view to)
{
    if (name.size() != 8) return {};
    std::string out(name);
    const size_t at = from.find(Upper(out[2]));
    if (at != std::string_view::npos) out[2] = to[at];
    return out;
}

}  // namespace

bool IsSignatureFileName(std::string_view fileName)
{
    return HasNumberedExtension(fileName) && kSignatureLetters.find(Upper(fileName[2])) != std::string_view::npos;
}

bool IsAioFileName(std::string_view fileName)
{
    if (!HasNumberedExtension(fileName)) return false;
    const char third = Upper(fileName[2]);
    return (third == '8' && fileName[3] == '0') || third == 'P' || third == 'Q';
}

std::string CellToSignatureName(std::string_view name) { return ReplaceThird(name, kCellPurposes, kSignatureLetters); }

std::string SignatureToCellName(std::string_view name) { return ReplaceThird(name, kSignatureLetters, kCellPurposes); }

bool IsCellOrSignatureFileName(std::string_view fileName)
{
    return fileName.size() == 12 && AllDigits(fileName.substr(9));
}

bool HasSignedCell(const fs::path& folder, int& fileBudget)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    std::set<std::string> names;  // the folder's file names in upper case
    for (const fs::directory_entry& entry : entries)
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) names.insert(UpperAscii(entry.path().filename().string()));

    for (const fs::directory_entry& entry : entries) {
        if (fileBudget <= 0) return false;
        if (entry.is_symlink(ec)) continue;
        if (entry.is_directory(ec)) {
            if (HasSignedCell(entry.path(), fileBudget)) return true;
            continue;
        }
        if (!entry.is_regular_file(ec)) continue;
        --fileBudget;
        const std::string name = entry.path().filename().string();
        if (!IsCellOrSignatureFileName(name)) continue;
        const std::string_view base = std::string_view(name).substr(0, 8);
        const std::string pair =
            (IsSignatureFileName(name) ? SignatureToCellName(base) : CellToSignatureName(base)) + name.substr(8);
        if (names.contains(UpperAscii(pair))) return true;
        if (fileBudget <= 0) return false;
    }
    return false;
}

}  // namespace korvan::chartimport
