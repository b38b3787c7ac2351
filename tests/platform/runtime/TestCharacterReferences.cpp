/*
 * Checks that named, decimal and hexadecimal character references become UTF-8. Names are
 * case-sensitive, incomplete or unknown references stay as written, and numbers that are
 * surrogates or lie beyond 0x10FFFF give U+FFFD.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/runtime/CharacterReferences.h"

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
