#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/runtime/CharacterReferences.h"
#include "platform/runtime/CodePage.h"

using namespace scriven;

TEST(CharacterReferences, Decoding)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;&nbsp;", "<>&\"'\xC2\xA0"},
        {"&Eacute;&eacute;&euro;&hellip;", "\xC3\x89\xC3\xA9\xE2\x82\xAC\xE2\x80\xA6"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&AMP; &eacute &#; &#xD800; &#1114112;", "&AMP; &eacute &#; \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"a && b &;", "a && b &;"},
        {"&thetasym;", "\xCF\x91"},
    };
    for (auto [text, decoded] : cases)
        EXPECT_EQ(decodeCharacterReferences(text), decoded) << text;
}

// What the code page can carry stays as it is (the same bytes, the euro sign and Latin-1 included); every
// other character, and every byte that is no UTF-8, becomes its reference: exactly what the text makes on
// its way through the code page's bytes and back.
TEST(CharacterReferences, ReferencingBeyondTheCodePage)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"<p>plain</p>", "<p>plain</p>"},
        {"caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x94", "caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x94"},
        {"\xD0\x96x", "&#1046;x"},
        {"a\xF0\x9F\x98\x80", "a&#128512;"},
        {"\xD0\x96\xD0\x96", "&#1046;&#1046;"},
        {"bad \xFF byte, cut \xE2\x82", "bad &#65533; byte, cut &#65533;&#65533;"},
    };
    for (const auto& [text, referenced] : cases) {
        EXPECT_EQ(referencingBeyondAnsi(text), referenced) << text;
        EXPECT_EQ(referencingBeyondAnsi(text), fromAnsiBytes(toAnsiBytes(text, Unencodable::CharacterReference)))
            << text;
    }
}
