#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "net/HttpRequestText.h"
#include "net/UrlEncode.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorNumber.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

const std::string kUserAgent = "User-Agent: Dorvan HTTP Control (2.1.273)\r\n";

// The files of the upload parts.
struct FileParts : ::testing::Test {
    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = folder / name;
        // Binary mode keeps CR, LF and NUL bytes as given. The stream is a temporary that closes
        // at the end of this statement, so the bytes are written before a request builder opens
        // the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempFolder folder;
};

} // namespace

TEST(UrlEncode, EncodesAllButLettersDigitsAndFourMarks)
{
    // A character is escaped by its byte in the code page, not by its UTF-8 bytes: the euro sign
    // takes three bytes in UTF-8 but comes out as %80. A blank becomes %20 and not a plus sign.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09*-._", "AZaz09*-._"},
        {"a b&c", "a%20b%26c"},
        {"/?=%+~#", "%2F%3F%3D%25%2B%7E%23"},
        {"\r\n\t", "%0D%0A%09"},
        {"caf\u00e9", "caf%E9"},
        {"\u20ac \u201cq\u201d", "%80%20%93q%94"},
        {"a\u65e5b\U0001F600c", "abc"}, // no byte in the code page: left out
        {"", ""},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(urlEncode(text), encoded) << text;
}

