#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace scriven {

// The view's server: HTTP on 127.0.0.1 on a thread pool of its own, every address under a token of 128
// random bits. It serves the browser side's files, the page, the document frame, a stream of server-sent
// events per view (the picture) and the posts of the view's input. Requests whose Host is not the view's own
// address, whose Origin is another site's or whose path lacks the token are refused and logged.
//
// What arrives for the UI thread (a view connected or went, an input message) is queued, and the wake
// descriptor becomes readable; the UI thread takes the events one at a time, so that one that opens a modal
// loop lets the next be taken inside it.
class ViewServer {
public:
    struct Arrival {
        enum Kind { Connected, Disconnected, Message } kind;
        std::uint64_t connection = 0;
        std::string text;
    };

    // `files`: the folder of the browser side; `page`: the page's HTML. Port 0 takes a free one.
    ViewServer(std::filesystem::path files, std::string page, int port, std::ostream& log);
    ~ViewServer();
    ViewServer(const ViewServer&) = delete;
    ViewServer& operator=(const ViewServer&) = delete;

    int port() const { return port_; }
    // http://127.0.0.1:PORT/TOKEN/
    std::string address() const;

    int wakeDescriptor() const { return wake_; }
    std::optional<Arrival> take();

    void send(std::uint64_t connection, const std::string& text);
    void broadcast(const std::string& text);
    std::size_t connections() const;
    // Waits up to `limitMs` for every queued message to go out.
    void drain(int limitMs);
    void stop();

private:
    struct Connection {
        std::deque<std::string> queue;
    };
    void arrive(Arrival arrival);
    void refuse(const std::string& method, const std::string& path, const std::string& why);
    std::string tokenPath() const { return "/" + token_ + "/"; }

    std::filesystem::path files_;
    std::string page_;
    std::ostream& log_;
    std::string token_;
    int port_ = 0;
    int wake_ = -1;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Arrival> arrivals_;
    std::map<std::uint64_t, Connection> connections_;
    std::uint64_t lastConnection_ = 0;
    bool stopping_ = false;
};

} // namespace scriven
