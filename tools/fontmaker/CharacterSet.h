#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools {

// The code points a bitmap font is made for, sorted and without repeats.
class CharacterSet {
public:
    // "ascii" (printable ASCII) or "latin1" (printable ASCII and U+00A0..U+00FF); nothing for other names.
    static std::optional<std::vector<char32_t>> named(const std::string& name);
    // Every character of UTF-8 text, line breaks excepted; nothing, with a reason in `error`, for broken UTF-8.
    static std::optional<std::vector<char32_t>> fromUtf8(const std::string& text, std::string& error);
    // The union of both lists, sorted.
    static std::vector<char32_t> merge(std::vector<char32_t> a, const std::vector<char32_t>& b);
};

}  // namespace tools
