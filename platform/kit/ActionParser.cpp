/*
 * Turns action text into a tree of ActionCall by recursive descent, one character of lookahead at
 * a time. A call reads its arguments, and an argument that does not start like a number is read as
 * a call again, one level deeper. The parser checks form alone: whether a name exists or its
 * arguments fit is left to the vocabulary. The first failure ends the whole read and is reported
 * with its position.
 */
#include "kit/ActionParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kit {

namespace {

// Guards the recursion against hostile nesting; real animations nest a handful of levels.
constexpr int MAX_NESTING = 32;

// Good for one read: the position and the error carry over between methods and are not reset.
class Reader {
public:
    explicit Reader(const std::string& text) : _text(text) {}

    std::optional<ActionCall> readAll(std::string& error) {
        std::optional<ActionCall> call = readCall(0);
        if (call) {
            skipSpaces();
            // Text left after a complete call is an error too, and the call is then dropped:
            // "show)" gives "unexpected ')' at position 4".
            if (_at < _text.size()) fail("unexpected '" + std::string(1, _text[_at]) + "'");
        }
        if (!_error.empty()) {
            error = _error + " at position " + std::to_string(_errorAt);
            return std::nullopt;
        }
        return call;
    }

private:
    std::optional<ActionCall> readCall(int depth) {
        // The outermost call has depth 0, so 33 levels are accepted.
        if (depth > MAX_NESTING) return fail("actions nested too deeply");
        skipSpaces();
        ActionCall call;
        while (_at < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_at])) || _text[_at] == '_')) {
            // Names are lowered here because the vocabulary compares them exactly. The unsigned
            // char casts matter, as a negative char is undefined for the cctype functions.
            call.name += static_cast<char>(std::tolower(static_cast<unsigned char>(_text[_at])));
            ++_at;
        }
        if (call.name.empty()) return fail(_at < _text.size() ? "expected an action name" : "missing action");
        skipSpaces();
        if (!consume('(')) return call;
        skipSpaces();
        // Empty parentheses are accepted just here, before the first argument. After a comma an
        // argument must follow, so "delay(1,)" fails with "expected an action name".
        if (consume(')')) return call;
        for (;;) {
            if (!readArgument(call, depth)) return std::nullopt;
            skipSpaces();
            if (consume(')')) return call;
            if (!consume(',')) return fail("expected ',' or ')' in " + call.name);
        }
    }

    bool readArgument(ActionCall& call, int depth) {
        skipSpaces();
        ActionCall::Argument argument;
        char c = _at < _text.size() ? _text[_at] : '\0';
        // The first character alone decides between number and call, so a nested name cannot start
        // with a digit.
        if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
            const char* start = _text.c_str() + _at;
            char* end = nullptr;
            argument.number = std::strtof(start, &end);
            // Refuses a lone sign, where strtof consumes nothing, and values such as "-inf" or
            // "1e99" that are not finite as a float.
            if (end == start || !std::isfinite(argument.number)) {
                fail("expected a number");
                return false;
            }
            _at += static_cast<size_t>(end - start);
        } else {
            std::optional<ActionCall> nested = readCall(depth + 1);
            if (!nested) return false;
            argument.isNumber = false;
            argument.call.push_back(std::move(*nested));
        }
        call.arguments.push_back(std::move(argument));
        return true;
    }

    void skipSpaces() {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
    }

    bool consume(char expected) {
        if (_at < _text.size() && _text[_at] == expected) {
            ++_at;
            return true;
        }
        return false;
    }

    std::nullopt_t fail(const std::string& message) {
        // Keeps the earliest error, with the zero-based index reached at that moment: "delay(1"
        // fails at position 7.
        if (_error.empty()) {
            _error = message;
            _errorAt = _at;
        }
        return std::nullopt;
    }

    // A reference, so the text must outlive the reader.
    const std::string& _text;
    size_t _at = 0;
    std::string _error;
    size_t _errorAt = 0;
};

}  // namespace

ActionParser::Result ActionParser::parse(const std::string& text) {
    Result result;
    result.call = Reader(text).readAll(result.error);
    return result;
}

}  // namespace kit
