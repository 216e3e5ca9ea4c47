#pragma once
// The descriptor of a database medium (DATABASE.TXT): the database's name and edition, one
// "KEY=value" line each (CR LF or LF, blanks around key and value ignored, other keys ignored).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ce {

struct MediumDescriptor {
    std::string name;
    int32_t edition = 0;
};

// nullopt when the file is missing, larger than 64 KiB, lacks NAME or EDITION, or the edition is
// not a whole number from 0 up.
std::optional<MediumDescriptor> ReadMediumDescriptor(const std::filesystem::path& file);

// The descriptor's text, lines ending in CR LF.
std::string MediumDescriptorText(const MediumDescriptor& descriptor);

}  // namespace ce
