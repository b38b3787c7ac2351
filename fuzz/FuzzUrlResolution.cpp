// Address resolution on any base and reference: a reference with a scheme of its own, or a base without
// one, comes back unchanged; otherwise the address keeps the base's scheme, and its origin too unless the
// reference names a host; a reference's query and fragment end the address as they stand; a path taken
// from the reference has no "." or ".." segment left; and the path, query and fragment of the address,
// resolved against the same base, give the same address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/dom/UrlResolution.h"

namespace {

using scriven::fuzz::check;

bool schemeStart(std::string_view address)
{
    std::size_t colon = address.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = address[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

std::size_t originLength(std::string_view address)
{
    std::size_t end = address.find(':') + 1;
    if (address.substr(end, 2) != "//")
        return end;
    end = address.find_first_of("/?#", end + 2);
    return end == std::string_view::npos ? address.size() : end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string_view> parts =
        scriven::fuzz::fields(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    // Most bases a document has are http addresses: the input's base goes after one unless it has a
    // scheme of its own, so that random input reaches the merging of paths.
    std::string base(parts[0]);
    if (!base.empty() && base.find(':') == std::string::npos)
        base = "http://h" + base;
    const std::string_view reference = parts[1];
    const std::string address = scriven::resolveUrl(base, reference);

    if (base.empty() || schemeStart(reference) || base.find(':') == std::string::npos) {
        check(address == reference);
        return 0;
    }
    const std::string_view scheme(base.data(), base.find(':') + 1);
    check(address.starts_with(scheme));
    if (reference.starts_with("//")) {
        check(address == std::string(scheme) + std::string(reference));
        return 0;
    }
    const std::string_view origin(base.data(), originLength(base));
    check(address.starts_with(origin));

    std::size_t tail = reference.find_first_of("?#");
    if (tail != std::string_view::npos)
        check(address.ends_with(reference.substr(tail)));
    if (!reference.empty() && reference[0] != '?' && reference[0] != '#') {
        std::string_view path(address);
        path.remove_prefix(origin.size());
        path = path.substr(0, path.find_first_of("?#"));
        check(path.starts_with("/"));
        for (std::size_t at = 0; at != std::string_view::npos;) {
            std::size_t next = path.find('/', at + 1);
            std::string_view segment =
                path.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
            check(segment != "." && segment != "..");
            at = next;
        }
        // Read again as a reference from the root, the address is itself; a path that begins "//" would be
        // read as a host.
        if (!path.starts_with("//")) {
            std::string_view rest(address);
            rest.remove_prefix(origin.size());
            check(scriven::resolveUrl(base, rest) == address);
        }
    }
    return 0;
}
