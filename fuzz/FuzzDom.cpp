// Parse, serialize, parse again: never a crash or a hang, and the second serialization equals the first.
// The body's text and a fragment parse of the same input run too, since the editor does both on every key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dom/Document.h"
#include "platform/dom/TextRange.h"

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
    while (range->moveEnd("word", 1) == 1)
        range->collapse(false);
    return 0;
}
