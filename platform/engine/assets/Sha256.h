#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// Incremental SHA-256, giving lower-case hex; used to check downloads as they stream in.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, std::size_t size);
    // Ends the digest; the object starts afresh afterwards.
    std::string finishHex();

    static std::string ofBytes(const std::string& bytes);

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

}  // namespace engine
