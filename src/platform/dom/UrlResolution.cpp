#include "platform/dom/UrlResolution.h"

#include <vector>

namespace scriven {

namespace {

// "/a/./b/../c" gives "/a/c".
std::string removeDotSegments(std::string_view path)
{
    std::vector<std::string_view> segments;
    bool endsInDirectory = false;
    std::size_t i = path.empty() || path[0] != '/' ? 0 : 1;
    while (true) {
        std::size_t slash = path.find('/', i);
        std::string_view segment = path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
        endsInDirectory = segment == "." || segment == "..";
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != ".") {
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos)
            break;
        i = slash + 1;
    }
    std::string out;
    for (std::string_view segment : segments) {
        out.push_back('/');
        out.append(segment);
    }
    if (endsInDirectory || out.empty())
        out.push_back('/');
    return out;
}

} // namespace

bool hasScheme(std::string_view address)
{
    for (std::size_t i = 0; i < address.size(); ++i) {
        char c = address[i];
        if (c == ':')
            return i > 0;
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return false;
}

std::string resolveUrl(std::string_view base, std::string_view reference)
{
    if (base.empty() || hasScheme(reference))
        return std::string(reference);
    std::size_t schemeEnd = base.find(':');
    if (schemeEnd == std::string_view::npos)
        return std::string(reference);
    std::string_view scheme = base.substr(0, schemeEnd + 1);
    if (reference.substr(0, 2) == "//")
        return std::string(scheme) + std::string(reference);
    std::size_t authorityEnd = schemeEnd + 1;
    if (base.substr(authorityEnd, 2) == "//") {
        authorityEnd = base.find_first_of("/?#", authorityEnd + 2);
        if (authorityEnd == std::string_view::npos)
            authorityEnd = base.size();
    }
    std::string_view origin = base.substr(0, authorityEnd);
    std::string_view rest = base.substr(authorityEnd);
    std::string_view basePath = rest.substr(0, rest.find_first_of("?#"));
    std::string_view baseQuery = rest.substr(0, rest.find('#'));
    if (reference.empty())
        return std::string(base.substr(0, authorityEnd + baseQuery.size()));
    if (reference[0] == '#')
        return std::string(origin) + std::string(baseQuery) + std::string(reference);
    if (reference[0] == '?')
        return std::string(origin) + std::string(basePath) + std::string(reference);
    std::size_t split = reference.find_first_of("?#");
    std::string_view refPath = reference.substr(0, split);
    std::string_view refTail = split == std::string_view::npos ? std::string_view() : reference.substr(split);
    std::string merged;
    if (!refPath.empty() && refPath[0] == '/') {
        merged = std::string(refPath);
    } else {
        std::size_t lastSlash = basePath.rfind('/');
        merged = lastSlash == std::string_view::npos ? "/" : std::string(basePath.substr(0, lastSlash + 1));
        merged.append(refPath);
    }
    return std::string(origin) + removeDotSegments(merged) + std::string(refTail);
}

} // namespace scriven
