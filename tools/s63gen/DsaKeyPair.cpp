// DSA parameters, keys and signatures on libcrypto's big numbers.
#include "tools/s63gen/DsaKeyPair.h"

#include <openssl/bn.h>

#include <memory>
#include <stdexcept>

namespace korvan::s63gen {

namespace {

using Bn = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
using BnCtx = std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)>;

Bn NewBn() { return Bn(BN_new(), &BN_free); }

// Reads the bytes as an unsigned big-endian number, the reverse of ToBytes.
Bn FromBytes(const ByteString& bytes) { return Bn(BN_bin2bn(bytes.data(), int(bytes.size()), nullptr), &BN_free); }

// Pads with leading zeros up to `width`, so a small value keeps its fixed field size; a value that
// needs more bytes throws.
ByteString ToBytes(const BIGNUM* n, size_t width)
{
    ByteString bytes(width);
    if (BN_bn2binpad(n, bytes.data(), int(width)) != int(width)) throw std::runtime_error("DSA value too long");
    return bytes;
}

// For the libcrypto calls that return 1 on success. Yes/no queries such as BN_is_zero must not go
// through it.
void Check(int ok)
{
    if (ok != 1) throw std::runtime_error("a big number step of libcrypto failed");
}

}  // namespace

DsaKeyPair GenerateDsaKeyPair(bool leadingZeroY)
{
    BnCtx ctx(BN_CTX_new(), &BN_CTX_free);
    Bn q = NewBn(), p = NewBn(), k = NewBn(), e = NewBn(), h = NewBn(), g = NewBn(), x = NewBn(), y = NewBn();
    Check(BN_generate_prime_ex(q.get(), 160, 0, nullptr, nullptr, nullptr));
    for (;;) {
        // The top bit of k is set, so a 160-bit q times a 352-bit k has 511 or 512 bits; the
        // loop's exit test discards the short products.
        Check(BN_rand(k.get(), 352, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY));
        Check(BN_clear_bit(k.get(), 0));  // p = kq + 1 odd
        Check(BN_mul(p.get(), q.get(), k.get(), ctx.get()));
        Check(BN_add_word(p.get(), 1));
        if (BN_num_bits(p.get()) == 512 && BN_check_prime(p.get(), ctx.get(), nullptr) == 1) break;
    }
    Check(BN_sub(e.get(), p.get(), BN_value_one()));
    // The division leaves no remainder, since p - 1 = kq; e ends up equal to k.
    Check(BN_div(e.get(), nullptr, e.get(), q.get(), ctx.get()));
    // Any g other than 1 obtained this way has order q, because g^q = h^(p-1) = 1 mod p and q is
    // prime. A base that gives 1 is skipped.
    for (BN_ULONG base = 2;; ++base) {
        Check(BN_set_word(h.get(), base));
        Check(BN_mod_exp(g.get(), h.get(), e.get(), p.get(), ctx.get()));
        if (!BN_is_one(g.get())) break;
    }
    // Draws x from 1 to q - 1. With leadingZeroY, roughly one draw in 128 to 256 passes, as p lies
    // between 2^511 and 2^512.
    do {
        do Check(BN_rand_range(x.get(), q.get()));
        while (BN_is_zero(x.get()));
        Check(BN_mod_exp(y.get(), g.get(), x.get(), p.get(), ctx.get()));
    } while (leadingZeroY && BN_num_bits(y.get()) > 504);
    // The order follows the declaration of the struct's fields: p, q, g, y, then x.
    return {ToBytes(p.get(), 64), ToBytes(q.get(), 20), ToBytes(g.get(), 64), ToBytes(y.get(), 64), ToBytes(x.get(), 20)};
}

chartimport::S63_PublicKey DsaKeyPair::PublicKey(const std::string& name) const
{
    chartimport::S63_PublicKey key;
    key.p = p;
    key.q = q;
    key.g = g;
    key.y = y;
    key.Name = name;
    key.Loaded = true;
    return key;
}

// Each signature draws a fresh k, so signing the same digest twice gives different values. A zero
// k, r or s starts the loop again with a new k.
chartimport::S63_Signature DsaKeyPair::Sign(const std::array<uint8_t, 20>& digest) const
{
    BnCtx ctx(BN_CTX_new(), &BN_CTX_free);
    const Bn bp = FromBytes(p), bq = FromBytes(q), bg = FromBytes(g), bx = FromBytes(x);
    const Bn hash(BN_bin2bn(digest.data(), int(digest.size()), nullptr), &BN_free);
    Bn k = NewBn(), r = NewBn(), s = NewBn(), kInverse = NewBn(), xr = NewBn();
    for (;;) {
        Check(BN_rand_range(k.get(), bq.get()));
        if (BN_is_zero(k.get())) continue;
        Check(BN_mod_exp(r.get(), bg.get(), k.get(), bp.get(), ctx.get()));
        // g^k mod p can take 64 bytes; the reduction mod q makes r fit its 20.
        Check(BN_nnmod(r.get(), r.get(), bq.get(), ctx.get()));
        if (BN_is_zero(r.get())) continue;
        if (BN_mod_inverse(kInverse.get(), k.get(), bq.get(), ctx.get()) == nullptr) continue;
        Check(BN_mod_mul(xr.get(), bx.get(), r.get(), bq.get(), ctx.get()));
        // The digest may be larger than q, as both have 160 bits; the modular addition reduces it.
        Check(BN_mod_add(s.get(), hash.get(), xr.get(), bq.get(), ctx.get()));
        Check(BN_mod_mul(s.get(), s.get(), kInverse.get(), bq.get(), ctx.get()));
        if (!BN_is_zero(s.get())) break;
    }
    return {ToBytes(r.get(), 20), ToBytes(s.get(), 20)};
}

}  // namespace korvan::s63gen