TEST(UrlEncode, HasNoLengthLimit)
{
    std::string value(40'000, 'x');
    value += ' ';
    EXPECT_EQ(urlEncode(value), std::string(40'000, 'x') + "%20");
    // Ending in a byte kept as it is: the result is written in place right up to its end.
    EXPECT_EQ(urlEncode(value + "\u00e9y"), std::string(40'000, 'x') + "%20%E9y");
}

TEST(UrlEncode, EveryKindOfCharacterAtEveryPlaceMatchesTheEncodingOfItsByte)
{
    // ASCII runs of every length around the pieces; Latin-1 letters, the typographic range, characters the
    // code page lacks and bytes that are no UTF-8 at all, which are left out as the code page's conversion
    // leaves them out.
    const std::string pieces[] = {"\u00e9", "\u00a0", "\u00ff", "\u20ac", "\u0152", "\u0081", "\u0080",
                                  "\u0100", "\U0001F600", "\xC3", "\xC2\x41", "\x80", "\xE2\x82", "\xFF", " ", "&"};
    std::string text;
    // Run lengths repeat every 11 rounds and pieces every 16, so within 176 rounds each length
    // from 0 to 10 has met each piece. Round 27, for instance, adds five times b and then the lone
    // byte 80.
    for (int i = 0; i < 300; ++i) {
        text += std::string(static_cast<std::size_t>(i % 11), static_cast<char>('a' + i % 26));
        text += pieces[static_cast<std::size_t>(i) % std::size(pieces)];
    }
    std::string expected;
    for (char b : toAnsiBytes(text, Unencodable::Drop)) {
        // Bytes from 80 up are negative where char is signed, so the value to escape is taken as
        // unsigned.
        auto byte = static_cast<unsigned char>(b);
        bool letterOrDigit = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
        if (letterOrDigit || std::string_view("*-._").find(b) != std::string_view::npos)
            expected += b;
        else
            appendPercentByte(expected, byte);
    }
    EXPECT_EQ(urlEncode(text), expected);
    std::string joined = "svContent=";
    appendUrlEncoded(joined, text);
    EXPECT_EQ(joined, "svContent=" + expected);
}

TEST(RequestStrings, JoinEncodedPairsAndSkipEmptyNames)
{
    // A pair without a name is dropped together with its value, while a name without a value stays
    // as e=. Names are encoded like values.
    std::vector<HttpNameValue> vars = {{"", "lost"}, {"id", "a b&c"}, {"", ""}, {"e", ""}, {"x y", "1"}};
    EXPECT_EQ(buildQueryString(vars), "?id=a%20b%26c&e=&x%20y=1");
    EXPECT_EQ(buildCookieHeader(vars), "id=a%20b%26c; e=; x%20y=1");
    EXPECT_EQ(buildQueryString({{"", "a"}, {"", "b"}}), "");
    EXPECT_EQ(buildCookieHeader({}), "");

    // The middle number tells text (0) from a file (1) in multipart requests. Here it changes
    // nothing: the path itself is encoded as the value, not the file's content.
    std::vector<HttpFormVariable> form = {{"svContent", 0, "<p>a b&c</p>"}, {"", 0, "x"}, {"pic", 1, "/t/a.GIF"}};
    EXPECT_EQ(buildFormBody(form), "svContent=%3Cp%3Ea%20b%26c%3C%2Fp%3E&pic=%2Ft%2Fa.GIF");
    EXPECT_EQ(buildFormBody({}), "");
}

TEST(RequestTarget, PathGetsItsSlashAndOnlyBlanksAndControlsEncoded)
{
    // The path counts as already encoded, so %41, the query and the fragment pass through. Blanks
    // and control characters are escaped because a raw blank would end the target and a raw line
    // break the request line.
    const std::pair<std::string, std::string> cases[] = {
        {"x y.htm", "/x%20y.htm"},
        {"/a/b.asp?x=1&y=%41#top", "/a/b.asp?x=1&y=%41#top"},
        {"", "/"},
        {"/a\r\nHost: evil", "/a%0D%0AHost:%20evil"},
        {"/a\x01\x7F\tb", "/a%01%7F%09b"},
        {"/caf\u00e9", "/caf\u00e9"},
    };
    for (const auto& [path, normalised] : cases)
        EXPECT_EQ(normaliseRequestPath(path), normalised) << path;
}

TEST(RequestTarget, HostsThatWouldBreakTheRequestAreRefused)
{
    // The explicit length 3 keeps the NUL inside the last name; built from the bare literal, the
    // string would be just a.
    for (const std::string& domain : std::vector<std::string>{"", "a b", "a/b", "a\r\nX-Injected: 1", "a\tb", std::string("a\0b", 3)})
        EXPECT_EQ(errorNumberOf([&] { checkRequestTarget(domain, 80); }), err::InvalidProcedureCall) << domain;
    for (int port : {0, -1, 65536})
        EXPECT_EQ(errorNumberOf([&] { checkRequestTarget("localhost", port); }), err::InvalidProcedureCall) << port;
    for (int port : {1, 80, 40000, 65535})
        EXPECT_EQ(errorNumberOf([&] { checkRequestTarget("127.0.0.1", port); }), 0) << port;
}

TEST(RequestLayouts, GetWithoutAndWithVariables)
{
    EXPECT_EQ(buildGetRequest("/x%20y.htm", "", "", "example.org"),
              "GET /x%20y.htm HTTP/1.1\r\n"
              "Cache-Control: no-cache\r\n"
              "Host: example.org\r\n" +
                  kUserAgent + "Connection: Close\r\n\r\n");
    EXPECT_EQ(buildGetRequest("/c.htm", "?id=7", "s=a%20b%26c; t=1", "example.org"),
              "GET /c.htm?id=7 HTTP/1.1\r\n"
              "Cache-Control: no-cache\r\n"
              "Cookie: s=a%20b%26c; t=1\r\n"
              "Host: example.org\r\n" +
                  kUserAgent + "Connection: Close\r\n\r\n");
}

TEST(RequestLayouts, UrlEncodedPostNamesThePortUnless80)
{
    for (auto [port, host] : {std::pair{80, "example.org"}, std::pair{8080, "example.org:8080"}}) {
        const std::vector<HttpFormVariable> form = {{"svContent", 0, "a b"}};
        EXPECT_EQ(buildUrlEncodedPost("/save.asp", "?id=1", "", hostValue("example.org", port), form),
                  "POST /save.asp?id=1 HTTP/1.1\r\n"
                  "Cache-Control: no-cache\r\n"
                  "Host: " +
                      std::string(host) + "\r\n" + kUserAgent +
                      "Content-Type: application/x-www-form-urlencoded\r\n"
                      "Content-length: 15\r\n"
                      "Connection: Close\r\n"
                      "\r\n"
                      "svContent=a%20b");
    }
    EXPECT_EQ(buildUrlEncodedPost("/k", "", "c=1", "h", {}),
              "POST /k HTTP/1.1\r\nCache-Control: no-cache\r\nCookie: c=1\r\nHost: h\r\n" + kUserAgent +
                  "Content-Type: application/x-www-form-urlencoded\r\nContent-length: 0\r\nConnection: Close\r\n\r\n");
}

TEST_F(FileParts, MultipartPostByteForByte)
{
    std::string picture;
    for (int b = 0; b < 256; ++b)
        picture += static_cast<char>(b);
    std::string path = file("pic.GIF", picture);
    // The text value is converted to the code page but not percent encoded: the accented letter
    // becomes the byte E9, and the character without a byte is dropped.
    std::vector<HttpFormVariable> form = {{"svImageName", 0, "a b&c \u00e9\u65e5"}, {"svImage", 1, path}};

    // Equal seeds give equal draws, so the boundary taken from same is the one the builder will
    // draw from random. This holds only while the builder draws nothing else before it and accepts
    // the first boundary.
    std::mt19937 random(7), same(7);
    std::string boundary = multipartBoundary(same);
    std::string body = "--" + boundary + "\r\n"
                       "Content-Disposition: form-data; name=\"svImageName\"\r\n\r\n"
                       "a b&c \xE9\r\n"
                       "--" + boundary + "\r\n"
                       "Content-Disposition: form-data; name=\"svImage\"; filename=\"" + path + "\"\r\n"
                       "Content-Type: image/GIF\r\n\r\n" +
                       picture + "\r\n--" + boundary + "--";
    // The header order differs from the other layouts: Host follows the user agent and the cookie
    // comes last. Content-Length covers the whole body, boundaries included.
    EXPECT_EQ(buildMultipartPost("/up.asp", "?id=3", "s=1", "example.org:8080", form, random),
              "POST /up.asp?id=3 HTTP/1.1\r\n"
              "Accept-Language: en-us\r\n"
              "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n" + kUserAgent +
                  "Host: example.org:8080\r\n"
                  "Content-Length: " + std::to_string(body.size()) + "\r\n"
                  "Connection: Close\r\n"
                  "Cache-Control: no-cache\r\n"
                  "Cookie: s=1\r\n"
                  "\r\n" + body);
}

TEST(RequestLayouts, BoundaryIsTwentyNineHyphensAndTwentyLettersOrDigits)
{
    std::mt19937 random(1);
    std::string a = multipartBoundary(random);
    std::string b = multipartBoundary(random);
    // Asserted because substr(29) below throws on a shorter text.
    ASSERT_EQ(a.size(), 49u);
    EXPECT_EQ(a.substr(0, 29), std::string(29, '-'));
    for (char c : a.substr(29))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << a;
    EXPECT_NE(a, b);
}

TEST_F(FileParts, BoundaryIsDrawnAgainWhenAFileHoldsIt)
{
    std::mt19937 probe(11);
    std::string taken = multipartBoundary(probe);
    std::string content = "x\r\n--" + taken + "\r\ny";
    // Starting again from seed 11 makes the builder's first draw the boundary that stands in this
    // file, where it would end the part too early. The builder must draw again and leave the
    // file's bytes alone.
    std::mt19937 random(11);
    std::string request = buildMultipartPost("/u", "", "", "h", {{"f", 1, file("a.gif", content)}}, random);
    EXPECT_EQ(request.find("boundary=" + taken), std::string::npos);
    EXPECT_NE(request.find(content), std::string::npos);
}

TEST_F(FileParts, FileNameAndTypeCannotBreakThePartHeader)
{
    std::mt19937 random(3);
    // A raw quote would close the file name early, so it becomes %22. The blank and the semicolon
    // stay in the quoted name but are left out of the type, which turns G I;F into GIF.
    std::string quoted = file("say \"hi\".G I;F", "GIF89a");
    std::string request = buildMultipartPost("/u", "", "", "h", {{"f", 1, quoted}}, random);
    EXPECT_NE(request.find("; filename=\"" + (folder / "say %22hi%22.G I;F") + "\"\r\n"
                           "Content-Type: image/GIF\r\n\r\nGIF89a"),
              std::string::npos);

    std::string broken = file("a\r\nX-Injected: 1\r\n.gif", "GIF89a");
    request = buildMultipartPost("/u", "", "", "h", {{"f", 1, broken}}, random);
    EXPECT_NE(request.find("a%0D%0AX-Injected: 1%0D%0A.gif\"\r\nContent-Type: image/gif\r\n\r\n"),
              std::string::npos);
    // Without a point the whole path is the type, less what a header value cannot hold.
    std::string plain = file("noext", "GIF89a");
    request = buildMultipartPost("/u", "", "", "h", {{"f", 1, plain}}, random);
    std::string subtype;
    // A path like /tmp/d/noext gives tmpdnoext. Only slashes are taken out here, so the check
    // counts on a temp path without blanks or semicolons.
    for (char c : plain)
        if (c != '/')
            subtype += c;
    EXPECT_NE(request.find("Content-Type: image/" + subtype + "\r\n"), std::string::npos);
}

TEST_F(FileParts, EmptyOrMissingFilesRefuseTheRequest)
{
    std::mt19937 random(5);
    // A file without bytes is refused with an error of its own, distinct from that of a missing
    // file, rather than sent as an empty part.
    std::string empty = file("empty.gif", "");
    EXPECT_EQ(errorNumberOf([&] { buildMultipartPost("/u", "", "", "h", {{"f", 1, empty}}, random); }),
              err::InputPastEndOfFile);
    EXPECT_EQ(errorNumberOf([&] {
                  buildMultipartPost("/u", "", "", "h", {{"f", 1, folder / "none.gif"}}, random);
              }),
              err::FileNotFound);
}
