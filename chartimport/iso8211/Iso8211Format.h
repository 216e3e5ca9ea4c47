#pragma once
// The format controls of an ISO 8211 field description, such as "(b11,b14,2b11,3A,2A(8),R(4))",
// expanded into one format per subfield.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace korvan::chartimport::iso8211 {

enum class SubfieldType { Integer, Float, String, Binary };

struct SubfieldFormat {
    char code = 'A';      // A, C (character text), I (integer text), R, S (real text), B (bit string), b (binary number)
    int binaryForm = 0;   // for b: 1 unsigned integer, 2 signed integer, 4 floating point
    size_t width = 0;     // bytes; 0 for a variable-length subfield that ends at a unit terminator
    SubfieldType Type() const;
};

// The formats in order, with repeat counts ("3A") and repeated groups ("2(A,I)") expanded;
// nullopt when the text is not a list of formats this reader knows, or expands too far.
std::optional<std::vector<SubfieldFormat>> ParseFormatControls(std::string_view controls);

}  // namespace korvan::chartimport::iso8211
