#include "platform/net/Winsock.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

constexpr int kWrongState = 40006;

struct SocketError {
    std::int16_t number;
    const char* description;
};

constexpr SocketError kAddressNotAvailable{10049, "Address not available from the local machine"};
constexpr SocketError kNetworkUnreachable{10051, "The network cannot be reached from this host at this time"};
constexpr SocketError kConnectAborted{10053, "Connection is aborted due to timeout or other failure"};
constexpr SocketError kConnectionReset{10054, "The connection is reset by remote side"};
constexpr SocketError kNoBufferSpace{10055, "No buffer space is available"};
constexpr SocketError kTimedOut{10060, "Attempt to connect timed out"};
constexpr SocketError kConnectionRefused{10061, "Connection is forcefully rejected"};
constexpr SocketError kHostNotFound{11001, "Authoritative answer: Host not found"};
constexpr SocketError kHostNotFoundTryAgain{11002, "Non-Authoritative answer: Host not found"};
constexpr SocketError kNonRecoverable{11003, "Non-recoverable errors"};
constexpr SocketError kNoData{11004, "Valid name, no data record of requested type"};

SocketError fromErrno(int code)
{
    switch (code) {
    case ECONNREFUSED: return kConnectionRefused;
    case ETIMEDOUT: return kTimedOut;
    case ECONNRESET:
    case EPIPE: return kConnectionReset;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN: return kNetworkUnreachable;
    case EADDRNOTAVAIL: return kAddressNotAvailable;
    case ENOBUFS:
    case ENOMEM: return kNoBufferSpace;
    default: return kConnectAborted;
    }
}

SocketError fromResolver(int code)
{
    switch (code) {
    case EAI_AGAIN: return kHostNotFoundTryAgain;
#ifdef EAI_NODATA
    case EAI_NODATA: return kNoData;
#endif
    case EAI_NONAME: return kHostNotFound;
    default: return kNonRecoverable;
    }
}

// Names under "invalid" never exist; answering at once keeps such a lookup off the network.
bool isReservedInvalidName(std::string_view host)
{
    std::string name = lowerCase(host);
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name == "invalid" || name.ends_with(".invalid");
}

} // namespace

struct Winsock::Impl {
    explicit Impl(MessageLoop& l) : loop(l) {}

