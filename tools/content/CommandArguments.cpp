/*
 * Turns a command-line argument into an int, or into nothing.
 */
#include "content/CommandArguments.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace content {

std::optional<int> CommandArguments::integer(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12a" stops at the a; where long is wider than int, 3000000000 fails only the INT_MAX test.
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace content
