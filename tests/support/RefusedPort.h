#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace scriven {

// A loopback port that refuses every connection. The port stays bound (never listened on) for the whole
// test program, so a server of another test running in parallel cannot be given it, as it could be a port
// that was merely found free and let go.
inline int refusedPort()
{
    struct Held {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int port = 0;
        Held()
        {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                throw std::runtime_error("no loopback port to hold");
            port = ntohs(address.sin_port);
        }
        ~Held() { ::close(fd); }
    };
    static Held held;
    return held.port;
}

} // namespace scriven
