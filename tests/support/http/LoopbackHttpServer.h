#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scriven::loopback {

// One request as the server received it. `raw` holds every byte that arrived on the connection.
struct HttpRequest {
    std::string raw;
    std::string method;
    std::string target;  // as on the request line, query included
    std::string path;    // the target before "?", not decoded
    std::string query;   // after "?", not decoded; "" when none
    std::vector<std::pair<std::string, std::string>> headers; // in the order sent
    std::string body;
    bool complete = false; // false: the client closed before the headers and the announced body had arrived

    // The first header of that name, compared without regard to case; "" when absent.
    std::string header(std::string_view name) const;
    // A query variable, decoded; "" when absent.
    std::string queryValue(std::string_view name) const;
    // A field of a url-encoded body, decoded; "" when absent.
    std::string formValue(std::string_view name) const;
};

// One part of a multipart body.
struct HttpPart {
    std::string name;
    std::string fileName; // "" for a text field
    std::string contentType;
    std::string bytes;
};

// Splits a multipart body at its boundary; empty when the body is not multipart with that boundary.
std::vector<HttpPart> parseMultipart(std::string_view body, std::string_view boundary);
// Decodes %XX and "+" of a url-encoded text.
std::string urlDecode(std::string_view text);

// How the server answers one request; the default is a 200 with an empty body and a "Content-Length".
struct HttpReply {
    enum class Length { Usual, LowerL, None }; // "Content-Length", "Content-length", no length header
    enum class Ending { Close, NeverAnswer, CloseWithoutReply, Reset };

    std::string version = "HTTP/1.1";
    int status = 200;
    std::string reason = "OK";
    std::string statusLine; // when not "", replaces the whole status line (a line that is not HTTP)
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Length length = Length::Usual;
    std::vector<std::size_t> chunkSizes; // not empty: a chunked body cut into these sizes, then the 0 chunk
    int continueBlocks = 0;              // "HTTP/1.1 100 Continue" blocks before the reply
    bool continueEmptyLine = true;       // false: the 100 blocks lack their empty line
    std::string raw;                     // when not "", these bytes are sent instead of all of the above
    int delayMs = 0;                     // before the first byte
    std::size_t pieceSize = 0;           // not 0: the reply goes out in pieces of this many bytes ...
    int pieceDelayMs = 0;                // ... with this pause between them
    bool held = false;                   // waits for releaseHeld() before the first byte (a late reply)
    // Close: close after the last byte, so the data and the close arrive together. NeverAnswer: read the
    // request and keep the connection open until the client closes it or the server stops.
    // CloseWithoutReply: close as soon as the request has arrived. Reset: send the reply, then reset.
    Ending ending = Ending::Close;

    static HttpReply ok(std::string body, std::string contentType = "text/html");
    static HttpReply withStatus(int code, std::string reason, std::string body = "");
    static HttpReply rawBytes(std::string bytes);
    static HttpReply never();
    static HttpReply closeWithoutReply();

    // The bytes this reply puts on the wire (without the pauses).
    std::string wireBytes() const;
};

// The folder layout the server works on: files under `root` are served by their path; the image endpoints
// work on root/images; the link list lists the .htm and .html files under root; the e-mail list reads
// root/emails.txt (one "name<TAB>address" a line).
struct HttpEndpoints {
    std::string save = "/save";
    std::string imageList = "/images/list";
    std::string imageUpload = "/images/upload";
    std::string imageDelete = "/images/delete";
    std::string linkList = "/links/list";
    std::string emailLinkList = "/links/email";
};

struct SavedContent {
    int id;
    std::string content; // the svContent field, decoded (the client's bytes)
};

struct UploadedImage {
    std::vector<HttpPart> parts;
    std::string storedAs; // the file name under root/images
};

// An HTTP server on 127.0.0.1 for the tests and the demo. It runs on threads of its own; every accessor is
// safe to call from the test's thread. Waits are bounded, and stop() (also run by the destructor) ends every
// connection, also those told never to answer.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::filesystem::path root, int port = 0, HttpEndpoints endpoints = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const;
    const std::filesystem::path& root() const;
    const HttpEndpoints& endpoints() const;
    void stop();

    // Scripted answers. The next-request queue is taken first, in order; then a reply set for the path
    // (compared without the query); then the endpoints and the files.
    void replyNext(HttpReply reply);
    void replyFor(std::string path, HttpReply reply);
    void clearReplies();

    // The e-mail link list when root/emails.txt should not be used.
    void setEmailLinks(std::vector<std::pair<std::string, std::string>> nameAndAddress);

    std::vector<HttpRequest> requests() const;
    std::size_t requestCount() const;
    // True once `count` requests have been received; false after `limitMs` without.
    bool waitForRequests(std::size_t count, int limitMs = 10000) const;
    // Connections accepted, also those whose request never completed.
    std::size_t connectionCount() const;

    // Lets every held reply whose request has arrived go out.
    void releaseHeld();
    // True once `count` released replies have been written out or found their client gone; false after
    // `limitMs` without.
    bool waitForReleasedSent(std::size_t count, int limitMs = 10000) const;

    std::vector<SavedContent> savedContents() const;
    std::vector<UploadedImage> uploads() const;
    std::vector<std::string> deletedImages() const; // file names under root/images

    // The XML the list endpoints answer with now.
    std::string imageListXml() const;
    std::string linkListXml() const;
    std::string emailLinkListXml() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace scriven::loopback
