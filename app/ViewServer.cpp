#include "ViewServer.h"

#include <sys/eventfd.h>
#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include <httplib.h>

namespace scriven {

namespace {

// The view's own page may run only its own script and reach only its own server; the page around the
// control keeps its inline styles, and its images and the document's come from the page's server.
constexpr const char* viewPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src * data:; "
    "connect-src 'self'; frame-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
// The document's frame runs no script at all (it is sandboxed too); its sheets and images are the page
// server's.
constexpr const char* framePolicy =
    "default-src 'none'; script-src 'none'; style-src * 'unsafe-inline'; img-src * data:; font-src *; "
    "form-action 'none'; frame-ancestors 'self'";

constexpr std::size_t longestMessage = 1 << 20;

std::string randomToken()
{
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0)
            throw std::runtime_error("no random bytes for the view's token");
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    return token;
}

// Compares without stopping at the first difference, so the time taken tells nothing of the token.
bool sameSecret(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* contentType(const std::string& name)
{
    if (name.ends_with(".js"))
        return "text/javascript; charset=utf-8";
    if (name.ends_with(".css"))
        return "text/css; charset=utf-8";
    if (name.ends_with(".svg"))
        return "image/svg+xml";
    return "text/html; charset=utf-8";
}

} // namespace

ViewServer::ViewServer(std::filesystem::path files, std::string page, int port, std::ostream& log)
    : files_(std::move(files)), page_(std::move(page)), log_(log), token_(randomToken()),
      server_(std::make_unique<httplib::Server>())
{
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0)
        throw std::runtime_error("no event descriptor for the view");
    httplib::Server& s = *server_;
    s.set_payload_max_length(longestMessage);
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(2);

    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string own = "127.0.0.1:" + std::to_string(port_);
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Content-Security-Policy", viewPolicy);
        std::string why;
        if (req.get_header_value("Host") != own)
            why = "its Host \"" + req.get_header_value("Host") + "\" is not " + own;
        else if (req.has_header("Origin") && req.get_header_value("Origin") != "http://" + own)
            why = "its Origin \"" + req.get_header_value("Origin") + "\" is another site's";
        else if (req.path.size() < tokenPath().size() ||
                 !sameSecret(std::string_view(req.path).substr(0, tokenPath().size()), tokenPath()))
            why = "its address lacks the view's token";
        if (why.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        refuse(req.method, req.path, why);
        res.status = why.starts_with("its address") ? 404 : 403;
        res.set_content("refused\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });

    auto staticFile = [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.path.substr(tokenPath().size());
        if (name.empty())
            name = "index.html";
        static const std::regex allowed("(icons/)?[a-z0-9][a-z0-9-]*\\.(html|js|css|svg)");
        std::optional<std::string> body;
        if (std::regex_match(name, allowed))
            body = readFile(files_ / name);
        if (!body) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        if (name == "frame.html") {
            res.headers.erase("Content-Security-Policy");
            res.set_header("Content-Security-Policy", framePolicy);
        }
        res.set_content(std::move(*body), contentType(name));
    };

    s.Get("/[0-9a-f]+/page", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(page_, "text/plain; charset=utf-8");
    });
    s.Get("/[0-9a-f]+/events", [this](const httplib::Request&, httplib::Response& res) {
        std::uint64_t id;
        {
            std::lock_guard lock(mutex_);
            id = ++lastConnection_;
            connections_[id];
        }
        arrive({Arrival::Connected, id, {}});
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, id](std::size_t, httplib::DataSink& sink) {
                std::unique_lock lock(mutex_);
                changed_.wait_for(lock, std::chrono::seconds(10), [&] {
                    auto found = connections_.find(id);
                    return stopping_ || found == connections_.end() || !found->second.queue.empty();
                });
                auto found = connections_.find(id);
                if (stopping_ || found == connections_.end()) {
                    lock.unlock();
                    sink.done();
                    return true;
                }
                std::deque<std::string> out = std::move(found->second.queue);
                found->second.queue.clear();
                lock.unlock();
                // A comment line keeps an idle stream alive and finds a view that went away.
                if (out.empty())
                    return sink.write(": idle\n\n", 8);
                for (const std::string& text : out) {
                    std::string event = "data: " + text + "\n\n";
                    if (!sink.write(event.data(), event.size()))
                        return false;
                }
                changed_.notify_all();
                return true;
            },
            [this, id](bool) {
                {
                    std::lock_guard lock(mutex_);
                    connections_.erase(id);
                }
                changed_.notify_all();
                arrive({Arrival::Disconnected, id, {}});
            });
    });
    s.Post("/[0-9a-f]+/input", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
            refuse(req.method, req.path, "it is not JSON");
            res.status = 415;
            return;
        }
        arrive({Arrival::Message, 0, req.body});
        res.status = 204;
    });
    s.Get("/[0-9a-f]+/(|[a-z0-9/.-]+)", staticFile);

    if (port == 0)
        port_ = s.bind_to_any_port("127.0.0.1");
    else if (s.bind_to_port("127.0.0.1", port))
        port_ = port;
    else
        port_ = -1;
    if (port_ <= 0) {
        ::close(wake_);
        throw std::runtime_error("the view cannot listen on 127.0.0.1" + (port ? ":" + std::to_string(port) : ""));
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

ViewServer::~ViewServer()
{
    stop();
    ::close(wake_);
}

std::string ViewServer::address() const { return "http://127.0.0.1:" + std::to_string(port_) + tokenPath(); }

void ViewServer::refuse(const std::string& method, const std::string& path, const std::string& why)
{
    // The token is no one's business in a log.
    std::string shown = path.find(token_) == std::string::npos ? path : "/TOKEN/...";
    std::lock_guard lock(mutex_);
    log_ << "view: refused " << method << " " << shown << ": " << why << std::endl;
}

void ViewServer::arrive(Arrival arrival)
{
    {
        std::lock_guard lock(mutex_);
        arrivals_.push_back(std::move(arrival));
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
}

std::optional<ViewServer::Arrival> ViewServer::take()
{
    std::uint64_t count;
    [[maybe_unused]] ssize_t got = ::read(wake_, &count, sizeof count);
    std::lock_guard lock(mutex_);
    if (arrivals_.empty())
        return std::nullopt;
    Arrival next = std::move(arrivals_.front());
    arrivals_.pop_front();
    if (!arrivals_.empty()) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
    }
    return next;
}

void ViewServer::send(std::uint64_t connection, const std::string& text)
{
    {
        std::lock_guard lock(mutex_);
        auto found = connections_.find(connection);
        if (found == connections_.end())
            return;
        found->second.queue.push_back(text);
    }
    changed_.notify_all();
}

void ViewServer::broadcast(const std::string& text)
{
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, connection] : connections_)
            connection.queue.push_back(text);
    }
    changed_.notify_all();
}

std::size_t ViewServer::connections() const
{
    std::lock_guard lock(mutex_);
    return connections_.size();
}

void ViewServer::drain(int limitMs)
{
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(limitMs), [&] {
        for (const auto& [id, connection] : connections_) {
            if (!connection.queue.empty())
                return false;
        }
        return true;
    });
}

void ViewServer::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

} // namespace scriven
