#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered so that iteration (and anything built from it) is the same on every run.
using ValueMap = std::map<std::string, Value>;

// A loosely typed value read from property lists: none, bool, integer, real, string, vector or map.
// The as*() readers convert between the scalar kinds; a container asked for as another kind gives an empty one.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, REAL, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(bool value);
    explicit Value(int value);
    explicit Value(std::int64_t value);
    explicit Value(double value);
    explicit Value(float value);
    explicit Value(const char* value);
    explicit Value(std::string value);
    explicit Value(ValueVector value);
    explicit Value(ValueMap value);
    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    // Booleans read "true"/"false"; numbers in their shortest exact text form; containers and none give "".
    std::string asString() const;
    // Reals are truncated and clamped to the int range; text is read as a leading decimal number (0 when none).
    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    // Text is true for "true"/"yes" (any case) or a non-zero number; numbers are true when non-zero.
    bool asBool() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type _type = Type::NONE;
    bool _bool = false;
    std::int64_t _integer = 0;
    double _real = 0.0;
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

}  // namespace engine
