#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace scriven {

// The value a container, a property bag or a late-bound caller hands over: nothing (Empty), a Boolean,
// a 16- or 32-bit integer, a number with a fraction, or text. The conversions follow the host language.
class Variant {
public:
    struct Empty {
        bool operator==(const Empty&) const = default;
    };
    using Value = std::variant<Empty, bool, std::int16_t, std::int32_t, double, std::string>;

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}

    const Value& value() const { return value_; }
    bool isEmpty() const { return std::holds_alternative<Empty>(value_); }

    // Each raises error 13 (type mismatch) for text that is not of the type, error 6 (overflow) for a
    // number out of the type's range. Empty is "" and 0; True is -1 and "True".
    std::string toText() const&;
    // The same, a text taken out instead of copied.
    std::string toText() &&;
    std::int16_t toInt16() const;
    std::int32_t toInt32() const;
    double toDouble() const;
    bool toBoolean() const;

    // Same type and same value.
    bool operator==(const Variant&) const = default;

private:
    Value value_;
};

// "Int16 80", "Text \"x\"": for test messages and the program's printout of events.
std::string describe(const Variant& value);

} // namespace scriven
