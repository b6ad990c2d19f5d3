#pragma once

#include <ostream>
#include <string>

namespace content {

// Messages for content authors, "place: error: text", with the count of errors.
class Diagnostics {
public:
    explicit Diagnostics(std::ostream& stream) : _stream(stream) {}

    void error(const std::string& place, const std::string& text);
    void warning(const std::string& place, const std::string& text);
    // Ends with a note of the messages that were not shown.
    void finish();
    int errorCount() const { return _errors; }

    // "file:N", N counted from 1 as editors count lines.
    static std::string lineOf(const std::string& file, std::size_t lineFromZero);
    // "0x0A".
    static std::string byteName(unsigned char byte);

private:
    void report(const std::string& place, const char* kind, const std::string& text);

    // A file broken on every line would bury the first messages.
    static constexpr int SHOWN_LIMIT = 50;
    std::ostream& _stream;
    int _errors = 0;
    int _messages = 0;
};

}  // namespace content
