// The request builders on any host, port, path and variables, composed as the HTTP control composes them:
// a host or port that would break the request is refused (error 5); otherwise no CR, LF or other control
// byte from any input reaches the head, whose lines are exactly the request line and the headers of its
// layout; the request line's target is the path and the query with no blank in it; the query, cookies
// and url-encoded body decode to the variables' names and values in the code page, those without a name
// left out; the length header gives the body's length; and a multipart body is well formed: one part per
// form variable between boundaries that occur nowhere else, each with its field's name (and file name) in
// quotes that nothing inside closes, and the field's value or the file's bytes unchanged.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "net/HttpRequestText.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

std::string wire(std::string_view text)
{
    return toAnsiBytes(text, Unencodable::Drop);
}

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-encoded text as its bytes; only letters, digits, "*-._" and "%XX" with upper-case digits occur.
std::string decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            check(i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0);
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
            continue;
        }
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::string_view("*-._").find(c) != std::string_view::npos;
        check(plain);
        out += c;
    }
    return out;
}

// A joined list of pairs decodes to the named variables, in order.
template <typename Variable>
void checkPairs(std::string_view joined, std::string_view separator, const std::vector<Variable>& variables)
{
    std::vector<std::string> expected;
    for (const auto& v : variables) {
        if (!v.name.empty())
            expected.push_back(wire(v.name) + "\x01" + wire(v.value));
    }
    std::vector<std::string> found;
    while (!joined.empty()) {
        std::size_t end = joined.find(separator);
        std::string_view pair = joined.substr(0, end);
        std::size_t equals = pair.find('=');
        check(equals != std::string_view::npos);
        found.push_back(decode(pair.substr(0, equals)) + "\x01" + decode(pair.substr(equals + 1)));
        joined.remove_prefix(end == std::string_view::npos ? joined.size() : end + separator.size());
    }
    check(found == expected);
}

