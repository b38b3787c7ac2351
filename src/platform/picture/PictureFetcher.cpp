#include "platform/picture/PictureFetcher.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "platform/dom/UrlResolution.h"
#include "platform/net/Winsock.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// As many at once as a browser asks of a server.
constexpr std::size_t kAtOnce = 6;
constexpr std::size_t kFileChunk = 64 * 1024;

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] != '%' || i + 2 >= text.size() ||
            std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) {
            out.push_back(text[i]);
            continue;
        }
        out.push_back(static_cast<char>(byte));
        i += 2;
    }
    return out;
}

// The request line takes no blank, control character or raw byte beyond ASCII: the document's address
// must not add to the request.
std::string requestTarget(std::string_view pathAndQuery)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : pathAndQuery) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            out.push_back('%');
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out.empty() || out[0] != '/' ? "/" + out : out;
}

struct HttpAddress {
    std::string authority; // for the Host header, as the address gives it
    std::string host;      // for the connection
    int port = 80;
    std::string target;
};

// "http://host[:port]/path?query#part"; nothing for an address that names no host a connection can take.
std::optional<HttpAddress> httpAddress(std::string_view address)
{
    std::string_view rest = address.substr(std::string_view("http://").size());
    rest = rest.substr(0, rest.find('#'));
    std::size_t authorityEnd = rest.find_first_of("/?");
    HttpAddress parsed;
    parsed.authority = std::string(rest.substr(0, authorityEnd));
    parsed.target = requestTarget(authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd));
    std::string_view host = parsed.authority;
    std::string_view port;
    if (!host.empty() && host[0] == '[') {
        std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return std::nullopt;
    } else {
        std::size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_") !=
            std::string_view::npos)
            return std::nullopt;
    }
    if (host.empty())
        return std::nullopt;
    parsed.host = std::string(host);
    if (!port.empty()) {
        port.remove_prefix(1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        parsed.port = std::stoi(std::string(port));
        if (parsed.port < 1 || parsed.port > 65535)
            return std::nullopt;
    }
    return parsed;
}

// The body of a reply with status 200 once its headers are in; nothing before that, or for another status.
std::optional<std::string_view> replyBody(std::string_view reply, bool& failed)
{
    std::size_t end = reply.find("\r\n\r\n");
    if (end == std::string_view::npos)
        return std::nullopt;
    // "HTTP/1.1 200 OK"
    std::string_view status = reply.substr(0, reply.find("\r\n"));
    failed = !status.starts_with("HTTP/1.") || status.substr(8, 4) != " 200" || (status.size() > 12 && status[12] != ' ');
    if (failed)
        return std::nullopt;
    return reply.substr(end + 4);
}

// The file a `file:` address or a plain path names.
std::optional<std::string> localPath(std::string_view address)
{
    if (!startsWithIgnoringCase(address, "file:"))
        return std::string(address);
    std::string_view rest = address.substr(5);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        std::size_t slash = rest.find('/');
        std::string_view host = rest.substr(0, slash);
        if (slash == std::string_view::npos || !(host.empty() || equalsIgnoringCase(host, "localhost")))
            return std::nullopt;
        rest = rest.substr(slash);
    }
    return percentDecoded(rest);
}

} // namespace

struct PictureFetcher::Exchange {
    Exchange(MessageLoop& loop, std::string a) : address(std::move(a)), socket(loop) {}

    std::string address;
    Winsock socket;
    std::string reply;
    bool done = false;
};

PictureFetcher::PictureFetcher(MessageLoop& loop, Document& document) : loop_(loop), document_(document)
{
    document_.imageSizes().setArrivalListener([this](std::string_view source) { note(source); });
}

PictureFetcher::~PictureFetcher() { document_.imageSizes().setArrivalListener(nullptr); }

void PictureFetcher::release()
{
    held_ = false;
    if (!noted_.empty())
        schedule();
}

