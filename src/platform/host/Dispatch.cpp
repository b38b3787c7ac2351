#include "platform/host/Dispatch.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

std::string Dispatch::foldedName(std::string_view name) { return lowerCase(name); }

Variant Dispatch::get(std::string_view name) const
{
    auto found = properties_.find(foldedName(name));
    if (found == properties_.end())
        throw RuntimeError(err::ObjectDoesntSupport, std::string(name));
    return raisingOutOfMemory([&] { return found->second.get(); });
}

void Dispatch::put(std::string_view name, const Variant& value) const
{
    auto found = properties_.find(foldedName(name));
    if (found == properties_.end())
        throw RuntimeError(err::ObjectDoesntSupport, std::string(name));
    raisingOutOfMemory([&] { found->second.put(value); });
}

Variant Dispatch::call(std::string_view name, const std::vector<Variant>& arguments) const
{
    auto found = methods_.find(foldedName(name));
    if (found == methods_.end())
        throw RuntimeError(err::ObjectDoesntSupport, std::string(name));
    if (arguments.size() != found->second.arity)
        throw RuntimeError(err::WrongArgumentCount, std::string(name));
    return raisingOutOfMemory([&] { return found->second.invoke(arguments); });
}

} // namespace scriven
