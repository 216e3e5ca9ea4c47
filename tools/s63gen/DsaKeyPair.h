#pragma once
// Test DSA key pairs of the S-63 shape (512-bit p, g and y, 160-bit q) and signatures made with
// them. libcrypto refuses to generate parameters this small, but verifies their signatures; the
// parameters, keys and signatures are therefore computed here on libcrypto's big numbers
// (FIPS 186: p = kq + 1 prime, g = h^((p-1)/q) mod p, y = g^x mod p; r = (g^k mod p) mod q,
// s = k^-1 (H + xr) mod q).

#include <array>
#include <cstdint>
#include <string>

#include "chartimport/keys/HexBytes.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/keys/S63Signature.h"

namespace korvan::s63gen {

using chartimport::ByteString;

struct DsaKeyPair {
    ByteString p, q, g, y;  // big-endian, 64/20/64/64 bytes
    ByteString x;           // the private value, 20 bytes

    // The public half as the chart import reads it (Loaded, with `name`).
    chartimport::S63_PublicKey PublicKey(const std::string& name) const;
    // The signature of a 20-byte digest.
    chartimport::S63_Signature Sign(const std::array<uint8_t, 20>& digest) const;
};

// A new key pair with parameters of its own. `leadingZeroY` keeps drawing until y is below
// 2^504, so that its first byte is zero (a valid key some readers refuse).
DsaKeyPair GenerateDsaKeyPair(bool leadingZeroY = false);

}  // namespace korvan::s63gen
