/*
 * Parses the small KEY=value descriptor of a database medium and writes the same form back.
 * Reading is strict about size and the edition but skips lines without '=' and keys it does not
 * know.
 */
#include "outside/chartengine/cdadmin/MediumDescriptor.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace ce {

namespace {

constexpr std::uintmax_t kMaxDescriptorBytes = 64 * 1024;

std::string trimmed(const std::string& s)
{
    // Carriage returns count as blanks because getline splits at LF only and the file is opened in
    // binary, which leaves the CR of a CR LF line at the end of the value.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<MediumDescriptor> ReadMediumDescriptor(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxDescriptorBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::optional<std::string> name, edition;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = trimmed(line.substr(eq + 1));
        // A repeated key overwrites the earlier value, so the last one counts.
        if (key == "NAME") name = value;
        else if (key == "EDITION") edition = value;
    }
    if (!name || !edition || edition->empty()) return std::nullopt;
    MediumDescriptor out;
    out.name = *name;
    const char* end = edition->data() + edition->size();
    const auto [at, err] = std::from_chars(edition->data(), end, out.edition);
    // The number must use up the whole value: "7" is taken, while "7b" stops at the 'b' and is
    // refused.
    if (err != std::errc() || at != end || out.edition < 0) return std::nullopt;
    return out;
}

std::string MediumDescriptorText(const MediumDescriptor& descriptor)
{
    std::ostringstream out;
    out << "NAME=" << descriptor.name << "\r\nEDITION=" << descriptor.edition << "\r\n";
    return out.str();
}

}  // namespace ce
