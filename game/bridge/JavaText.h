#pragma once

#include <cstddef>
#include <string>

// Text conversions for the Java boundary, kept apart from JNI: the JVM takes modified UTF-8 and hands out UTF-16.

// Our UTF-8 as modified UTF-8 that NewStringUTF accepts: U+0000 as C0 80, characters beyond U+FFFF as two
// three-byte surrogates. Each ill-formed part of the input becomes U+FFFD, so no raw byte reaches the JVM.
std::string toModifiedUtf8(const std::string& utf8);

// UTF-16 from the JVM as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* text, size_t length);