    MessageLoop& loop;
    Winsock* owner = nullptr;
    int fd = -1;
    MessageLoop::WatchId watchId = 0;
    int state = sckClosed;
    // Every connect and close starts a new generation; whatever carries an older one is dropped.
    std::uint64_t generation = 0;
    std::string received;
    // The bytes queued for sending; those before unsentFrom have gone out. Moving the rest to the front
    // after every send would copy a large request over and over.
    std::string unsent;
    std::size_t unsentFrom = 0;
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> addressLengths;
    std::size_t nextAddress = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void release()
    {
        if (watchId != 0)
            loop.unwatch(watchId);
        watchId = 0;
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    void reset()
    {
        ++generation;
        release();
        received.clear();
        unsent.clear();
        unsentFrom = 0;
        addresses.clear();
        addressLengths.clear();
        nextAddress = 0;
        state = sckClosed;
    }

    // Runs `deliver` on a later turn unless the connection it belongs to is gone by then.
    void postForThisConnection(std::function<void()> deliver)
    {
        std::weak_ptr<bool> stillAlive = alive;
        std::uint64_t of = generation;
        loop.post([this, stillAlive, of, deliver = std::move(deliver)] {
            if (stillAlive.expired() || generation != of)
                return;
            deliver();
        });
    }

    void fail(SocketError error)
    {
        release();
        state = sckError;
        reportError(error);
    }

    void reportError(SocketError error)
    {
        traffic().failed(*owner, error.number, error.description);
        owner->Error(error.number, error.description);
    }

    // The owner ends a connection that was under way.
    void closeByOwner()
    {
        if (state != sckClosed && state != sckClosing && state != sckError)
            traffic().closed(*owner, false);
        reset();
    }

    // Outcomes of a call are told on a later turn, never from inside the call.
    void failLater(SocketError error)
    {
        release();
        state = sckError;
        postForThisConnection([this, error] { reportError(error); });
    }

    void watchFor(unsigned events)
    {
        if (watchId == 0) {
            watchId = loop.watch(fd, events, [this](unsigned happened) { onReady(happened); });
            return;
        }
        loop.changeWatch(watchId, events);
    }

    unsigned wantedWhileConnected() const
    {
        return MessageLoop::Readable | (unsentFrom == unsent.size() ? 0u : unsigned(MessageLoop::Writable));
    }

    void connectNextAddress()
    {
        while (nextAddress < addresses.size()) {
            std::size_t i = nextAddress++;
            release();
            fd = ::socket(addresses[i].ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) {
                if (nextAddress < addresses.size())
                    continue;
                return failLater(fromErrno(errno));
            }
            // A request is queued whole: its last piece goes out at once instead of waiting for the
            // acknowledgement of the one before.
            int noDelay = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addresses[i]), addressLengths[i]);
            if (rc == 0 || errno == EINPROGRESS) {
                state = sckConnecting;
                watchFor(MessageLoop::Writable);
                return;
            }
            int code = errno;
            if (nextAddress < addresses.size())
                continue;
            return failLater(fromErrno(code));
        }
    }

    void onReady(unsigned happened)
    {
        if (state == sckConnecting)
            return onConnectOutcome();
        std::uint64_t of = generation;
        if (happened & (MessageLoop::Readable | MessageLoop::Hangup | MessageLoop::IoError))
            readArrived();
        if (generation != of || fd < 0 || state != sckConnected)
            return;
        if (happened & MessageLoop::Writable)
            flush();
    }

    void onConnectOutcome()
    {
        int code = 0;
        socklen_t length = sizeof code;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length) != 0)
            code = errno;
        if (code != 0) {
            if (nextAddress < addresses.size())
                return connectNextAddress();
            return fail(fromErrno(code));
        }
        addresses.clear();
        addressLengths.clear();
        state = sckConnected;
        watchFor(wantedWhileConnected());
        std::uint64_t of = generation;
        owner->Connect();
        if (generation == of && state == sckConnected)
            flush();
    }

    void readArrived()
    {
        std::size_t before = received.size();
        bool peerClosed = false;
        int readError = 0;
        char buffer[16384];
        for (;;) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) {
                peerClosed = true;
                break;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                readError = errno;
            break;
        }
        std::uint64_t of = generation;
        // What arrived is delivered while the state still says connected, so a reader that looks at the
        // state takes it before it learns of the close.
        if (received.size() > before) {
            traffic().received(*owner, std::string_view(received).substr(before));
            owner->DataArrival(static_cast<std::int32_t>(std::min<std::size_t>(received.size(), INT32_MAX)));
        }
        if (generation != of)
            return;
        if (readError != 0)
            return fail(fromErrno(readError));
        if (!peerClosed)
            return;
        if (watchId != 0)
            loop.unwatch(watchId);
        watchId = 0;
        state = sckClosing;
        traffic().closed(*owner, true);
        owner->Close();
    }

    // 0 when everything that could go out went out; otherwise the errno of the failed send.
    int trySend()
    {
        while (unsentFrom < unsent.size()) {
            ssize_t n = ::send(fd, unsent.data() + unsentFrom, unsent.size() - unsentFrom, MSG_NOSIGNAL);
            if (n > 0) {
                unsentFrom += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            return errno;
        }
        if (unsentFrom == unsent.size()) {
            std::string().swap(unsent);
            unsentFrom = 0;
        }
        watchFor(wantedWhileConnected());
        return 0;
    }

    void flush()
    {
        if (int code = trySend(); code != 0)
            fail(fromErrno(code));
    }
};

Winsock::Winsock(MessageLoop& loop) : impl_(std::make_unique<Impl>(loop)) { impl_->owner = this; }

Winsock::~Winsock() { impl_->closeByOwner(); }

Winsock::Traffic& Winsock::traffic()
{
    static Traffic watchers;
    return watchers;
}

void Winsock::connect(std::string_view host, int port)
{
    Impl& s = *impl_;
    s.closeByOwner();
    s.state = sckResolvingHost;
    traffic().connecting(*this, host, port);
    if (host.empty() || isReservedInvalidName(host) || port <= 0 || port > 65535) {
        return s.failLater(host.empty() || port <= 0 || port > 65535 ? kAddressNotAvailable : kHostNotFound);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // The lookup blocks; loopback names and literal addresses answer at once.
    int rc = ::getaddrinfo(std::string(host).c_str(), std::to_string(port).c_str(), &hints, &found);
    if (rc != 0)
        return s.failLater(fromResolver(rc));
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        sockaddr_storage address{};
        std::memcpy(&address, a->ai_addr, a->ai_addrlen);
        s.addresses.push_back(address);
        s.addressLengths.push_back(a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    s.state = sckHostResolved;
    s.connectNextAddress();
}

int Winsock::state() const { return impl_->state; }

void Winsock::sendData(std::string bytes)
{
    Impl& s = *impl_;
    if (s.state != sckConnected)
        throw RuntimeError(kWrongState, "Wrong protocol or connection state for the requested transaction or request",
                           "Winsock");
    traffic().sent(*this, bytes);
    if (s.unsentFrom == s.unsent.size()) {
        s.unsent = std::move(bytes);
        s.unsentFrom = 0;
    } else {
        s.unsent += bytes;
    }
    if (int code = s.trySend(); code != 0)
        s.failLater(fromErrno(code));
}

std::string Winsock::getData()
{
    std::string bytes;
    bytes.swap(impl_->received);
    return bytes;
}

void Winsock::close() { impl_->closeByOwner(); }

} // namespace scriven
