#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/runtime/MessageLoop.h"

namespace scriven {

// The Winsock control: one TCP client connection at a time, driven by the message loop.
// Bytes cross it as std::string byte buffers; callers convert text with the code-page codec.
class Winsock {
public:
    // The control's State values the callers see.
    enum StateValue : int {
        sckClosed = 0,
        sckOpen = 1,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };

    explicit Winsock(MessageLoop& loop);
    ~Winsock();
    Winsock(const Winsock&) = delete;
    Winsock& operator=(const Winsock&) = delete;

    // Asynchronous: success arrives as Connect, failure (unknown host, refused) as Error. A connect while a
    // connection is open closes it first, silently.
    void connect(std::string_view host, int port);
    int state() const;
    // Queues bytes for sending; they go out as the socket accepts them. Taken by value, so that a whole
    // request moved in is not held twice.
    void sendData(std::string bytes);
    // Every byte that has arrived and was not taken yet.
    std::string getData();
    // Closes the connection; no event of it is delivered afterwards, even one already queued.
    void close();

    Event<> Connect;
    Event<std::int32_t> DataArrival;      // bytesTotal
    Event<> Close;                        // the peer closed, after every byte was delivered
    Event<std::int16_t, std::string> Error; // number, description

    // Every connection's traffic in the process, for a watcher that shows it (the program's printout of
    // requests); the connections never depend on who listens.
    struct Traffic {
        Event<const Winsock&, std::string_view, int> connecting; // host, port
        Event<const Winsock&, std::string_view> sent;            // the bytes handed to sendData
        Event<const Winsock&, std::string_view> received;        // the bytes as they arrive
        Event<const Winsock&, bool> closed;                      // by the peer (true) or by its owner
        Event<const Winsock&, std::int16_t, std::string_view> failed;
    };
    static Traffic& traffic();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace scriven
