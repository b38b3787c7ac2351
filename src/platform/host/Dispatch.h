#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/Variant.h"
#include "platform/runtime/Event.h"

namespace scriven {

// Converts a late-bound caller's Variant to a member's declared type, as the dispatch interface does before
// the member runs: a script's true becomes -1 for an integer, " 80" becomes 80, and "abc" or 40000 for a
// 16-bit integer is refused with error 13 or 6.
template <typename T>
T fromVariant(const Variant& value)
{
    if constexpr (std::is_same_v<T, Variant>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value.toBoolean();
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return value.toInt16();
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return value.toInt32();
    else if constexpr (std::is_same_v<T, double>)
        return value.toDouble();
    else {
        static_assert(std::is_same_v<T, std::string>, "no dispatch conversion to this type");
        return value.toText();
    }
}

// A control's members as a late-bound caller (the page's script, another control) reaches them: properties
// and methods by name, matched ignoring case, and the events it raises to whoever holds it.
class Dispatch {
public:
    Dispatch() = default;
    // The registered events hold on to this table.
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    // A property of type T: `get` returns it, `put` takes the converted value.
    template <typename T, typename Get, typename Put>
    void property(std::string name, Get get, Put put)
    {
        Property p;
        p.get = [get = std::move(get)]() -> Variant { return Variant(get()); };
        p.put = [put = std::move(put)](const Variant& value) { put(fromVariant<T>(value)); };
        properties_.insert_or_assign(foldedName(name), std::move(p));
    }

    // A method with the signature R(Args...); Args and R are Variant or the types fromVariant knows, R may
    // be void.
    template <typename Signature, typename Body>
    void method(std::string name, Body body)
    {
        methods_.insert_or_assign(foldedName(name), adapt(static_cast<Signature*>(nullptr), std::move(body)));
    }

    // Every raise of the event reaches EventRaised with the event's name as registered and its arguments.
    template <typename... Args>
    void event(std::string name, Event<Args...>& event)
    {
        event.connect([this, name = std::move(name)](Args... args) {
            EventRaised(name, std::vector<Variant>{Variant(args)...});
        });
    }

    // Error 438 when there is no such member, 450 for a wrong number of arguments; a value that does not
    // convert to the declared type is refused with the conversion's error before the member runs.
    Variant get(std::string_view name) const;
    void put(std::string_view name, const Variant& value) const;
    Variant call(std::string_view name, const std::vector<Variant>& arguments = {}) const;

    Event<const std::string&, const std::vector<Variant>&> EventRaised;

private:
    struct Property {
        std::function<Variant()> get;
        std::function<void(const Variant&)> put;
    };
    struct Method {
        std::size_t arity;
        std::function<Variant(const std::vector<Variant>&)> invoke;
    };

    static std::string foldedName(std::string_view name);

    template <typename R, typename... Args, typename Body>
    static Method adapt(R (*)(Args...), Body body)
    {
        return Method{sizeof...(Args), [body = std::move(body)](const std::vector<Variant>& arguments) -> Variant {
                          return invokeWith<R, Args...>(body, arguments, std::index_sequence_for<Args...>{});
                      }};
    }

    template <typename R, typename... Args, typename Body, std::size_t... I>
    static Variant invokeWith(const Body& body, const std::vector<Variant>& arguments, std::index_sequence<I...>)
    {
        // Every argument is converted before the body runs, so a refused one leaves nothing half done.
        std::tuple<std::decay_t<Args>...> converted{fromVariant<std::decay_t<Args>>(arguments[I])...};
        if constexpr (std::is_void_v<R>) {
            std::apply(body, std::move(converted));
            return {};
        } else {
            return Variant(std::apply(body, std::move(converted)));
        }
    }

    std::unordered_map<std::string, Property> properties_;
    std::unordered_map<std::string, Method> methods_;
};

} // namespace scriven
