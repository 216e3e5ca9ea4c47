#include "core/settings/CertificationCode.h"

#include <algorithm>

namespace korvan::core {

bool IsCertificationCode(std::string_view code)
{
    return code.size() == kCertificationCodeLength &&
           std::all_of(code.begin(), code.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace korvan::core
