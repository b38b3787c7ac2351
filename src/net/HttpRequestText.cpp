#include "net/HttpRequestText.h"

#include "net/UrlEncode.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/system/App.h"
#include "platform/system/RawFile.h"

namespace scriven {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Conversion can change the number of bytes, because a character the code page cannot hold is
// dropped. Lengths must therefore be taken from the result and not from the text passed in.
std::string wire(std::string_view text) { return toAnsiBytes(text, Unencodable::Drop); }

template <typename Variable>
void appendPairs(std::string& out, const std::vector<Variable>& variables, std::string_view separator)
{
    bool first = true;
    for (const auto& v : variables) {
        if (v.name.empty())
            continue;
        if (!first)
            out += separator;
        first = false;
        appendUrlEncoded(out, v.name);
        out += '=';
        appendUrlEncoded(out, v.value);
    }
}

template <typename Variable>
std::string joinPairs(const std::vector<Variable>& variables, std::string_view separator)
{
    std::string joined;
    appendPairs(joined, variables, separator);
    return joined;
}

// The parameter is unsigned on purpose: where char is signed, a byte such as 0xE9 would be
// negative and count as below 0x20.
bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// Appends text with every control character, and `also`, percent-encoded.
void appendEscapingControls(std::string& out, std::string_view text, char also)
{
    for (char c : text) {
        unsigned char b = static_cast<unsigned char>(c);
        // "%" is not escaped, so a text that is encoded already, such as "a%20b", is not encoded a
        // second time.
        if (c == also || isControl(b))
            appendPercentByte(out, b);
        else
            out += c;
    }
}

bool isTokenChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A local path may hold quotes, line ends and other control characters; written raw they would end the
// part header early or put bytes into it that no header may hold. The same goes for a field's name.
std::string quotedPartValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendEscapingControls(out, text, '"');
    return out;
}

// The characters after the last dot, case kept: "photo.JPG" gives "JPG". What a header token may
// not hold is dropped, so a blank or line end in the path cannot break the Content-Type line.
std::string imageSubtype(std::string_view path)
{
    std::size_t dot = path.rfind('.');
    std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    std::string out;
    for (char c : extension) {
        if (isTokenChar(c))
            out += c;
    }
    return out;
}

std::string requestLine(std::string_view method, std::string_view path, std::string_view query)
{
    std::string line(method);
    line += ' ';
    line += path;
    // The query brings its own "?" or is empty, so nothing is put between it and the path.
    line += query;
    line += " HTTP/1.1\r\n";
    return line;
}

void addHeader(std::string& text, std::string_view name, std::string_view value)
{
    text += name;
    text += ": ";
    text += value;
    text += kCrLf;
}

void addCookieHeader(std::string& text, std::string_view cookies)
{
    if (!cookies.empty())
        addHeader(text, "Cookie", cookies);
}

std::string userAgent()
{
    return "Dorvan HTTP Control (" + std::to_string(App::major) + "." + std::to_string(App::minor) + "." +
           std::to_string(App::revision) + ")";
}

// The lines the GET and the url-encoded POST begin with alike.
std::string plainRequestHead(std::string_view method, std::string_view path, std::string_view query,
                             std::string_view cookies, std::string_view host)
{
    // The head is left open: the caller adds its own headers and then the empty line that ends it.
    std::string text = requestLine(method, path, query);
    addHeader(text, "Cache-Control", "no-cache");
    addCookieHeader(text, cookies);
    addHeader(text, "Host", host);
    addHeader(text, "User-Agent", userAgent());
    return text;
}

// Both members hold bytes as they will be sent, so they can be searched for the boundary and
// joined without another conversion.
struct MultipartPiece {
    std::string headBytes;
    std::string contentBytes;
};

std::vector<MultipartPiece> multipartPieces(const std::vector<HttpFormVariable>& variables)
{
    std::vector<MultipartPiece> pieces;
    pieces.reserve(variables.size());
    for (const auto& v : variables) {
        std::string head = "Content-Disposition: form-data; name=\"" + quotedPartValue(v.name) + "\"";
        if (v.fieldType == 0) {
            head += "\r\n\r\n";
            pieces.push_back({wire(head), wire(v.value)});
            continue;
        }
        head += "; filename=\"" + quotedPartValue(v.value) + "\"\r\n";
        head += "Content-Type: image/" + imageSubtype(v.value) + "\r\n\r\n";
        // An unreadable or empty file throws here, which abandons the whole request before any of
        // it is returned.
        pieces.push_back({wire(head), readFileAsString(v.value)});
    }
    return pieces;
}

