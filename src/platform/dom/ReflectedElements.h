/*
 * Offers the attributes of links, pictures and rules as typed members over the attribute store of
 * Element, with no fields of their own. Simple getters and setters pass straight through; those
 * that parse, check or resolve are defined out of line.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/dom/Element.h"

namespace scriven {

// A: `href` comes back absolute, resolved against the document's base address.
class AnchorElement : public Element {
public:
    explicit AnchorElement(const TagName* tag) : Element(tag) {}
    std::string href() const;
    // Stored as written; only href() resolves it, so a later change of the document's base address
    // shows in the next read.
    void setHref(std::string value) { setAttribute("href", std::move(value)); }
    std::string target() const { return text("target"); }
    void setTarget(std::string value) { setText("target", std::move(value)); }
};

// IMG: sizes are whole pixels; without the attribute, the natural size when the document knows the
// picture, else 0.
class ImageElement : public Element {
public:
    explicit ImageElement(const TagName* tag) : Element(tag) {}
    int width() const;
    int height() const;
    // The number and text overloads meet in setNumber, so both store a checked whole number.
    void setWidth(int value) { setNumber("width", value); }
    void setWidth(std::string_view value);
    void setHeight(int value) { setNumber("height", value); }
    void setHeight(std::string_view value);
    // Unlike width(), a missing or non-numeric value gives 0 with no fallback to the picture.
    int hspace() const { return number("hspace"); }
    int vspace() const { return number("vspace"); }
    void setHspace(int value) { setNumber("hspace", value); }
    void setVspace(int value) { setNumber("vspace", value); }
    std::string border() const { return text("border"); }
    void setBorder(std::string_view value);
    std::string align() const { return text("align"); }
    void setAlign(std::string_view value);
    std::string alt() const { return text("alt"); }
    void setAlt(std::string value) { setAttribute("alt", std::move(value)); }
    // Returned as written, not made absolute as AnchorElement::href is; naturalSize() does its own
    // resolving.
    std::string src() const { return text("src"); }
    void setSrc(std::string value) { setAttribute("src", std::move(value)); }

private:
    int number(std::string_view name) const;
    void setNumber(std::string_view name, int value);
    int naturalSize(bool width) const;
};

// HR.
class RuleElement : public Element {
public:
    explicit RuleElement(const TagName* tag) : Element(tag) {}
    // Kept as text, so a unit in the stored value is not lost as it is in ImageElement::width().
    std::string width() const { return text("width"); }
    void setWidth(std::string_view value);
    std::string size() const { return text("size"); }
    void setSize(std::string_view value);
    std::string color() const { return text("color"); }
    void setColor(std::string_view value);
    bool noShade() const { return flag("noShade"); }
    void setNoShade(bool value) { setFlag("noShade", value); }
};

} // namespace scriven
