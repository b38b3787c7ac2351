#include "support/http/LoopbackHttpServer.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace scriven::loopback {

namespace fs = std::filesystem;

namespace {

// Changes only A to Z, whatever the locale, which suits header names and file extensions.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The size test comes first because std::equal takes its length from `a` alone and would read past
// a shorter `b`.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower(x) == lower(y);
           });
}

// Returns a view into the caller's text, so that text must outlive the result. A carriage return
// is dropped at the end only, where splitting a file at line feeds leaves it.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of `name` in a list of name=value pairs joined by "&", decoded.
std::string pairValue(std::string_view pairs, std::string_view name)
{
    // Splitting comes before decoding, so an encoded separator stays part of the value: in
    // "a=1&b=x%26y" the value of b is "x&y". The first pair with the name wins; a missing name and
    // an empty value both give "".
    while (!pairs.empty()) {
        std::size_t end = pairs.find('&');
        std::string_view pair = pairs.substr(0, end);
        std::size_t equals = pair.find('=');
        if (urlDecode(pair.substr(0, equals)) == name)
            return equals == std::string_view::npos ? "" : urlDecode(pair.substr(equals + 1));
        if (end == std::string_view::npos)
            break;
        pairs.remove_prefix(end + 1);
    }
    return "";
}

// Quotes are left alone because the result is used as element text, not inside an attribute.
std::string xmlEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// Only the text is escaped. The name goes in as it is, so pass a valid element name.
std::string element(std::string_view name, std::string_view text)
{
    return "<" + std::string(name) + ">" + xmlEscaped(text) + "</" + std::string(name) + ">";
}

// A file that cannot be opened gives no value, which callers can tell from an empty file, whose
// value is "".
std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The cast matters where char is signed: 0xFF would otherwise widen to a huge number and spoil the
// shifts and comparisons. The index is not checked, so callers test the size first.
unsigned byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

// Width and height of a GIF, PNG or JPEG picture, read from its header.
std::optional<std::pair<unsigned, unsigned>> pictureSize(std::string_view b)
{
    // GIF stores both numbers low byte first: the bytes 0x2C 0x01 mean 0x2C + 256 = 300.
    if (b.size() >= 10 && b.substr(0, 4) == "GIF8")
        return std::pair{byteAt(b, 6) | byteAt(b, 7) << 8, byteAt(b, 8) | byteAt(b, 9) << 8};
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
        // PNG stores its numbers high byte first, with the width at offset 16 and the height at
        // 20, hence the 24 bytes required above.
        auto be32 = [&](std::size_t i) {
            return byteAt(b, i) << 24 | byteAt(b, i + 1) << 16 | byteAt(b, i + 2) << 8 | byteAt(b, i + 3);
        };
        return std::pair{be32(16), be32(20)};
    }
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8)
        return std::nullopt;
    // Walks the JPEG segments that follow the two start bytes until one describes a frame. Nine
    // bytes must be there: two for the marker, two for the length, one for the precision and two
    // each for height and width.
    std::size_t i = 2;
    while (i + 9 <= b.size() && byteAt(b, i) == 0xFF) {
        unsigned marker = byteAt(b, i + 1);
        std::size_t length = byteAt(b, i + 2) << 8 | byteAt(b, i + 3);
        // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but do not start a frame, so
        // their bytes must not be read as a size.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The height comes first in the segment, so the two are swapped to give width, height.
        if (frame)
            return std::pair{byteAt(b, i + 7) << 8 | byteAt(b, i + 8), byteAt(b, i + 5) << 8 | byteAt(b, i + 6)};
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16 is
        // followed by one at 2 + 2 + 16 = 20.
        i += 2 + length;
    }
    return std::nullopt;
}

// A name the client chose, reduced to characters that cannot leave the folder or surprise a shell.
std::string safeFileName(std::string_view name)
{
    std::string out;
    for (char c : trimmed(name)) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        // Replacing rather than dropping keeps the length. "../a b.png" becomes ".._a_b.png" here
        // and "_a_b.png" once the leading dots are gone.
        out += plain ? c : '_';
    }
    // Removes "." and ".." as whole names and keeps stored files from being hidden ones. The
    // result can be empty, which callers have to handle.
    while (!out.empty() && out.front() == '.')
        out.erase(0, 1);
    return out;
}

