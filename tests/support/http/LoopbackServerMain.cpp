// loopback_server --root DIR [--port N]: serves DIR on 127.0.0.1 until interrupted; prints its port first.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "support/http/LoopbackHttpServer.h"

// Turns the arguments into a folder and a port, starts one server and parks the main thread in
// sigwait until SIGINT or SIGTERM arrives, while the server's own threads do the work. The exit
// code is 0 after such a signal, 1 when an exception is caught and 2 for a usage error.
int main(int argc, char** argv)
{
    std::string root;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
            continue;
        }
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
            continue;
        }
        std::fprintf(stderr, "usage: loopback_server --root DIR [--port N]\n");
        return 2;
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: loopback_server --root DIR [--port N]\n");
        return 2;
    }
    // Blocked before the server's threads start, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        scriven::loopback::LoopbackHttpServer server(root, port);
        std::printf("%d\n", server.port());
        // On a pipe stdout is fully buffered, so without the flush a parent waiting for the port
        // line would block.
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loopback_server: %s\n", e.what());
        return 1;
    }
    return 0;
}