bool boundaryOccursIn(const std::vector<MultipartPiece>& pieces, std::string_view delimiter)
{
    for (const auto& piece : pieces) {
        if (piece.contentBytes.find(delimiter) != std::string::npos ||
            piece.headBytes.find(delimiter) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

std::string buildQueryString(const std::vector<HttpNameValue>& variables)
{
    std::string pairs = joinPairs(variables, "&");
    // The "?" depends on the joined pairs and not on the list: a list of nameless entries gives an
    // empty string.
    return pairs.empty() ? pairs : "?" + pairs;
}

std::string buildCookieHeader(const std::vector<HttpNameValue>& cookies) { return joinPairs(cookies, "; "); }

std::string buildFormBody(const std::vector<HttpFormVariable>& variables) { return joinPairs(variables, "&"); }

std::string normaliseRequestPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size() + 1);
    // An empty path becomes "/", and "docs/a b" becomes "/docs/a%20b".
    if (path.empty() || path.front() != '/')
        out += '/';
    appendEscapingControls(out, path, ' ');
    return out;
}

// The request builders do not repeat this check, and they write the host into its header
// unescaped; a line end in it would start a new header line.
void checkRequestTarget(std::string_view domain, std::int32_t port)
{
    bool refused = domain.empty() || port < 1 || port > 65535;
    for (char c : domain) {
        if (c == ' ' || c == '/' || isControl(static_cast<unsigned char>(c)))
            refused = true;
    }
    if (refused)
        throw RuntimeError(err::InvalidProcedureCall, "ctlHttpRequest.http");
}

std::string hostValue(std::string_view domain, std::int32_t port)
{
    std::string host(domain);
    if (port != 80) {
        host += ':';
        host += std::to_string(port);
    }
    return host;
}

std::string multipartBoundary(std::mt19937& random)
{
    std::uniform_int_distribution<int> draw(0, 255);
    std::string boundary(29, '-');
    // Draws that are no letter or digit are thrown away, which keeps the 62 accepted characters
    // equally likely. The 29 dashes and 20 characters make 49, but the number of draws taken from
    // the generator varies.
    while (boundary.size() < 49) {
        int code = draw(random);
        if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
            boundary += static_cast<char>(code);
    }
    return boundary;
}

std::string readFileAsString(const std::string& path)
{
    std::string bytes = readFileBytes(path);
    if (bytes.empty())
        throw RuntimeError(err::InputPastEndOfFile, "ctlHttpRequest.readFileAsString");
    return bytes;
}

std::string buildGetRequest(std::string_view path, std::string_view query, std::string_view cookies,
                            std::string_view domain)
{
    std::string text = plainRequestHead("GET", path, query, cookies, domain);
    addHeader(text, "Connection", "Close");
    text += kCrLf;
    return wire(text);
}

std::string buildUrlEncodedPost(std::string_view path, std::string_view query, std::string_view cookies,
                                std::string_view host, const std::vector<HttpFormVariable>& variables)
{
    std::string text = plainRequestHead("POST", path, query, cookies, host);
    addHeader(text, "Content-Type", "application/x-www-form-urlencoded");
    const std::string head = wire(text);
    // The body (ASCII, being url-encoded) is written straight into the request behind room for the head,
    // whose last lines hold its length: a whole document is not held twice.
    constexpr std::string_view kLength = "Content-length: ";
    constexpr std::string_view kEnd = "\r\nConnection: Close\r\n\r\n";
    constexpr std::size_t kMostDigits = 20;
    const std::size_t room = head.size() + kLength.size() + kMostDigits + kEnd.size();
    std::string request(room, ' ');
    appendPairs(request, variables, "&");
    std::string fullHead = head;
    fullHead += kLength;
    fullHead += std::to_string(request.size() - room);
    fullHead += kEnd;
    const std::size_t start = room - fullHead.size();
    request.replace(start, fullHead.size(), fullHead);
    request.erase(0, start);
    return request;
}

std::string buildMultipartPost(std::string_view path, std::string_view query, std::string_view cookies,
                               std::string_view host, const std::vector<HttpFormVariable>& variables,
                               std::mt19937& random)
{
    // The files are read before a boundary is drawn, since the boundary has to be checked against
    // their contents.
    std::vector<MultipartPiece> pieces = multipartPieces(variables);
    std::string boundary = multipartBoundary(random);
    // Searching heads and contents separately is enough: each head ends in a line end, which the
    // delimiter never contains, so no match can span the two.
    while (boundaryOccursIn(pieces, "--" + boundary))
        boundary = multipartBoundary(random);

    std::string bodyBytes;
    for (const auto& piece : pieces) {
        bodyBytes += "--" + boundary + "\r\n";
        bodyBytes += piece.headBytes;
        bodyBytes += piece.contentBytes;
        bodyBytes += kCrLf;
    }
    // The two dashes at the end mark the last delimiter. With no variables the body is this line
    // alone.
    bodyBytes += "--" + boundary + "--";

    std::string text = requestLine("POST", path, query);
    addHeader(text, "Accept-Language", "en-us");
    addHeader(text, "Content-Type", "multipart/form-data; boundary=" + boundary);
    addHeader(text, "User-Agent", userAgent());
    addHeader(text, "Host", host);
    addHeader(text, "Content-Length", std::to_string(bodyBytes.size()));
    addHeader(text, "Connection", "Close");
    addHeader(text, "Cache-Control", "no-cache");
    addCookieHeader(text, cookies);
    text += kCrLf;
    // The body is added after the conversion, which would otherwise alter file bytes and make the
    // Content-Length above wrong.
    return wire(text) + bodyBytes;
}

} // namespace scriven
