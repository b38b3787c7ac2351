#include "control/ctlScriven2.h"

#include "platform/dom/TextRange.h"
#include "platform/runtime/CharacterReferences.h"
#include "platform/runtime/RuntimeError.h"
#include "properties/PropertyStore.h"

namespace scriven {

Variant ctlScriven2::getBodyHTML()
{
    std::shared_ptr<Element> body = DHTMLSafe1.dom().body();
    if (!body)
        throw RuntimeError(err::ObjectNotSet, "body");
    std::string html = body->innerHTML();
    return formatHTML(std::move(html));
}

Variant ctlScriven2::getContent(lbContentMethod contentType)
{
    Variant content;
    trap(ui_.log(), "getContent", [&] {
        switch (contentType) {
        case lbContentMethod::BodyHTML:
            content = getBodyHTML();
            return;
        case lbContentMethod::BodyText:
            content = DHTMLSafe1.dom().createTextRange()->text();
            return;
        }
    });
    return content;
}

Variant ctlScriven2::savedContent()
{
    const auto method =
        static_cast<lbContentMethod>(ui_.state<PropertyStore>().number(Property::SaveContentMethod));
    Variant content = getContent(method);
    if (method != lbContentMethod::BodyHTML || content.isEmpty())
        return content;
    return Variant(referencingBeyondAnsi(std::move(content).toText()));
}

} // namespace scriven
