/*
 * Builds expected sentences by XORing each character after the leading dollar sign; an empty body
 * ends in "*00".
 */
#include "alerts/test/AlertTestSupport.h"

#include <cstdio>

namespace korvan::alerts::test {

std::string Sentence(const std::string& body) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return body + tail;
}

}  // namespace korvan::alerts::test
