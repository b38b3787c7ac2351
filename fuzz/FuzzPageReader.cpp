// The page reader, its property bag and the control's reading of that bag, and the entity decoder, on any
// page. Reading fails only for a page without an OBJECT element; every PARAM read has a name; the bag holds
// one entry for each name in any letter case, with the value of the first PARAM of that name; and the
// control's read leaves each property holding the bag's value under its key when that converts to the
// property's type, its default when the key is absent, and what it held when the value does not convert,
// with one change notice for each property set, in the order of the read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "NestingMutator.h"
#include "platform/host/Dispatch.h"
#include "platform/host/PageReader.h"
#include "platform/runtime/CharacterReferences.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyBagRows.h"
#include "properties/PropertyDefinitions.h"
#include "properties/PropertyOwner.h"
#include "properties/PropertyStore.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

// Control bytes stand for the words of an OBJECT tag, and \x06 with the byte after it for the key of one
// of the control's properties (in upper case when that byte's top bit is set), so that random input
// reaches the PARAMs and the properties they set.
std::string expand(std::string_view input)
{
    const std::vector<PropertyDefinition>& definitions = propertyDefinitions();
    std::string page;
    for (std::size_t i = 0; i < input.size(); ++i) {
        switch (input[i]) {
        case '\x01': page += "<param "; break;
        case '\x02': page += "name="; break;
        case '\x03': page += "value="; break;
        case '\x04': page += "<object "; break;
        case '\x05': page += "</object>"; break;
        case '\x06': {
            if (++i == input.size())
                break;
            auto pick = static_cast<unsigned char>(input[i]);
            const std::string& key = definitions[pick % definitions.size()].readKey;
            page += pick & 0x80 ? upperCase(key) : key;
            break;
        }
        default: page += input[i];
        }
    }
    return page;
}

// Notes what the read tells the control; the control's document is not there.
struct Owner : PropertyOwner {
    void propertyChanged(std::string_view name) override { changed.emplace_back(name); }
    void enableInterface() override {}
    void displayContent() override {}
    Variant getContent(lbContentMethod) override { return {}; }
    std::string formatHTML(std::string html) override { return html; }
    std::vector<std::string> changed;
};

struct Reader {
    UiThread ui{ClockKind::Virtual};
    Owner owner;
    ControlProperties properties{ui, owner};
};

// What the property holds after a read of `value`, or nothing when the value does not convert.
template <typename T>
std::optional<T> converted(const Variant& value)
{
    try {
        return fromVariant<T>(value);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

void checkControlRead(const PropertyBag& bag)
{
    static Reader reader;
    PropertyStore& store = reader.ui.state<PropertyStore>();
    store.resetProperties();
    const PropertyStore before = store;
    reader.owner.changed.clear();
    readProperties(reader.properties, bag);

    std::vector<std::string> notices;
    for (Property p : bagOrder()) {
        const PropertyDefinition& d = definitionOf(p);
        Variant value = bag.readProperty(d.readKey, bagDefault(p));
        bool set = true;
        switch (d.kind) {
        case PropertyKind::Text:
            check(store.text(p) == value.toText());
            break;
        case PropertyKind::TimeOut: {
            std::optional<std::int16_t> timeOut = converted<std::int16_t>(value);
            set = timeOut.has_value();
            check(store.text(p) == (set ? numberText(*timeOut) : before.text(p)));
            break;
        }
        case PropertyKind::Number: {
            std::optional<std::int32_t> number = converted<std::int32_t>(value);
            set = number.has_value();
            check(store.number(p) == (set ? *number : before.number(p)));
            break;
        }
        }
        if (set)
            notices.push_back(d.name);
    }
    check(reader.owner.changed == notices);
}

void readAndCheck(std::string_view page, bool hasObject)
{
    ObjectElement object;
    try {
        object = readObjectElement(page);
    } catch (const PageError&) {
        check(!hasObject);
        return;
    }
    PropertyBag bag = object.propertyBag();
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < object.params.size(); ++i) {
        const PageParam& param = object.params[i];
        check(!param.name.empty());
        std::size_t first = 0;
        while (!equalsIgnoringCase(object.params[first].name, param.name))
            ++first;
        distinct += first == i;
        check(bag.readProperty(param.name) == Variant(object.params[first].value));
    }
    check(bag.entries().size() == distinct);
    checkControlRead(bag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string page = expand(std::string_view(reinterpret_cast<const char*>(data), size));
    readAndCheck(page, false);
    readAndCheck("<object>" + page, true);

    std::string decoded = decodeCharacterReferences(page);
    // No entity is shorter than the character it stands for.
    check(decoded.size() <= page.size());
    if (page.find('&') == std::string::npos)
        check(decoded == page);
    return 0;
}
