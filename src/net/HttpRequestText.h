#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace scriven {

struct HttpNameValue {
    std::string name;
    std::string value;
};

struct HttpFormVariable {
    std::string name;
    std::int32_t fieldType = 0; // 0 a text field, anything else a file part whose value is a local path
    std::string value;
};

// The strings built from the variable lists; an entry without a name is left out.
std::string buildQueryString(const std::vector<HttpNameValue>& variables);
std::string buildCookieHeader(const std::vector<HttpNameValue>& cookies);
std::string buildFormBody(const std::vector<HttpFormVariable>& variables);

// The path as it goes on the request line: "/" in front, blanks and control characters percent-encoded,
// everything else as given (a path may carry its own query or be encoded already).
std::string normaliseRequestPath(std::string_view path);
// Error 5 for a host that would break the request (empty, a blank, "/" or a control character), and for a
// port outside 1 to 65535.
void checkRequestTarget(std::string_view domain, std::int32_t port);
// The host value of the two POST layouts: the port is left out for 80.
std::string hostValue(std::string_view domain, std::int32_t port);

// "-----------------------------" and 20 random letters and digits.
std::string multipartBoundary(std::mt19937& random);
// The whole file as bytes; the file error when it cannot be read, error 62 when it is empty.
std::string readFileAsString(const std::string& path);

// The three request layouts as the bytes that go on the wire. `query` and `cookies` are the strings built
// above; the texts become Windows-1252 bytes, file contents go unchanged.
std::string buildGetRequest(std::string_view path, std::string_view query, std::string_view cookies,
                            std::string_view domain);
// The url-encoded POST's body is `buildFormBody(variables)`.
std::string buildUrlEncodedPost(std::string_view path, std::string_view query, std::string_view cookies,
                                std::string_view host, const std::vector<HttpFormVariable>& variables);
// Reads the files of the file parts; draws the boundary again in the unlikely case that a part holds it.
std::string buildMultipartPost(std::string_view path, std::string_view query, std::string_view cookies,
                               std::string_view host, const std::vector<HttpFormVariable>& variables,
                               std::mt19937& random);

} // namespace scriven
