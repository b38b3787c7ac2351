#pragma once

// The inputs every benchmark works on, generated from fixed seeds so that each run and each peer sees the
// same bytes.

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "platform/runtime/CodePage.h"

namespace scriven::bench {

// Body HTML in the style the editing surface writes it: upper-case tag names, values quoted only where they
// need it, Latin-1 text raw. Paragraphs with links and FONT elements, tables and lists, from a fixed seed.
class DocumentWriter {
public:
    std::string body(std::size_t size)
    {
        std::string html;
        html.reserve(size + 1024);
        while (html.size() < size) {
            switch (random_() % 6) {
            case 0:
                table(html);
                break;
            case 1:
                list(html);
                break;
            default:
                paragraph(html);
                break;
            }
        }
        return html;
    }

    // A whole page as the server sends it: head with style-sheet links and a style block, class and style
    // attributes all through the body.
    std::string page(std::size_t size)
    {
        return "<HTML><HEAD><TITLE>Page</TITLE><LINK rel=stylesheet href=\"/css/site.css\">"
               "<LINK rel=icon href=\"/favicon.ico\"><STYLE type=text/css>P { margin: 0 }</STYLE></HEAD>"
               "<BODY bgColor=#ffffff>" +
               body(size) + "</BODY></HTML>";
    }

private:
    void words(std::string& html, int count)
    {
        static const char* const kWords[] = {
            "the", "editor", "caf\u00e9", "na\u00efve", "sch\u00f6n", "Stra\u00dfe", "\u00e9t\u00e9",
            "se\u00f1or", "price", "\u00a3", "10\u00a0%", "\u00a9", "document", "server", "table",
            "Fran\u00e7ais", "line", "and", "of", "r\u00e9sum\u00e9", "menu", "\u00bd", "text"};
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                html += random_() % 9 == 0 ? "\r\n" : " ";
            html += kWords[random_() % (sizeof kWords / sizeof *kWords)];
        }
    }
    void inline_(std::string& html)
    {
        switch (random_() % 5) {
        case 0:
            html += "<A href=\"http://www.example.com/page" + std::to_string(random_() % 100) + ".htm\">";
            words(html, 2);
            html += "</A>";
            break;
        case 1:
            html += "<FONT face=\"Arial, Helvetica\" color=#ff0000 size=2>";
            words(html, 3);
            html += "</FONT>";
            break;
        case 2:
            html += "<B>";
            words(html, 1);
            html += "</B>";
            break;
        case 3:
            html += "<IMG alt=\"Caf\u00e9 photo\" src=\"/images/a.gif\" designtimesp=1234>";
            break;
        default:
            words(html, 4);
            break;
        }
    }
    void paragraph(std::string& html)
    {
        html += random_() % 3 == 0 ? "<P class=\"note\" style=\"COLOR: blue\">" : "<P align=center>";
        int parts = 3 + random_() % 8;
        for (int i = 0; i < parts; ++i) {
            words(html, 1 + random_() % 12);
            html += ' ';
            inline_(html);
            html += ' ';
        }
        html += random_() % 4 == 0 ? "<BR>" : "";
        html += "</P>\r\n";
    }
    void table(std::string& html)
    {
        html += "<TABLE border=1 cellPadding=2 width=\"100%\"><TBODY>";
        int rows = 2 + random_() % 4;
        for (int r = 0; r < rows; ++r) {
            html += "<TR>";
            for (int c = 0; c < 3; ++c) {
                html += "<TD class=\"cell\" vAlign=top>";
                inline_(html);
                html += "</TD>";
            }
            html += "</TR>\r\n";
        }
        html += "</TBODY></TABLE>\r\n";
    }
    void list(std::string& html)
    {
        bool ordered = random_() % 2;
        html += ordered ? "<OL>" : "<UL>";
        int items = 2 + random_() % 5;
        for (int i = 0; i < items; ++i) {
            html += "<LI>";
            words(html, 2 + random_() % 8);
            inline_(html);
            html += "</LI>";
        }
        html += ordered ? "</OL>\r\n" : "</UL>\r\n";
    }

    std::mt19937 random_{20261218};
};

// The lists the server sends, grown to about `size` bytes: one entry a line of its own, its children
// indented beneath it, as a server writes them out.
template <typename Entry>
std::string serverList(std::size_t size, std::string_view root, Entry entry)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<" + std::string(root) + ">\r\n";
    for (int i = 0; xml.size() < size; ++i)
        xml += entry(std::to_string(i));
    return xml + "</" + std::string(root) + ">\r\n";
}

inline std::string imageList(std::size_t size)
{
    return serverList(size, "svImages", [](const std::string& n) {
        return "\t<svImage>\r\n\t\t<svImageName>picture " + n + ".gif</svImageName>\r\n\t\t<svImageSize>" +
               std::to_string(1000 + n.size() * 977) +
               "</svImageSize>\r\n\t\t<svImageWidth>120</svImageWidth>\r\n" +
               "\t\t<svImageHeight>80</svImageHeight>\r\n\t\t<svImagePath>/images/picture" + n +
               ".gif</svImagePath>\r\n\t</svImage>\r\n";
    });
}

inline std::string linkList(std::size_t size)
{
    return serverList(size, "svLinks", [](const std::string& n) {
        return "\t<svLink>\r\n\t\t<svLinkName>Page " + n +
               " of the site</svLinkName>\r\n\t\t<svLinkAddress>" + "http://www.example.com/pages/page" + n +
               ".htm</svLinkAddress>\r\n\t</svLink>\r\n";
    });
}

// Document text as a save sends it: markup, blanks, punctuation and accented letters.
inline std::string documentText(std::size_t size)
{
    std::mt19937 random(42);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz     <>/=\"&;.,ABC0123\xE9\xFC\x80";
    std::string bytes(size, ' ');
    for (auto& b : bytes)
        b = alphabet[random() % alphabet.size()];
    return fromAnsiBytes(bytes);
}

// A reply body of exactly `size` bytes of the code page.
inline std::string replyBody(std::size_t size)
{
    return toAnsiBytes(documentText(size), Unencodable::Drop).substr(0, size);
}

// A reply whose body runs to the close.
inline std::string plainReply(std::size_t size)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n" + replyBody(size);
}

inline std::string lengthReply(std::size_t size)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-length: " + std::to_string(size) +
           "\r\n\r\n" + replyBody(size);
}

inline std::string chunkedReply(std::size_t size)
{
    std::string body = replyBody(size);
    std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    constexpr std::size_t kChunk = 8192;
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
        std::size_t n = std::min(kChunk, body.size() - at);
        char sizeLine[32];
        std::snprintf(sizeLine, sizeof sizeLine, "%zx\r\n", n);
        reply += sizeLine;
        reply.append(body, at, n);
        reply += "\r\n";
    }
    return reply + "0\r\n\r\n";
}

} // namespace scriven::bench