// The extension is compared in lower case, so "A.HTM" is a page too. An unlisted one is sent as
// plain bytes.
std::string contentTypeFor(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), lower);
    if (ext == ".htm" || ext == ".html")
        return "text/html";
    if (ext == ".css")
        return "text/css";
    if (ext == ".xml")
        return "text/xml";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".png")
        return "image/png";
    return "application/octet-stream";
}

// send() may take only part of the bytes, so this repeats with the rest until nothing is left.
// False means that the connection failed.
bool sendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a client that has already closed would raise SIGPIPE
        // and by default end the whole test program.
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Shared by the handlers below, which return a copy of it.
const HttpReply kNotFound = HttpReply::withStatus(
    404, "Not Found", "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>");

} // namespace

// Decodes form encoding: "a%20b+c" becomes "a b c". A percent sign without two hex digits after it
// stays as it is, so "100%" comes back unchanged.
std::string urlDecode(std::string_view text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        c = lower(c);
        return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
            continue;
        }
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // Skips the two digits; the loop's own step then passes the percent sign.
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Header names match in any case and the first match wins. A missing header gives "", the same as
// an empty one.
std::string HttpRequest::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (sameIgnoringCase(key, name))
            return value;
    }
    return "";
}

std::string HttpRequest::queryValue(std::string_view name) const { return pairValue(query, name); }

std::string HttpRequest::formValue(std::string_view name) const { return pairValue(body, name); }

// Splits the body at the boundary lines and returns the parts in order. A malformed or cut-off
// body gives an empty list rather than the parts read so far, so a caller never works with half a
// form.
std::vector<HttpPart> parseMultipart(std::string_view body, std::string_view boundary)
{
    std::vector<HttpPart> parts;
    if (boundary.empty())
        return parts;
    std::string delimiter = "--" + std::string(boundary);
    std::size_t at = body.find(delimiter);
    while (at != std::string_view::npos) {
        std::size_t start = at + delimiter.size();
        // Two dashes straight after the delimiter mark the end of the last part.
        if (body.substr(start, 2) == "--")
            break;
        if (body.substr(start, 2) != "\r\n")
            return {};
        start += 2;
        // The line break before the next delimiter belongs to the delimiter, not to the part.
        // Searching for both together keeps the part's bytes exact, even when they end in a line
        // break of their own.
        std::size_t next = body.find("\r\n" + delimiter, start);
        if (next == std::string_view::npos)
            return {};
        std::string_view part = body.substr(start, next - start);
        std::size_t headersEnd = part.find("\r\n\r\n");
        if (headersEnd == std::string_view::npos)
            return {};
        HttpPart made;
        std::string_view head = part.substr(0, headersEnd);
        made.bytes = std::string(part.substr(headersEnd + 4));
        while (!head.empty()) {
            std::size_t lineEnd = head.find("\r\n");
            std::string_view line = head.substr(0, lineEnd);
            std::size_t colon = line.find(':');
            std::string_view key = trimmed(line.substr(0, colon));
            std::string_view value = colon == std::string_view::npos ? "" : trimmed(line.substr(colon + 1));
            if (sameIgnoringCase(key, "Content-Type"))
                made.contentType = std::string(value);
            if (sameIgnoringCase(key, "Content-Disposition")) {
                auto quoted = [&](std::string_view attribute) -> std::string {
                    std::string marker = std::string(attribute) + "=\"";
                    std::size_t from = value.find(marker);
                    if (from == std::string_view::npos)
                        return "";
                    from += marker.size();
                    // Without a closing quote find() gives npos, and the count then reaches past
                    // the end, so substr() takes all that is left.
                    return std::string(value.substr(from, value.find('"', from) - from));
                };
                made.name = quoted("name");
                made.fileName = quoted("filename");
            }
            if (lineEnd == std::string_view::npos)
                break;
            head.remove_prefix(lineEnd + 2);
        }
        parts.push_back(std::move(made));
        // Steps over the line break only, so that `at` stands on the delimiter again, as at the
        // top of the loop.
        at = next + 2;
    }
    return parts;
}

HttpReply HttpReply::ok(std::string body, std::string contentType)
{
    HttpReply reply;
    reply.headers.emplace_back("Content-Type", std::move(contentType));
    reply.body = std::move(body);
    return reply;
}

// Builds on ok(), so the reply also carries the default content type of ok().
HttpReply HttpReply::withStatus(int code, std::string reason, std::string body)
{
    HttpReply reply = ok(std::move(body));
    reply.status = code;
    reply.reason = std::move(reason);
    return reply;
}

