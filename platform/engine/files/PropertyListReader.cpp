/*
 * Turns XML text in memory into a tree of Value objects by recursive descent. readDictionary loads
 * the document, steps through an optional plist wrapper and hands the root dict to Parser. There
 * value picks a branch by element name, and dictionary and array call value again one level deeper
 * for their contents. The first failure stores its message in the caller's error string and
 * travels up as nullopt, so no partly built tree gets out.
 */
#include "engine/files/PropertyListReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {

namespace {

// Element nesting deeper than this is refused rather than risking the stack on hostile files.
constexpr int MAX_DEPTH = 64;

// All character data of an element: text around comments and CDATA sections belongs to the one value.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        // Nested elements match neither type, so their text is left out; an element without text
        // gives an empty string.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const char* spaces = " \t\r\n";
    std::size_t first = text.find_first_not_of(spaces);
    // Blank text has to leave here, because substr throws when its start is npos.
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers six bits per digit and emits a byte as soon as eight are waiting. For "TWFu" the digits
// are 19, 22, 5 and 46: after the second, 12 bits are held, the top eight give 'M' and four stay
// for the next byte, and the result is "Man". Empty text gives an empty string, not a failure.
std::optional<std::string> decodeBase64(const std::string& text) {
    std::string out;
    unsigned int bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        // Once '=' has been seen, just further '=' and white space may follow; a digit after it
        // fails the whole text.
        if (digit < 0 || padding) return std::nullopt;
        // Bits already emitted are not cleared: they move up and fall off the unsigned value, and
        // the 0xFF mask below hides those still there.
        bits = (bits << 6) | static_cast<unsigned int>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}

// Holds a reference to the caller's error string, which must outlive the parser.
class Parser {
public:
    explicit Parser(std::string& error) : _error(error) {}

    std::optional<Value> value(const pugi::xml_node& node, int depth) {
        // Both container methods recurse through here, so this one check bounds them. The root
        // dict has depth 0 and its values depth 1; depth 64 is still read and 65 is refused.
        if (depth > MAX_DEPTH) return fail("nesting too deep");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return dictionary(node, depth);
        if (std::strcmp(name, "array") == 0) return array(node, depth);
        if (std::strcmp(name, "string") == 0) return Value(textOf(node));
        // A date stays text and is not checked as a date. It is trimmed, while a string above
        // keeps its outer spaces.
        if (std::strcmp(name, "date") == 0) return Value(trimmed(textOf(node)));
        if (std::strcmp(name, "true") == 0) return Value(true);
        if (std::strcmp(name, "false") == 0) return Value(false);
        if (std::strcmp(name, "integer") == 0) return integer(node);
        if (std::strcmp(name, "real") == 0) return real(node);
        if (std::strcmp(name, "data") == 0) {
            std::optional<std::string> bytes = decodeBase64(textOf(node));
            if (!bytes) return fail("bad base64 in <data>");
            return Value(std::move(*bytes));
        }
        return fail(std::string("unknown element <") + name + ">");
    }

    std::optional<Value> dictionary(const pugi::xml_node& node, int depth) {
        ValueMap entries;
        pugi::xml_node child = node.first_child();
        while (child) {
            // White space between elements arrives as text nodes because of the parse flags in
            // readDictionary, so it has to be stepped over here and before the value.
            if (child.type() != pugi::node_element) {
                child = child.next_sibling();
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                return fail(std::string("<") + child.name() + "> where a <key> was expected");
            }
            std::string key = textOf(child);
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return fail("key \"" + key + "\" has no value");
            // A key directly followed by another key fails here, since value knows no element of
            // that name.
            std::optional<Value> parsed = value(valueNode, depth + 1);
            if (!parsed) return std::nullopt;
            // emplace leaves an existing entry alone, which is what makes the first of two equal
            // keys win. The later value has still been parsed, so a malformed duplicate fails the
            // whole dict.
            entries.emplace(std::move(key), std::move(*parsed));
            child = valueNode.next_sibling();
        }
        return Value(std::move(entries));
    }

    std::optional<Value> array(const pugi::xml_node& node, int depth) {
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::optional<Value> parsed = value(child, depth + 1);
            if (!parsed) return std::nullopt;
            items.push_back(std::move(*parsed));
        }
        return Value(std::move(items));
    }

    std::optional<Value> integer(const pugi::xml_node& node) {
        std::string text = trimmed(textOf(node));
        // strtoll does not reset errno on success, so a stale ERANGE from earlier code would
        // reject a good number.
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used up: "12px" stops at 'p' and fails, and 9223372036854775808
        // fails with ERANGE instead of being clamped.
        if (text.empty() || *end != '\0' || errno == ERANGE) return fail("bad <integer> \"" + text + "\"");
        return Value(static_cast<std::int64_t>(number));
    }

    std::optional<Value> real(const pugi::xml_node& node) {
        std::string text = trimmed(textOf(node));
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail("bad <real> \"" + text + "\"");
        return Value(number);
    }

private:
    // Returns nullopt_t so that one return statement both records the message and yields the empty
    // result.
    std::nullopt_t fail(const std::string& message) {
        _error = message;
        return std::nullopt;
    }

    std::string& _error;
};

}  // namespace

std::optional<ValueMap> PropertyListReader::readDictionary(const std::string& bytes, std::string& error) {
    pugi::xml_document document;
    // Text of nothing but spaces is a value too (a separator in a text table).
    pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        error = std::string("XML error: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = document.document_element();
    // The first child of plist may be a white space text node, so the first element is searched
    // for instead. A plist without one leaves a null root, which the next check reports.
    if (std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        error = "the root is not a <dict>";
        return std::nullopt;
    }
    Parser parser(error);
    std::optional<Value> dictionary = parser.dictionary(root, 0);
    if (!dictionary) return std::nullopt;
    // asValueMap gives a reference into the local value; the return type copies the map out before
    // that value is destroyed.
    return dictionary->asValueMap();
}

}  // namespace engine
