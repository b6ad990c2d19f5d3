/*
 * Writes messages up to a limit but counts them all, so that finish(), called after the last
 * message, can tell how many were held back. Errors beyond the limit still raise the error count.
 */
#include "content/Diagnostics.h"

#include <cstdio>

namespace content {

void Diagnostics::error(const std::string& place, const std::string& text) {
    ++_errors;
    report(place, "error", text);
}

void Diagnostics::warning(const std::string& place, const std::string& text) {
    report(place, "warning", text);
}

void Diagnostics::report(const std::string& place, const char* kind, const std::string& text) {
    // Counted before the test: message 50 is shown, message 51 only adds to the count.
    if (++_messages > SHOWN_LIMIT) return;
    _stream << place << ": " << kind << ": " << text << "\n";
}

void Diagnostics::finish() {
    if (_messages > SHOWN_LIMIT) _stream << "... and " << (_messages - SHOWN_LIMIT) << " more messages\n";
}

std::string Diagnostics::lineOf(const std::string& file, std::size_t lineFromZero) {
    return file + ":" + std::to_string(lineFromZero + 1);
}

std::string Diagnostics::byteName(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace content
