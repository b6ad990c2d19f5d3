#pragma once

#include <string>

namespace engine {

// Decodes UTF-8 into code points. Malformed, overlong or surrogate sequences are skipped byte by byte,
// so the result may be shorter than the text; returns false when anything was skipped.
bool utf8ToUtf32(const std::string& utf8, std::u32string& out);
// Encodes code points as UTF-8; code points that are surrogates or beyond U+10FFFF are skipped (returns false).
bool utf32ToUtf8(const std::u32string& utf32, std::string& out);

}  // namespace engine