// Called from inside a write of the tree: only noted, fetched on a later turn.
void PictureFetcher::note(std::string_view source)
{
    noted_.emplace_back(source);
    if (!held_)
        schedule();
}

void PictureFetcher::schedule()
{
    if (posted_)
        return;
    posted_ = true;
    loop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock())
            return;
        posted_ = false;
        if (!held_)
            startNoted();
    });
}

void PictureFetcher::startNoted()
{
    std::vector<std::string> noted = std::move(noted_);
    noted_.clear();
    const ImageSizes& sizes = document_.imageSizes();
    for (const std::string& source : noted) {
        std::string address = resolveUrl(document_.baseUrl(), source);
        if (sizes.find(source) || sizes.find(address) || !asked_.insert(address).second)
            continue;
        waiting_.push_back(std::move(address));
    }
    startWaiting();
}

void PictureFetcher::startWaiting()
{
    while (!waiting_.empty() && exchanges_.size() < kAtOnce) {
        std::string address = std::move(waiting_.front());
        waiting_.pop_front();
        if (startsWithIgnoringCase(address, "http://")) {
            startHttp(address);
        } else if (!hasScheme(address) || startsWithIgnoringCase(address, "file:")) {
            if (std::optional<std::string> path = localPath(address))
                readFile(address, *path);
        }
    }
}

// Only as much of the file as gives the size, and only from a plain file: a device or a pipe could keep
// the loop waiting.
void PictureFetcher::readFile(const std::string& address, const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    while (in) {
        std::size_t had = bytes.size();
        bytes.resize(had + kFileChunk);
        in.read(bytes.data() + had, static_cast<std::streamsize>(kFileChunk));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        if (std::optional<Picture> picture = pagePicture(bytes)) {
            document_.imageSizes().set(address, {picture->widthPixels, picture->heightPixels});
            return;
        }
    }
}

void PictureFetcher::startHttp(const std::string& address)
{
    std::optional<HttpAddress> http = httpAddress(address);
    if (!http)
        return;
    auto& exchange = *exchanges_.emplace_back(std::make_unique<Exchange>(loop_, address));
    std::string request = "GET " + http->target + " HTTP/1.0\r\nHost: " + http->authority +
                          "\r\nAccept: image/*\r\nConnection: close\r\n\r\n";
    exchange.socket.Connect.connect([&exchange, request] { exchange.socket.sendData(request); });
    exchange.socket.DataArrival.connect([this, &exchange](std::int32_t) {
        exchange.reply += exchange.socket.getData();
        bool failed = false;
        std::optional<std::string_view> body = replyBody(exchange.reply, failed);
        if (failed)
            return finish(exchange, std::nullopt);
        if (std::optional<Picture> picture = body ? pagePicture(*body) : std::nullopt)
            finish(exchange, picture);
    });
    exchange.socket.Close.connect([this, &exchange] {
        bool failed = false;
        std::optional<std::string_view> body = replyBody(exchange.reply, failed);
        finish(exchange, body ? pagePicture(*body) : std::nullopt);
    });
    exchange.socket.Error.connect([this, &exchange](std::int16_t, const std::string&) { finish(exchange, std::nullopt); });
    exchange.socket.connect(http->host, http->port);
}

// The socket goes on a later turn: this runs inside one of its events.
void PictureFetcher::finish(Exchange& exchange, std::optional<Picture> picture)
{
    if (exchange.done)
        return;
    exchange.done = true;
    exchange.socket.close();
    if (picture)
        document_.imageSizes().set(exchange.address, {picture->widthPixels, picture->heightPixels});
    loop_.post([this, alive = std::weak_ptr<bool>(alive_), gone = &exchange] {
        if (!alive.lock())
            return;
        std::erase_if(exchanges_, [gone](const std::unique_ptr<Exchange>& e) { return e.get() == gone; });
        startWaiting();
    });
}

} // namespace scriven
