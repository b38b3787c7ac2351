#include "properties/PropertyDefinitions.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

struct Keys {
    Property property;
    std::string_view readKey;
    std::string_view writeKey;
};

// The rows whose keys are not the property's name letter for letter (the request variables follow below).
constexpr Keys keyExceptions[] = {
    {Property::domain, "Domain", "Domain"},
    {Property::ContentID, "contentID", "contentID"},
    {Property::documentRoot, "documentRoot", "DocumentRoot"},
    {Property::port, "Port", "Port"},
    {Property::content, "Content", "Content"},
    {Property::HideUndo, "hideUndo", "hideUndo"},
    {Property::HideRedo, "HideRedo", "hideRedo"},
    {Property::hideCut, "HideCut", "hideCut"},
    {Property::HideCopy, "HideCopy", "hideCopy"},
    {Property::HidePaste, "HidePaste", "hidePaste"},
    {Property::HideSelectAll, "HideSelectAll", "hideSelectAll"},
    {Property::HideFind, "HideFind", "hideFind"},
    {Property::DisablePasteHTML, "DisablePasteHTML", "DisablePasteHtml"},
    {Property::HideBold, "hideBold", "HideBold"},
    {Property::HideItalic, "hideItalic", "HideItalic"},
    {Property::HideUnderline, "hideUnderline", "HideUnderline"},
    {Property::pathToContent, "PathToContent", "PathToContent"},
};

std::string withLowerInitial(std::string_view name)
{
    return lowerCase(name.substr(0, 1)) + std::string(name.substr(1));
}

std::vector<PropertyDefinition> makeDefinitions()
{
    std::vector<PropertyDefinition> all;
    all.reserve(propertyCount);
#define SCRIVEN_PROPERTY_DEFINITION(name, kind, setter)                                                     \
    all.push_back({Property::name, #name, PropertyKind::kind, SetterKind::setter, "", #name, #name});
    SCRIVEN_PUBLIC_PROPERTIES(SCRIVEN_PROPERTY_DEFINITION)
#undef SCRIVEN_PROPERTY_DEFINITION

    all[indexOf(Property::HttpTimeout)].defaultText = "30";
    all[indexOf(Property::KeepAliveTimeout)].defaultText = "300";

    for (const Keys& k : keyExceptions) {
        all[indexOf(k.property)].readKey = k.readKey;
        all[indexOf(k.property)].writeKey = k.writeKey;
    }
    // Cookies are read and written as "cookieName1"; URL variables are read as "UrlName1" but written as
    // "urlName1".
    for (int n = 1; n <= requestVariablePairs; ++n) {
        for (Property p : {cookieName(n), cookieValue(n)}) {
            PropertyDefinition& d = all[indexOf(p)];
            d.readKey = d.writeKey = withLowerInitial(d.name);
        }
        for (Property p : {urlName(n), urlValue(n)})
            all[indexOf(p)].writeKey = withLowerInitial(all[indexOf(p)].name);
    }
    return all;
}

std::vector<Property> makeBagOrder()
{
    std::vector<Property> order;
    order.reserve(propertyCount);
    for (std::size_t i = 0; i < indexOf(Property::CookieName1); ++i) {
        auto p = static_cast<Property>(i);
        if (p == Property::MaxUploadSize || p == Property::DisableEditImageWidthHeight)
            continue;
        order.push_back(p);
        if (p == Property::DisableDeleteImage) {
            order.push_back(Property::MaxUploadSize);
            order.push_back(Property::DisableEditImageWidthHeight);
        }
    }
    for (Property (*column)(int) : {cookieName, cookieValue, urlName, urlValue}) {
        for (int n = 1; n <= requestVariablePairs; ++n)
            order.push_back(column(n));
    }
    return order;
}

} // namespace

const std::vector<PropertyDefinition>& propertyDefinitions()
{
    static const std::vector<PropertyDefinition> definitions = makeDefinitions();
    return definitions;
}

const PropertyDefinition& definitionOf(Property p) { return propertyDefinitions()[indexOf(p)]; }

const PropertyDefinition& requireKind(Property p, std::initializer_list<PropertyKind> kinds)
{
    const PropertyDefinition& d = definitionOf(p);
    if (std::find(kinds.begin(), kinds.end(), d.kind) == kinds.end())
        throw std::logic_error(d.name + " is of another kind");
    return d;
}

const std::vector<Property>& bagOrder()
{
    static const std::vector<Property> order = makeBagOrder();
    return order;
}

} // namespace scriven
