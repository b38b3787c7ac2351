#include "properties/ControlProperties.h"

#include <utility>

#include "platform/host/Dispatch.h"
#include "platform/runtime/Convert.h"
#include "properties/EditorState.h"
#include "properties/PropertyDefinitions.h"

namespace scriven {

ControlProperties::ControlProperties(UiThread& ui, PropertyOwner& owner)
    : ui_(ui), owner_(owner), store_(ui.state<PropertyStore>())
{
}

std::string ControlProperties::getText(Property p)
{
    requireKind(p, {PropertyKind::Text});
    if (p != Property::content)
        return store_.text(p);

    // The live document, not the text last written: whatever fails leaves the slot as it was.
    Variant document;
    ignoreErrors([&] { document = owner_.getContent(lbContentMethod::BodyHTML); });
    std::string html;
    // The first formatting is taken out, so that it is not held beside the second.
    ignoreErrors([&] { html = std::move(document).toText(); });
    ignoreErrors([&] { store_.setText(Property::content, owner_.formatHTML(std::move(html))); });
    return store_.text(Property::content);
}

std::int32_t ControlProperties::getNumber(Property p) const { return store_.number(p); }

std::int16_t ControlProperties::getTimeOut(Property p) const
{
    requireKind(p, {PropertyKind::TimeOut});
    return toInt16(store_.text(p));
}

Variant ControlProperties::get(Property p)
{
    switch (definitionOf(p).kind) {
    case PropertyKind::Text:
        return getText(p);
    case PropertyKind::TimeOut:
        return getTimeOut(p);
    case PropertyKind::Number:
        break;
    }
    return getNumber(p);
}

void ControlProperties::setText(Property p, std::string newValue)
{
    const PropertyDefinition& d = requireKind(p, {PropertyKind::Text});
    if (d.setter == SetterKind::Content)
        ui_.log()(newValue);
    store_.setText(p, std::move(newValue));
    notify(p);
    if (d.setter != SetterKind::Content)
        return;
    ui_.state<EditorState>().currentLocalFile.clear();
    owner_.displayContent();
}

void ControlProperties::setNumber(Property p, std::int32_t newValue)
{
    store_.setNumber(p, newValue);
    notify(p);
    if (definitionOf(p).setter == SetterKind::Refreshing)
        owner_.enableInterface();
}

void ControlProperties::setTimeOut(Property p, std::int16_t newValue)
{
    requireKind(p, {PropertyKind::TimeOut});
    store_.setText(p, numberText(newValue));
    notify(p);
}

void ControlProperties::set(Property p, const Variant& newValue)
{
    switch (definitionOf(p).kind) {
    case PropertyKind::Text:
        return setText(p, fromVariant<std::string>(newValue));
    case PropertyKind::TimeOut:
        return setTimeOut(p, fromVariant<std::int16_t>(newValue));
    case PropertyKind::Number:
        break;
    }
    setNumber(p, fromVariant<std::int32_t>(newValue));
}

void ControlProperties::registerWith(Dispatch& dispatch)
{
    for (const PropertyDefinition& d : propertyDefinitions()) {
        Property p = d.property;
        switch (d.kind) {
        case PropertyKind::Text:
            dispatch.property<std::string>(
                d.name, [this, p] { return getText(p); },
                [this, p](std::string newValue) { setText(p, std::move(newValue)); });
            break;
        case PropertyKind::TimeOut:
            dispatch.property<std::int16_t>(
                d.name, [this, p] { return getTimeOut(p); },
                [this, p](std::int16_t newValue) { setTimeOut(p, newValue); });
            break;
        case PropertyKind::Number:
            dispatch.property<std::int32_t>(
                d.name, [this, p] { return getNumber(p); },
                [this, p](std::int32_t newValue) { setNumber(p, newValue); });
            break;
        }
    }
}

void ControlProperties::notify(Property p) { owner_.propertyChanged(definitionOf(p).name); }

} // namespace scriven
