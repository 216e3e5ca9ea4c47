/*
 * Pairs four libcrypto types with deleters that call the matching free function, for use through
 * unique_ptr aliases; a pointer that libcrypto merely lends, such as the result of a get0
 * function, must not be put into one.
 */
#pragma once
// Owners of libcrypto objects, so that every path releases them.

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace korvan::chartimport {

struct EvpPkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct EvpPkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BignumFree {
    void operator()(BIGNUM* n) const { BN_free(n); }
};
struct X509Free {
    void operator()(X509* c) const { X509_free(c); }
};

using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;
using EvpPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, EvpPkeyCtxFree>;
using BignumPtr = std::unique_ptr<BIGNUM, BignumFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;

}  // namespace korvan::chartimport
