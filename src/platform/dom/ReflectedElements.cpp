/*
 * Turns attribute text into typed values for links, pictures and rules, and puts new values
 * through the ValueRules checks before storing them. The attributes hold the state, so numbers are
 * parsed and addresses resolved again at each read. Picture sizes fall back from the attribute to
 * the document's known image sizes, then to 0.
 */
#include "platform/dom/ReflectedElements.h"

#include "platform/dom/Document.h"
#include "platform/dom/UrlResolution.h"
#include "platform/dom/ValueRules.h"

namespace scriven {

namespace {

// The leading whole number of an attribute ("120", "50%" give 120 and 50); nothing when it has none.
std::optional<int> leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int number = 0;
    std::size_t start = i;
    // The bound stops the loop before int can overflow: the largest value multiplied is 32767,
    // giving at most 327679, and the result is cut to 32767. "99999" therefore gives 32767.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number <= 32767)
        number = number * 10 + (text[i++] - '0');
    // No digit was read, as in "", "abc" or "-5"; this differs from "0", which gives 0.
    if (i == start)
        return std::nullopt;
    return std::min(number, 32767);
}

} // namespace

std::string AnchorElement::href() const
{
    std::string address = text("href");
    const Document* document = ownerDocument();
    // A missing href must give empty text; resolving it would return an address built from the
    // base.
    if (!document || !getAttribute("href"))
        return address;
    return resolveUrl(document->baseUrl(), address);
}

int ImageElement::number(std::string_view name) const
{
    return leadingNumber(text(name)).value_or(0);
}

void ImageElement::setNumber(std::string_view name, int value)
{
    setAttribute(name, std::to_string(acceptedWholeNumber(value)));
}

int ImageElement::naturalSize(bool width) const
{
    const Document* document = ownerDocument();
    std::string source = src();
    if (!document || source.empty())
        return 0;
    // Sizes may be known under the address as written or under its absolute form, so both are
    // tried, the written one first.
    auto size = document->imageSizes().find(source);
    if (!size)
        size = document->imageSizes().find(resolveUrl(document->baseUrl(), source));
    if (!size)
        return 0;
    return width ? size->width : size->height;
}

int ImageElement::width() const
{
    // A number in the attribute wins even when it is 0; "abc" has none and falls through to the
    // natural width. "50%" gives 50, with no scaling.
    if (auto value = leadingNumber(text("width")))
        return *value;
    return naturalSize(true);
}

int ImageElement::height() const
{
    if (auto value = leadingNumber(text("height")))
        return *value;
    return naturalSize(false);
}

void ImageElement::setWidth(std::string_view value) { setNumber("width", acceptedWholeNumber(value)); }
void ImageElement::setHeight(std::string_view value) { setNumber("height", acceptedWholeNumber(value)); }

void ImageElement::setBorder(std::string_view value)
{
    // An empty accepted length means no border value, so the attribute goes away instead of
    // becoming a number.
    if (acceptedLength(value).empty()) {
        removeAttribute("border");
        return;
    }
    setNumber("border", acceptedWholeNumber(value));
}

void ImageElement::setAlign(std::string_view value)
{
    setText("align", acceptedKeyword(value, {"left", "right", "top", "middle", "bottom", "absmiddle", "absbottom",
                                             "baseline", "texttop", "center"}));
}

void RuleElement::setWidth(std::string_view value) { setText("width", acceptedLength(value)); }
void RuleElement::setSize(std::string_view value) { setText("size", acceptedLength(value)); }
void RuleElement::setColor(std::string_view value) { setText("color", acceptedColour(value)); }

} // namespace scriven