struct Head {
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

Head splitHead(std::string_view request)
{
    std::size_t end = request.find("\r\n\r\n");
    check(end != std::string_view::npos);
    Head head;
    std::string_view lines = request.substr(0, end + 2);
    head.body = request.substr(end + 4);
    bool first = true;
    while (!lines.empty()) {
        std::size_t lineEnd = lines.find("\r\n");
        std::string_view line = lines.substr(0, lineEnd);
        for (char c : line)
            check(!isControl(c));
        lines.remove_prefix(lineEnd + 2);
        if (first) {
            head.requestLine = line;
            first = false;
            continue;
        }
        std::size_t colon = line.find(": ");
        check(colon != std::string_view::npos && colon > 0);
        head.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    return head;
}

std::vector<std::string> names(const Head& head)
{
    std::vector<std::string> out;
    for (const auto& header : head.headers)
        out.push_back(header.first);
    return out;
}

const std::string& header(const Head& head, std::string_view name)
{
    for (const auto& h : head.headers) {
        if (h.first == name)
            return h.second;
    }
    check(false);
    return head.requestLine;
}

// A quoted header value of a part: what follows `start` up to the closing quote, with no quote or control
// byte inside; `line` goes on after it.
std::string_view quotedAfter(std::string_view& line, std::string_view start)
{
    check(line.starts_with(start));
    line.remove_prefix(start.size());
    std::size_t quote = line.find('"');
    check(quote != std::string_view::npos);
    std::string_view value = line.substr(0, quote);
    line.remove_prefix(quote + 1);
    return value;
}

void checkMultipart(const Head& head, const std::vector<HttpFormVariable>& form,
                    const std::vector<std::string>& fileBytes)
{
    const std::string& type = header(head, "Content-Type");
    check(type.starts_with("multipart/form-data; boundary="));
    const std::string delimiter = "--" + type.substr(30);
    check(delimiter.size() == 51);
    std::string_view body = head.body;
    for (std::size_t i = 0; i < form.size(); ++i) {
        check(body.starts_with(delimiter + "\r\n"));
        body.remove_prefix(delimiter.size() + 2);
        std::size_t next = body.find(delimiter);
        check(next != std::string_view::npos && next >= 2 && body.substr(next - 2, 2) == "\r\n");
        std::string_view part = body.substr(0, next - 2);
        body.remove_prefix(next);

        std::size_t headEnd = part.find("\r\n\r\n");
        check(headEnd != std::string_view::npos);
        std::string_view partHead = part.substr(0, headEnd + 2);
        std::string_view content = part.substr(headEnd + 4);
        std::string_view line = partHead.substr(0, partHead.find("\r\n"));
        for (char c : line)
            check(!isControl(c));
        quotedAfter(line, "Content-Disposition: form-data; name=\"");
        if (form[i].fieldType == 0) {
            check(line.empty() && partHead.size() == partHead.find("\r\n") + 2);
            check(content == wire(form[i].value));
            continue;
        }
        quotedAfter(line, "; filename=\"");
        check(line.empty());
        partHead.remove_prefix(partHead.find("\r\n") + 2);
        check(partHead.starts_with("Content-Type: image/") && partHead.ends_with("\r\n"));
        for (char c : partHead.substr(20, partHead.size() - 22))
            check(!isControl(c) && c != ' ' && c != ';' && c != '"');
        check(content == fileBytes[i]);
    }
    check(body == delimiter + "--");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchFolder scratch;
    scratch.clear();
    if (size < 1)
        return 0;
    // The first byte: the method, the port, and whether the host is taken as it is or put right.
    const std::uint8_t flags = data[0];
    constexpr std::int32_t kPorts[] = {80, 8080, 1, 65535, 0, 65536, -1, 443};
    const std::int32_t port = kPorts[(flags >> 1) & 7];
    const bool post = flags & 1;
    std::vector<std::string_view> parts =
        fuzz::fields(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 64);

    std::string domain(parts[0]);
    const std::string_view path = parts[1];
    bool badHost = domain.empty() || port < 1 || port > 65535;
    for (char c : domain)
        badHost = badHost || c == ' ' || c == '/' || isControl(c);
    if (badHost && (flags & 16)) {
        try {
            checkRequestTarget(domain, port);
            check(false);
        } catch (const RuntimeError& error) {
            check(error.number() == err::InvalidProcedureCall);
        }
        return 0;
    }
    if (badHost)
        domain = "127.0.0.1";
    const std::int32_t usedPort = port < 1 || port > 65535 ? 80 : port;
    checkRequestTarget(domain, usedPort);

    // Then variables, three fields each: the first byte of the first picks the list (cookie, URL, form text
    // field, form file), the second is the name, the third the value or the file's bytes.
    std::vector<HttpNameValue> cookies, urlVariables;
    std::vector<HttpFormVariable> form;
    std::vector<std::string> fileBytes;
    bool hasFile = false, emptyFile = false;
    for (std::size_t i = 2; i + 2 < parts.size(); i += 3) {
        if (parts[i].empty() && parts[i + 1].empty() && parts[i + 2].empty())
            break;
        std::string name(parts[i + 1]), value(parts[i + 2]);
        switch (parts[i].empty() ? 0 : parts[i][0] & 3) {
        case 0:
            cookies.push_back({name, value});
            break;
        case 1:
            urlVariables.push_back({name, value});
            break;
        case 2:
            form.push_back({name, 0, value});
            fileBytes.emplace_back();
            break;
        default: {
            // A file name with quotes, line ends and every other byte a name may hold.
            // The number and a dash first, so that no two files share a name ("f1" "2x" and "f12" "x" would).
            std::string file = "f" + std::to_string(form.size()) + "-";
            for (char c : name.substr(0, 200))
                file += c == '/' || c == '\0' ? '_' : c;
            std::string filePath = (scratch.path() / file).string();
            std::ofstream(filePath, std::ios::binary) << value;
            form.push_back({name, 1, filePath});
            fileBytes.push_back(value);
            hasFile = true;
            emptyFile = emptyFile || value.empty();
            break;
        }
        }
    }

    const std::string target = normaliseRequestPath(path);
    const std::string query = buildQueryString(urlVariables);
    const std::string cookieText = buildCookieHeader(cookies);
    std::string request;
    std::vector<std::string> expectedNames;
    std::string host = domain;
    if (!post) {
        request = buildGetRequest(target, query, cookieText, domain);
        expectedNames = {"Cache-Control", "Cookie", "Host", "User-Agent", "Connection"};
    } else if (!hasFile) {
        host = hostValue(domain, usedPort);
        request = buildUrlEncodedPost(target, query, cookieText, host, form);
        expectedNames = {"Cache-Control", "Cookie",         "Host",      "User-Agent",
                         "Content-Type",  "Content-length", "Connection"};
    } else {
        host = hostValue(domain, usedPort);
        std::mt19937 random(flags);
        try {
            request = buildMultipartPost(target, query, cookieText, host, form, random);
        } catch (const RuntimeError& error) {
            check(emptyFile && error.number() == err::InputPastEndOfFile);
            return 0;
        }
        check(!emptyFile);
        expectedNames = {"Accept-Language", "Content-Type", "User-Agent",    "Host",
                         "Content-Length",  "Connection",   "Cache-Control", "Cookie"};
    }
    if (cookieText.empty())
        std::erase(expectedNames, "Cookie");

    const Head head = splitHead(request);
    check(names(head) == expectedNames);
    check(header(head, "Host") == wire(host));
    const std::string method = post ? "POST " : "GET ";
    check(head.requestLine.starts_with(method) && head.requestLine.ends_with(" HTTP/1.1"));
    std::string_view requestTarget(head.requestLine);
    requestTarget.remove_prefix(method.size());
    requestTarget.remove_suffix(9);
    check(requestTarget.find(' ') == std::string_view::npos && requestTarget.starts_with("/"));
    check(requestTarget == wire(target) + query);
    check(query.empty() || query[0] == '?');
    checkPairs(std::string_view(query).substr(query.empty() ? 0 : 1), "&", urlVariables);
    if (!cookieText.empty())
        checkPairs(header(head, "Cookie"), "; ", cookies);
    if (!post) {
        check(head.body.empty());
        return 0;
    }
    const std::string& length = header(head, post && hasFile ? "Content-Length" : "Content-length");
    check(length == std::to_string(head.body.size()));
    if (!hasFile)
        checkPairs(head.body, "&", form);
    else
        checkMultipart(head, form, fileBytes);
    return 0;
}
