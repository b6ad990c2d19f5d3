/*
 * Implements a tagged value in which _type says which member counts and the others keep their
 * defaults. The scalar readers switch on the tag and convert, with asInt built on asInt64 and
 * asFloat on asDouble, so the rules for text and reals stay in one place. Vectors and maps sit
 * behind owning pointers and are copied deeply, so two values do not share contents. A reader
 * asked for a container that is not there returns a reference to a shared empty one.
 */
#include "engine/files/Value.h"

#include <strings.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Lives until the program ends, so asValueVector can return a reference even when the value has no
// vector.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

std::string realToText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // to_chars writes no terminator, so the string is built from the end pointer. Without a
    // precision it picks the shortest text that reads back to the same double, such as "0.1",
    // which fits easily in the buffer.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::int64_t realToInteger(double value) {
    if (std::isnan(value)) return 0;
    // The largest 64-bit integer has no exact double and rounds up to 2^63, so >= is needed: 2^63
    // itself does not fit, and casting it would be undefined. A value of 1e19 gives
    // 9223372036854775807.
    if (value >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

Value::Value(bool value) : _type(Type::BOOLEAN), _bool(value) {}
Value::Value(int value) : _type(Type::INTEGER), _integer(value) {}
Value::Value(std::int64_t value) : _type(Type::INTEGER), _integer(value) {}
Value::Value(double value) : _type(Type::REAL), _real(value) {}
// Widening keeps the float's own rounding: 0.1f later reads as "0.10000000149011612" in asString.
Value::Value(float value) : _type(Type::REAL), _real(value) {}
// Without this overload a string literal would convert to bool. A null pointer becomes an empty
// STRING, not NONE.
Value::Value(const char* value) : _type(Type::STRING), _string(value ? value : "") {}
Value::Value(std::string value) : _type(Type::STRING), _string(std::move(value)) {}
Value::Value(ValueVector value) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(value))) {}
Value::Value(ValueMap value) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(value))) {}

Value::Value(const Value& other)
    : _type(other._type),
      _bool(other._bool),
      _integer(other._integer),
      _real(other._real),
      _string(other._string),
      _vector(other._vector ? std::make_unique<ValueVector>(*other._vector) : nullptr),
      _map(other._map ? std::make_unique<ValueMap>(*other._map) : nullptr) {}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before anything here is released, so a value can be assigned from
        // an element of its own vector or map, and a failed allocation leaves it unchanged.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

std::string Value::asString() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _bool ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(_integer);
        case Type::REAL:
            return realToText(_real);
        case Type::STRING:
            return _string;
        default:
            return "";
    }
}

int Value::asInt() const {
    // Clamping follows the 64-bit conversion, so 3000000000 gives 2147483647 whether it was stored
    // as an integer, a real or text.
    std::int64_t value = asInt64();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::int64_t Value::asInt64() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _bool ? 1 : 0;
        case Type::INTEGER:
            return _integer;
        case Type::REAL:
            return realToInteger(_real);
        case Type::STRING:
            return std::strtoll(_string.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _bool ? 1.0 : 0.0;
        case Type::INTEGER:
            return static_cast<double>(_integer);
        case Type::REAL:
            return _real;
        case Type::STRING:
            return std::strtod(_string.c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _bool;
        case Type::INTEGER:
            return _integer != 0;
        case Type::REAL:
            return _real != 0.0;
        case Type::STRING:
            if (strcasecmp(_string.c_str(), "true") == 0 || strcasecmp(_string.c_str(), "yes") == 0) return true;
            // Text that does not start with a number gives 0, so "no" and "" are false, while "2"
            // and "0.5" are true.
            return std::strtod(_string.c_str(), nullptr) != 0.0;
        default:
            return false;
    }
}

const ValueVector& Value::asValueVector() const {
    // Tests the pointer, not the tag: a moved-from value keeps its VECTOR tag but has lost its
    // vector.
    return _vector ? *_vector : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return _map ? *_map : emptyMap();
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place here: integer 1 and real 1.0 differ, although both read as 1
    // through asInt.
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _bool == other._bool;
        case Type::INTEGER:
            return _integer == other._integer;
        case Type::REAL:
            return _real == other._real;
        case Type::STRING:
            return _string == other._string;
        case Type::VECTOR:
            // Goes through the reader because the pointer can be null after a move.
            return asValueVector() == other.asValueVector();
        case Type::MAP:
            return asValueMap() == other.asValueMap();
    }
    return false;
}

}  // namespace engine
