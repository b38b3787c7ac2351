// Parse, serialize, parse again: never a crash or a hang, and the second serialization equals the first.
// The body's text, a fragment parse and the range operations run on the same input too: they must never
// crash, whatever the tree looks like. After them, what the document counts as it changes (the tags it
// holds, its style sheets in order) is what a walk over the whole tree finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "NestingMutator.h"
#include "platform/dom/Document.h"
#include "platform/dom/TextRange.h"
#include "platform/runtime/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace scriven;
    std::string input(reinterpret_cast<const char*>(data), size);

    auto document = Document::create();
    document->load(input);
    std::string first = document->documentHTML();
    auto again = Document::create();
    again->load(first);
    if (again->documentHTML() != first)
        std::abort();

    document->body()->setInnerHTML(input);
    std::string body = document->body()->innerHTML();
    document->body()->setInnerHTML(body);
    if (document->body()->innerHTML() != body)
        std::abort();

    auto range = document->createTextRange();
    if (range->text() != document->bodyText().text())
        std::abort();
    range->collapse();
    // Word by word to the end, as the spelling check walks.
    while (range->moveEnd("word", 1) == 1)
        range->collapse(false);

    // A stretch from a third to two thirds of the text: read it, paste the input over it, then again at the
    // caret the paste leaves.
    std::size_t length = document->bodyText().length();
    range->setPositions(length / 3, 2 * length / 3);
    range->htmlText();
    range->parentElement();
    range->expand("word");
    range->pasteHTML(input);
    range->setText(input.substr(0, 16));
    range->parentElement();
    range->moveStart("character", -3);
    range->htmlText();
    document->selection().setText(range->start(), range->end());
    document->selection().createRange()->text();

    std::set<std::string> tags = {"FONT", "TABLE", "LINK", "STYLE", "IMG"};
    std::vector<const Element*> sheets;
    for (const Element* element : document->elementsInOrder()) {
        tags.insert(element->tagName());
        if (element->is("STYLE") || (element->is("LINK") && lowerCase(element->getAttribute("rel").value_or("")).find(
                                                                  "stylesheet") != std::string::npos))
            sheets.push_back(element);
    }
    for (const std::string& tag : tags) {
        if (document->holdsElementTagged(tag) != (document->all().tags(tag).length() > 0))
            std::abort();
    }
    ElementCollection counted = document->styleSheets();
    if (counted.length() != static_cast<int>(sheets.size()))
        std::abort();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (counted.item(static_cast<int>(i)).get() != sheets[i])
            std::abort();
    }
    return 0;
}