// Non-empty bytes go out exactly as given, so a test can send a malformed answer. With empty bytes
// wireBytes() builds a normal reply instead.
HttpReply HttpReply::rawBytes(std::string bytes)
{
    HttpReply reply;
    reply.raw = std::move(bytes);
    return reply;
}

HttpReply HttpReply::never()
{
    HttpReply reply;
    reply.ending = Ending::NeverAnswer;
    return reply;
}

HttpReply HttpReply::closeWithoutReply()
{
    HttpReply reply;
    reply.ending = Ending::CloseWithoutReply;
    return reply;
}

// Puts together everything that goes out: raw bytes if set, otherwise any 100 Continue blocks, the
// status line, the headers and the body. A chunked body is announced as such and carries no length
// header. A `length` other than the two tested below leaves the length header out.
std::string HttpReply::wireBytes() const
{
    if (!raw.empty())
        return raw;
    std::string out;
    for (int i = 0; i < continueBlocks; ++i)
        out += continueEmptyLine ? "HTTP/1.1 100 Continue\r\n\r\n" : "HTTP/1.1 100 Continue\r\n";
    // A prepared status line replaces version, code and reason together.
    out += statusLine.empty() ? version + " " + std::to_string(status) + " " + reason : statusLine;
    out += "\r\n";
    for (const auto& [key, value] : headers)
        out += key + ": " + value + "\r\n";
    if (!chunkSizes.empty())
        out += "Transfer-Encoding: chunked\r\n";
    else if (length == Length::Usual)
        out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    else if (length == Length::LowerL)
        out += "Content-length: " + std::to_string(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (chunkSizes.empty())
        return out + body;
    std::size_t at = 0;
    // Writes one chunk: the size in hex, the bytes, a line break. A chunk of 26 bytes starts with
    // "1a".
    auto chunk = [&](std::size_t size) {
        char sizeLine[32];
        std::snprintf(sizeLine, sizeof sizeLine, "%zx\r\n", size);
        out += sizeLine;
        out.append(body, at, size);
        out += "\r\n";
        at += size;
    };
    // Sizes beyond the end of the body are cut or skipped, and what they leave over becomes one
    // last chunk. Ten bytes with sizes 4 and 4 go out as 4, 4 and 2, followed by the closing zero
    // chunk.
    for (std::size_t size : chunkSizes) {
        if (at >= body.size())
            break;
        chunk(std::min(size, body.size() - at));
    }
    if (at < body.size())
        chunk(body.size() - at);
    return out + "0\r\n\r\n";
}

struct LoopbackHttpServer::Impl {
    fs::path root;
    HttpEndpoints endpoints;
    int listenFd = -1;
    // Read end first, write end second. The read end takes part in each poll, so one written byte
    // ends every wait.
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::thread acceptor;

    struct Worker {
        std::thread thread;
        // Shared with the thread itself, because the Worker moves when the vector grows or is
        // compacted while the thread needs a flag that stays put.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers;

    // Mutable so that const getters and waits can lock it.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopped = false;
    std::vector<HttpRequest> requests;
    // Also counts connections that closed without sending a byte, which add nothing to `requests`.
    std::size_t connections = 0;
    std::deque<HttpReply> nextReplies;
    std::map<std::string, HttpReply> pathReplies;
    // No value means that the list comes from emails.txt; an empty list is a real, empty answer.
    std::optional<std::vector<std::pair<std::string, std::string>>> emailLinks;
    std::vector<SavedContent> saved;
    std::vector<UploadedImage> uploaded;
    std::map<std::string, std::pair<std::string, std::string>> uploadedSizes; // file name: width, height
    std::vector<std::string> deleted;
    std::size_t releases = 0;     // calls of releaseHeld()
    std::size_t releasedSent = 0; // held replies that have gone out since

    fs::path imagesFolder() const { return root / "images"; }

    // Waits up to `ms` (forever when negative) for fd to become readable; false when the server stops first.
    bool waitReadable(int fd, int ms) const
    {
        pollfd fds[2] = {{stopPipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
        for (;;) {
            int n = ::poll(fds, 2, ms);
            if (n < 0 && errno == EINTR)
                continue;
            // The stop pipe is looked at first, so stopping wins even when fd has data. A time-out
            // and a failed poll give false as well.
            if (fds[0].revents != 0)
                return false;
            return n > 0;
        }
    }

    // Pauses `ms`; false when the server stops meanwhile.
    bool pause(int ms) const
    {
        if (ms <= 0)
            return true;
        pollfd stop{stopPipe[0], POLLIN, 0};
        // poll() returns 0 only when the time ran out with the pipe still silent.
        return ::poll(&stop, 1, ms) == 0;
    }

    void acceptLoop()
    {
        // Runs on the acceptor thread until stop() writes to the pipe.
        while (waitReadable(listenFd, -1)) {
            // Close-on-exec keeps a child process started by a test from inheriting the connection
            // and holding it open after the close here.
            int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            std::lock_guard lock(mutex);
            ++connections;
            // Joins workers that have finished, so that they do not pile up over a long test.
            // Joining under the mutex cannot deadlock: `done` is set as a worker's last act, after
            // its last use of the mutex.
            std::erase_if(workers, [](Worker& w) {
                if (!w.done->load())
                    return false;
                w.thread.join();
                return true;
            });
            auto done = std::make_shared<std::atomic<bool>>(false);
            workers.push_back(Worker{std::thread([this, fd, done] {
                                         serve(fd);
                                         ::close(fd);
                                         // Must stay last, since the acceptor takes it to mean
                                         // that the thread is about to end.
                                         done->store(true);
                                     }),
                                     done});
            changed.notify_all();
        }
    }

    // Reads one request; its `complete` tells whether all of it arrived before the client closed.
    HttpRequest readRequest(int fd) const
    {
        HttpRequest request;
        std::size_t headersEnd = std::string::npos;
        std::size_t wanted = std::string::npos;
        char buffer[16384];
        while (waitReadable(fd, -1)) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            request.raw.append(buffer, static_cast<std::size_t>(n));
            if (headersEnd == std::string::npos) {
                headersEnd = request.raw.find("\r\n\r\n");
                if (headersEnd != std::string::npos) {
                    wanted = headersEnd + 4 + parseHead(request, std::string_view(request.raw).substr(0, headersEnd));
                    // Room for a whole document at once, but not for any length a client may announce.
                    request.raw.reserve(std::min<std::size_t>(wanted, request.raw.size() + (std::size_t{1} << 30)));
                }
            }
            if (headersEnd != std::string::npos && request.raw.size() >= wanted) {
                request.complete = true;
                break;
            }
        }
        if (headersEnd != std::string::npos)
            request.body = request.raw.substr(std::min(headersEnd + 4, request.raw.size()));
        return request;
    }

    // Fills in the request line and the headers; answers the announced length of the body.
    static std::size_t parseHead(HttpRequest& request, std::string_view head)
    {
        // Splits the request line at its blanks: "GET /a?x=1 HTTP/1.1" gives target "/a?x=1", path
        // "/a" and query "x=1". Path and query stay encoded here; their users decode them.
        std::size_t lineEnd = head.find("\r\n");
        std::string_view first = head.substr(0, lineEnd);
        std::size_t blank = first.find(' ');
        request.method = std::string(first.substr(0, blank));
        std::string_view rest = blank == std::string_view::npos ? "" : first.substr(blank + 1);
        request.target = std::string(rest.substr(0, rest.find(' ')));
        std::size_t question = request.target.find('?');
        request.path = request.target.substr(0, question);
        request.query = question == std::string::npos ? "" : request.target.substr(question + 1);
        // Goes on as long as the line before ended in a line break. Lines without a colon are
        // skipped.
        while (lineEnd != std::string_view::npos) {
            head.remove_prefix(lineEnd + 2);
            lineEnd = head.find("\r\n");
            std::string_view line = head.substr(0, lineEnd);
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            request.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                         std::string(trimmed(line.substr(colon + 1))));
        }
        std::string length = request.header("Content-Length");
        // Without the header the body counts as empty, so the request ends at its blank line.
        return length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
    }

    void serve(int fd)
    {
        HttpRequest request = readRequest(fd);
        if (request.raw.empty())
            return;
        HttpReply reply;
        std::size_t releaseMark = 0;
        {
            std::lock_guard lock(mutex);
            releaseMark = releases;
            // Kept, not copied: a request may carry a whole document.
            requests.push_back(std::move(request));
            const HttpRequest& recorded = requests.back();
            changed.notify_all();
            if (!recorded.complete)
                return;
            if (!nextReplies.empty()) {
                reply = std::move(nextReplies.front());
                nextReplies.pop_front();
            } else if (auto it = pathReplies.find(recorded.path); it != pathReplies.end()) {
                reply = it->second;
            } else {
                reply = answerLocked(recorded);
            }
        }
        if (reply.held && !awaitRelease(releaseMark))
            return;
        send(fd, reply);
        if (!reply.held)
            return;
        std::lock_guard lock(mutex);
        ++releasedSent;
        changed.notify_all();
    }

    // False when the server stops before a release later than `mark`.
    bool awaitRelease(std::size_t mark)
    {
        std::unique_lock lock(mutex);
        // Compares with the mark instead of using a flag, so one release frees all the replies
        // waiting at that time and none that come later.
        changed.wait(lock, [&] { return stopped || releases != mark; });
        return !stopped;
    }

    // Sends the reply with the timing and the ending it asks for, and returns early when the
    // client is gone or the server stops.
    void send(int fd, const HttpReply& reply) const
    {
        using Ending = HttpReply::Ending;
        if (reply.ending == Ending::CloseWithoutReply)
            return;
        if (reply.ending == Ending::NeverAnswer) {
            // Keeps the connection open without a word until the client gives up or the server
            // stops.
            drainUntilClosed(fd, -1);
            return;
        }
        if (!pause(reply.delayMs))
            return;
        std::string bytes = reply.wireBytes();
        std::string_view rest = bytes;
        // A size of 0 means all at once. Ten bytes in pieces of 4 go out as 4, 4 and 2, with a
        // pause between pieces but none after the last.
        std::size_t piece = reply.pieceSize == 0 ? rest.size() : reply.pieceSize;
        while (!rest.empty()) {
            if (!sendAll(fd, rest.substr(0, piece)))
                return;
            // substr() above shortens the last piece by itself, but remove_prefix() must not be
            // given more than is left.
            rest.remove_prefix(std::min(piece, rest.size()));
            if (!rest.empty() && !pause(reply.pieceDelayMs))
                return;
        }
        if (reply.ending == Ending::Reset) {
            // Lingering for zero seconds makes the following close drop the connection with a
            // reset instead of an orderly end.
            linger abortive{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            return;
        }
        // The close follows the last byte at once; the client's own close is then awaited (for a while), so
        // that bytes it still sends do not turn our close into a reset.
        ::shutdown(fd, SHUT_WR);
        drainUntilClosed(fd, 2000);
    }

    // Reads and discards until the client closes, the server stops or the time is up. The limit
    // covers the whole wait, not each read, so a client that keeps sending cannot stretch it. A
    // negative limit means none.
    void drainUntilClosed(int fd, int limitMs) const
    {
        char buffer[4096];
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        for (;;) {
            int left = -1;
            if (limitMs >= 0) {
                auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                if (remaining.count() <= 0)
                    return;
                left = static_cast<int>(remaining.count());
            }
            if (!waitReadable(fd, left))
                return;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EINTR))
                return;
        }
    }

    // The endpoints are compared with the path as it was sent, before any file is looked up, so an
    // endpoint hides a file of the same path.
    HttpReply answerLocked(const HttpRequest& request)
    {
        const std::string& path = request.path;
        if (path == endpoints.save)
            return saveLocked(request);
        if (path == endpoints.imageUpload)
            return uploadLocked(request);
        if (path == endpoints.imageDelete)
            return deleteLocked(request);
        if (path == endpoints.imageList)
            return HttpReply::ok(imageListXmlLocked(), "text/xml");
        if (path == endpoints.linkList)
            return HttpReply::ok(linkListXmlLocked(), "text/xml");
        if (path == endpoints.emailLinkList)
            return HttpReply::ok(emailLinkListXmlLocked(), "text/xml");
        return fileReply(path);
    }

    // Stores the posted content under the ID in the query, or as a new entry when that ID is
    // missing or unknown. IDs are compared as text, so "01" does not find 1.
    HttpReply saveLocked(const HttpRequest& request)
    {
        std::string content = request.formValue("svContent");
        std::string wanted = request.queryValue("svContentID");
        auto same = std::find_if(saved.begin(), saved.end(),
                                 [&](const SavedContent& s) { return std::to_string(s.id) == wanted; });
        int id = 0;
        if (same != saved.end()) {
            same->content = std::move(content);
            id = same->id;
        } else {
            // Entries are never removed, so the count plus one is free: with two saved, an unknown
            // ID "9" creates 3.
            id = static_cast<int>(saved.size()) + 1;
            saved.push_back(SavedContent{id, std::move(content)});
        }
        return HttpReply::ok("<svContentID>" + std::to_string(id) + "</svContentID>", "text/xml");
    }

    // Takes a multipart form, writes its file part to the images folder and remembers the form. An
    // existing file of the same name is overwritten.
    HttpReply uploadLocked(const HttpRequest& request)
    {
        std::string type = request.header("Content-Type");
        std::size_t at = type.find("boundary=");
        // The 9 skips "boundary=". The boundary is taken as the whole rest of the header.
        std::vector<HttpPart> parts =
            at == std::string::npos ? std::vector<HttpPart>{} : parseMultipart(request.body, type.substr(at + 9));
        // Points into `parts`, so the results may be used only until `parts` is moved away below.
        auto field = [&](std::string_view name) -> const HttpPart* {
            auto it = std::find_if(parts.begin(), parts.end(), [&](const HttpPart& p) { return p.name == name; });
            return it == parts.end() ? nullptr : &*it;
        };
        const HttpPart* file = field("svImageFile");
        const HttpPart* name = field("svImageName");
        if (file == nullptr || file->fileName.empty())
            return HttpReply::withStatus(400, "Bad Request", "<html><body>No svImageFile part.</body></html>");
        std::string stem = safeFileName(name != nullptr ? name->bytes : "");
        // safeFileName() also strips the leading dot, which is added back below. The name "My cat"
        // with the file "x.png" is stored as "My_cat.png".
        std::string extension = safeFileName(fs::path(file->fileName).extension().string());
        if (stem.empty())
            stem = "image";
        std::string stored = stem + (extension.empty() ? "" : "." + extension);
        std::error_code ignored;
        fs::create_directories(imagesFolder(), ignored);
        std::ofstream out(imagesFolder() / stored, std::ios::binary | std::ios::trunc);
        out << file->bytes;
        // Also catches a folder that could not be created, since opening the file then fails.
        if (!out)
            return HttpReply::withStatus(500, "Internal Server Error", "<html><body>Not stored.</body></html>");
        auto text = [&](std::string_view n) {
            const HttpPart* p = field(n);
            return p == nullptr ? std::string() : std::string(trimmed(p->bytes));
        };
        // Kept as the text that was sent; the picture list shows these instead of the size read
        // from the file. This has to come before `parts` is moved.
        uploadedSizes[stored] = {text("svImageWidth"), text("svImageHeight")};
        uploaded.push_back(UploadedImage{std::move(parts), stored});
        return HttpReply::ok("<html><body>Uploaded " + xmlEscaped(stored) + ".</body></html>");
    }

    HttpReply deleteLocked(const HttpRequest& request)
    {
        // Only the last segment counts: "images/cat.png" means "cat.png" in the images folder.
        std::string name = fs::path(request.formValue("svImagePath")).filename().string();
        fs::path file = imagesFolder() / name;
        std::error_code error;
        // A name that safeFileName() would change is refused rather than corrected, so that no
        // other file is deleted in its place.
        if (name.empty() || name != safeFileName(name) || !fs::is_regular_file(file, error))
            return kNotFound;
        fs::remove(file, error);
        // Otherwise a later file of the same name would be listed with the old size.
        uploadedSizes.erase(name);
        deleted.push_back(name);
        return HttpReply::ok("<html><body>Deleted " + xmlEscaped(name) + ".</body></html>");
    }

    HttpReply fileReply(const std::string& path) const
    {
        // Decoding comes before the check of the segments, so "%2e%2e" is refused like "..".
        // Dropping the root slash matters too: joining an absolute path to `root` would replace
        // it.
        fs::path relative = fs::path(urlDecode(path)).relative_path();
        for (const auto& segment : relative) {
            if (segment == "..")
                return kNotFound;
        }
        fs::path file = root / relative;
        std::error_code error;
        // A folder is answered with its index page, or with 404 if it has none.
        if (fs::is_directory(file, error))
            file /= "index.html";
        if (!fs::is_regular_file(file, error))
            return kNotFound;
        std::optional<std::string> bytes = readFile(file);
        if (!bytes)
            return kNotFound;
        return HttpReply::ok(std::move(*bytes), contentTypeFor(file));
    }

    std::string imageListXmlLocked() const
    {
        std::vector<fs::path> files;
        std::error_code error;
        // If the folder does not exist yet, the error makes the loop end at once and the list is
        // empty.
        for (const auto& entry : fs::directory_iterator(imagesFolder(), error)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        // The file system gives entries in no fixed order; sorting makes the answer repeatable.
        std::sort(files.begin(), files.end());
        std::string xml = "<?xml version=\"1.0\"?>\n<svImageList>\n";
        for (const fs::path& file : files) {
            std::string name = file.filename().string();
            std::string bytes = readFile(file).value_or("");
            std::string width, height;
            // Sizes sent with an upload win, even when they are empty. Otherwise the header of the
            // picture is read, and both stay empty if it is of no known kind.
            if (auto it = uploadedSizes.find(name); it != uploadedSizes.end()) {
                std::tie(width, height) = it->second;
            } else if (auto size = pictureSize(bytes)) {
                width = std::to_string(size->first);
                height = std::to_string(size->second);
            }
            xml += "  <svImage>" + element("svImageName", file.stem().string()) +
                   element("svImageSize", std::to_string(bytes.size())) + element("svImageWidth", width) +
                   element("svImageHeight", height) + element("svImagePath", "images/" + name) + "</svImage>\n";
        }
        return xml + "</svImageList>\n";
    }

    // Lists each page below the root, subfolders included: "docs/a.html" becomes the name "a" with
    // the address "/docs/a.html".
    std::string linkListXmlLocked() const
    {
        std::vector<fs::path> pages;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
             it.increment(error)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), lower);
            if (it->is_regular_file() && (ext == ".htm" || ext == ".html"))
                pages.push_back(it->path().lexically_relative(root));
        }
        std::sort(pages.begin(), pages.end());
        std::string xml = "<?xml version=\"1.0\"?>\n<svLinkList>\n";
        for (const fs::path& page : pages) {
            xml += "  <svLink>" + element("svLinkName", page.stem().string()) +
                   element("svLinkAddress", "/" + page.generic_string()) + "</svLink>\n";
        }
        return xml + "</svLinkList>\n";
    }

    std::string emailLinkListXmlLocked() const
    {
        std::vector<std::pair<std::string, std::string>> links;
        // A list set by a test replaces the file completely.
        if (emailLinks) {
            links = *emailLinks;
        } else {
            std::istringstream lines(readFile(root / "emails.txt").value_or(""));
            for (std::string line; std::getline(lines, line);) {
                // Each line holds a name, a tab and an address; lines without a tab are left out.
                std::size_t tab = line.find('\t');
                if (tab != std::string::npos)
                    links.emplace_back(std::string(trimmed(line.substr(0, tab))),
                                       std::string(trimmed(line.substr(tab + 1))));
            }
        }
        std::string xml = "<?xml version=\"1.0\"?>\n<svEmailLinkList>\n";
        for (const auto& [name, address] : links) {
            xml += "  <svEmailLink>" + element("svEmailName", name) + element("svEmailAddress", address) +
                   "</svEmailLink>\n";
        }
        return xml + "</svEmailLinkList>\n";
    }

    // Ends all threads, then closes the descriptors. The order matters: threads still poll the
    // pipe and the listening socket, so closing comes after the joins. A further call, such as the
    // destructor's after an explicit stop, returns at once.
    void stop()
    {
        {
            // Set under the mutex, so that a waiter cannot check it just before the change and
            // then sleep through the notification.
            std::lock_guard lock(mutex);
            if (stopped)
                return;
            stopped = true;
        }
        changed.notify_all(); // held replies wait on it
        // Never read: once written, every wait of every thread sees it.
        char wake = 1;
        [[maybe_unused]] ssize_t n = ::write(stopPipe[1], &wake, 1);
        // The acceptor goes first because it alone adds workers; after this the list can no longer
        // grow.
        if (acceptor.joinable())
            acceptor.join();
        // The workers are joined without the mutex, because they may still need it to record a
        // request or leave a wait.
        std::vector<Worker> finishing;
        {
            std::lock_guard lock(mutex);
            finishing.swap(workers);
        }
        for (Worker& w : finishing)
            w.thread.join();
        ::close(listenFd);
        ::close(stopPipe[0]);
        ::close(stopPipe[1]);
        changed.notify_all();
    }
};

