// The page reader and the entity decoder on arbitrary pages: no crash, no error but "no OBJECT element",
// and what is read is consistent with the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/CharacterReferences.h"
#include "platform/host/PageReader.h"

namespace {

// A few control bytes stand for the words of an OBJECT tag, so that random input reaches the PARAMs.
std::string expand(std::string_view input)
{
    std::string page;
    for (char c : input) {
        switch (c) {
        case '\x01': page += "<param "; break;
        case '\x02': page += "name="; break;
        case '\x03': page += "value="; break;
        case '\x04': page += "<object "; break;
        case '\x05': page += "</object>"; break;
        default: page += c;
        }
    }
    return page;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void readAndCheck(std::string_view page, bool hasObject)
{
    try {
        scriven::ObjectElement object = scriven::readObjectElement(page);
        for (const auto& param : object.params)
            check(!param.name.empty());
        scriven::PropertyBag bag = object.propertyBag();
        check(bag.entries().size() <= object.params.size());
        for (const auto& param : object.params)
            check(bag.contains(param.name));
    } catch (const scriven::PageError&) {
        check(!hasObject);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string page = expand(std::string_view(reinterpret_cast<const char*>(data), size));
    readAndCheck(page, false);
    readAndCheck("<object>" + page, true);

    std::string decoded = scriven::decodeCharacterReferences(page);
    // No entity is shorter than the character it stands for.
    check(decoded.size() <= page.size());
    if (page.find('&') == std::string::npos)
        check(decoded == page);
    return 0;
}
