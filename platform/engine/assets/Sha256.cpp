/*
 * Wraps an OpenSSL digest context: the constructor starts it, `update` feeds it bytes, and
 * `finishHex` turns the result into text and starts it again.
 */
#include "engine/assets/Sha256.h"

#include <openssl/evp.h>

namespace engine {

struct Sha256::Context {
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

Sha256::Sha256() : _context(std::make_unique<Context>()) {
    EVP_DigestInit_ex(_context->digest, EVP_sha256(), nullptr);
}

// Defined here, where `Context` is complete, as the `unique_ptr` needs in order to delete it.
Sha256::~Sha256() = default;

void Sha256::update(const void* data, std::size_t size) {
    EVP_DigestUpdate(_context->digest, data, size);
}

std::string Sha256::finishHex() {
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context->digest, value, &length);
    EVP_DigestInit_ex(_context->digest, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: 0x3a gives "3", then "a".
        hex += digits[value[i] >> 4];
        hex += digits[value[i] & 0xf];
    }
    return hex;
}

std::string Sha256::ofBytes(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.finishHex();
}

}  // namespace engine