// Has the server listening by the time it returns, so a test can connect straight away. Throws
// when the pipe or the port cannot be had. Port 0 lets the system choose a free one, which port()
// then reports.
LoopbackHttpServer::LoopbackHttpServer(fs::path root, int port, HttpEndpoints endpoints)
    : impl_(std::make_unique<Impl>())
{
    Impl& s = *impl_;
    s.root = std::move(root);
    s.endpoints = std::move(endpoints);
    if (::pipe2(s.stopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("loopback server: no pipe");
    s.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a fixed port be bound again while old connections to it are still winding down.
    int yes = 1;
    ::setsockopt(s.listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (s.listenFd < 0 || ::bind(s.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s.listenFd, 64) != 0 ||
        ::getsockname(s.listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved before the close calls, which may change errno. The closing is done by hand
        // because the destructor does not run when a constructor throws.
        std::string why = std::strerror(errno);
        ::close(s.listenFd);
        ::close(s.stopPipe[0]);
        ::close(s.stopPipe[1]);
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + why);
    }
    // Read back from the socket, since the requested port may have been 0.
    s.port = ntohs(address.sin_port);
    // Started last, when all that the thread reads is in place. The reference stays valid because
    // Impl lives on the heap until the destructor has stopped the threads.
    s.acceptor = std::thread([&s] { s.acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { impl_->stop(); }

int LoopbackHttpServer::port() const { return impl_->port; }
const fs::path& LoopbackHttpServer::root() const { return impl_->root; }
const HttpEndpoints& LoopbackHttpServer::endpoints() const { return impl_->endpoints; }
void LoopbackHttpServer::stop() { impl_->stop(); }

// Several calls queue up and are used in the order in which complete requests arrive.
void LoopbackHttpServer::replyNext(HttpReply reply)
{
    std::lock_guard lock(impl_->mutex);
    impl_->nextReplies.push_back(std::move(reply));
}

// The path is compared without query and undecoded. A second call for the same path replaces the
// first reply.
void LoopbackHttpServer::replyFor(std::string path, HttpReply reply)
{
    std::lock_guard lock(impl_->mutex);
    impl_->pathReplies[std::move(path)] = std::move(reply);
}

// Replies that a worker has already picked, held ones included, are not affected.
void LoopbackHttpServer::clearReplies()
{
    std::lock_guard lock(impl_->mutex);
    impl_->nextReplies.clear();
    impl_->pathReplies.clear();
}

void LoopbackHttpServer::setEmailLinks(std::vector<std::pair<std::string, std::string>> nameAndAddress)
{
    std::lock_guard lock(impl_->mutex);
    impl_->emailLinks = std::move(nameAndAddress);
}

// Returns a copy, so the caller can look through it while workers add more.
std::vector<HttpRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t LoopbackHttpServer::requestCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Counts all requests since the start, cut-off ones included. When it returns true, a complete
// request among them has already had its effect, such as a saved content, because recording and
// answering share one lock; the reply itself may still be on its way.
bool LoopbackHttpServer::waitForRequests(std::size_t count, int limitMs) const
{
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(limitMs),
                                   [&] { return impl_->requests.size() >= count || impl_->stopped; }) &&
           impl_->requests.size() >= count;
}

std::size_t LoopbackHttpServer::connectionCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->connections;
}

// Frees the replies whose requests are recorded by now; those of later requests wait for the next
// call.
void LoopbackHttpServer::releaseHeld()
{
    std::lock_guard lock(impl_->mutex);
    ++impl_->releases;
    impl_->changed.notify_all();
}

// The count runs from the start of the server, not from the last release, so a second round has to
// ask for the total.
bool LoopbackHttpServer::waitForReleasedSent(std::size_t count, int limitMs) const
{
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(limitMs),
                                   [&] { return impl_->releasedSent >= count || impl_->stopped; }) &&
           impl_->releasedSent >= count;
}

std::vector<SavedContent> LoopbackHttpServer::savedContents() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->saved;
}

std::vector<UploadedImage> LoopbackHttpServer::uploads() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->uploaded;
}

std::vector<std::string> LoopbackHttpServer::deletedImages() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->deleted;
}

// Builds the same text as the endpoint does, from the files as they are now, without recording a
// request.
std::string LoopbackHttpServer::imageListXml() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->imageListXmlLocked();
}

std::string LoopbackHttpServer::linkListXml() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->linkListXmlLocked();
}

std::string LoopbackHttpServer::emailLinkListXml() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->emailLinkListXmlLocked();
}

} // namespace scriven::loopback
