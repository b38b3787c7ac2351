#include "platform/host/Variant.h"

#include <utility>

#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// clang 14 does not deduce aggregate templates yet.
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace

std::string Variant::toText() const&
{
    return std::visit(Overloaded{
                          [](Empty) { return std::string(); },
                          [](bool b) { return std::string(b ? "True" : "False"); },
                          [](std::int16_t i) { return numberText(i); },
                          [](std::int32_t i) { return numberText(i); },
                          [](double d) { return numberText(d); },
                          [](const std::string& s) { return s; },
                      },
                      value_);
}

std::string Variant::toText() &&
{
    if (auto* text = std::get_if<std::string>(&value_))
        return std::move(*text);
    return toText();
}

std::int16_t Variant::toInt16() const
{
    return std::visit(Overloaded{
                          [](Empty) -> std::int16_t { return 0; },
                          [](bool b) -> std::int16_t { return b ? -1 : 0; },
                          [](std::int16_t i) { return i; },
                          [](std::int32_t i) { return checkedInt16(i); },
                          [](double d) { return roundToInt16(d); },
                          [](const std::string& s) { return scriven::toInt16(s); },
                      },
                      value_);
}

std::int32_t Variant::toInt32() const
{
    return std::visit(Overloaded{
                          [](Empty) -> std::int32_t { return 0; },
                          [](bool b) -> std::int32_t { return b ? -1 : 0; },
                          [](std::int16_t i) -> std::int32_t { return i; },
                          [](std::int32_t i) { return i; },
                          [](double d) { return roundToInt32(d); },
                          [](const std::string& s) { return scriven::toInt32(s); },
                      },
                      value_);
}

double Variant::toDouble() const
{
    return std::visit(Overloaded{
                          [](Empty) { return 0.0; },
                          [](bool b) { return b ? -1.0 : 0.0; },
                          [](std::int16_t i) -> double { return i; },
                          [](std::int32_t i) -> double { return i; },
                          [](double d) { return d; },
                          [](const std::string& s) {
                              auto number = parseNumber(s);
                              if (!number)
                                  throw RuntimeError(err::TypeMismatch);
                              return *number;
                          },
                      },
                      value_);
}

bool Variant::toBoolean() const
{
    return std::visit(Overloaded{
                          [](Empty) { return false; },
                          [](bool b) { return b; },
                          [](std::int16_t i) { return i != 0; },
                          [](std::int32_t i) { return i != 0; },
                          [](double d) { return d != 0; },
                          [](const std::string& s) { return scriven::toBoolean(s); },
                      },
                      value_);
}

std::string describe(const Variant& value)
{
    return std::visit(Overloaded{
                          [](Variant::Empty) { return std::string("Empty"); },
                          [&](bool) { return "Boolean " + value.toText(); },
                          [&](std::int16_t) { return "Int16 " + value.toText(); },
                          [&](std::int32_t) { return "Int32 " + value.toText(); },
                          [&](double) { return "Double " + value.toText(); },
                          [](const std::string& s) { return "Text \"" + s + "\""; },
                      },
                      value.value());
}

} // namespace scriven
