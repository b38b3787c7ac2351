/*
 * Tests the event-driven socket against a real HTTP server on the loopback interface. A test
 * creates a Winsock on the fixture's message loop, attaches a Recorder, starts connect and runs
 * the loop until the awaited event has been logged. Requests are sent from a Connect handler,
 * because sending without a connection is an error. The checks cover the order and content of
 * events, the socket's state while they are raised, and the silence of connections that were
 * closed, replaced or destroyed. The last test listens to the traffic() events, which report on
 * sockets from outside.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/Winsock.h"
#include "platform/runtime/RuntimeError.h"
#include "support/RefusedPort.h"
#include "support/http/LoopbackHttpServer.h"

using namespace scriven;
using loopback::HttpReply;
using loopback::LoopbackHttpServer;

namespace {

// Upper limit for one wait, ten seconds; a wait normally ends as soon as its condition holds.
constexpr Millis kLimit = 10'000;

// Everything one connection told its owner, in order.
struct Recorder {
    // Handlers run in the order they were connected. Tests create the Recorder before adding
    // handlers of their own, so an event is logged and its data taken before a test's handler
    // sends or closes. The handlers capture this, so the Recorder must stay alive while the socket
    // can still raise events.
    explicit Recorder(Winsock& s) : socket(s)
    {
        s.Connect.connect([this] { log.push_back("Connect"); });
        s.DataArrival.connect([this](std::int32_t total) {
            log.push_back("DataArrival");
            // The state is noted inside the handler, since it may have moved on by the time the
            // test looks.
            statesAtArrival.push_back(socket.state());
            totals.push_back(total);
            // Taking the data in each arrival and appending it lets a test compare the whole
            // reply, however it was divided.
            received += socket.getData();
        });
        s.Close.connect([this] {
            log.push_back("Close");
            stateAtClose = socket.state();
        });
        s.Error.connect([this](std::int16_t number, std::string description) {
            log.push_back("Error");
            errorNumber = number;
            errorText = description;
        });
    }

    bool saw(const std::string& event) const { return std::find(log.begin(), log.end(), event) != log.end(); }
    int count(const std::string& event) const { return static_cast<int>(std::count(log.begin(), log.end(), event)); }

    Winsock& socket;
    std::vector<std::string> log;
    std::vector<int> statesAtArrival;
    std::vector<std::int32_t> totals;
    std::string received;
    // No socket state is expected to be -1, so it shows that Close has not been raised.
    int stateAtClose = -1;
    int errorNumber = 0;
    std::string errorText;
};

// Gives each test a server of its own with an empty root directory, and a message loop. Sockets
// are locals of the test bodies and so are gone before the loop is.
struct SocketTest : ::testing::Test {
    SocketTest()
    {
        // Process id and test name together keep tests that run at the same time out of each
        // other's directories.
        root = std::filesystem::temp_directory_path() /
               ("scriven-net-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
        server = std::make_unique<LoopbackHttpServer>(root);
    }
    ~SocketTest() override
    {
        // The server goes first, so that it no longer runs on a directory that is being removed.
        server.reset();
        std::filesystem::remove_all(root);
    }

    // The condition is evaluated while the loop runs, which is what lets socket events happen
    // during the wait. Callers assert the result, so a wait that was not fulfilled ends the test.
    bool waitFor(const std::function<bool()>& condition) { return loop.runModalFor(condition, kLimit); }

    std::filesystem::path root;
    std::unique_ptr<LoopbackHttpServer> server;
    MessageLoop loop;
};

// The blank line at the end completes the request. The Connection header asks the server to close
// after replying, and many tests wait for that close.
const std::string kGet = "GET /page.htm HTTP/1.1\r\nHost: localhost\r\nConnection: Close\r\n\r\n";

} // namespace

TEST_F(SocketTest, ConnectsByNameSendsAndReceivesEveryByteBeforeTheClose)
{
    // The body has 303 bytes, so pieces of 64 bytes make at least five, with a pause between them.
    // That gives the socket reason to raise DataArrival more than once.
    HttpReply reply = HttpReply::ok(std::string(300, 'x') + "end");
    reply.pieceSize = 64;
    reply.pieceDelayMs = 10;
    server->replyNext(reply);
    Winsock socket(loop);
    Recorder events(socket);
    socket.Connect.connect([&] { socket.sendData(kGet); });

    socket.connect("localhost", server->port());
    // Error is awaited too, so that a failed connection shows at once in the checks below and not
    // as a timeout.
    ASSERT_TRUE(waitFor([&] { return events.saw("Close") || events.saw("Error"); }));

    ASSERT_TRUE(server->waitForRequests(1));
    EXPECT_EQ(server->requests()[0].raw, kGet);
    // The socket knows nothing of HTTP: what it delivers includes the status line and headers, as
    // wireBytes() does.
    EXPECT_EQ(events.received, reply.wireBytes());
    EXPECT_GT(events.count("DataArrival"), 1) << "the pieces should arrive one by one";
    EXPECT_EQ(events.log.front(), "Connect");
    EXPECT_EQ(events.log.back(), "Close");
    EXPECT_EQ(events.count("Close"), 1);
    for (int state : events.statesAtArrival)
        EXPECT_EQ(state, Winsock::sckConnected);
    // When the peer closes, the socket is left in sckClosing; the owner's close() is what brings
    // it to sckClosed.
    EXPECT_EQ(events.stateAtClose, Winsock::sckClosing);
    socket.close();
    EXPECT_EQ(socket.state(), Winsock::sckClosed);
}

TEST_F(SocketTest, ARequestFarLargerThanOneSendGoesOutWholeAndInOrder)
{
    std::string body(6 << 20, '\0');
    // i * 7 alone would repeat every 26 bytes, so a lost or doubled block of such a length would
    // go unnoticed. i / 4099 shifts the pattern by one letter after each 4099 bytes, and misplaced
    // data then shows.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    const std::string request = "POST /save HTTP/1.1\r\nHost: localhost\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    Winsock socket(loop);
    Recorder events(socket);
    socket.Connect.connect([&] { socket.sendData(request); });

    socket.connect("localhost", server->port());
    ASSERT_TRUE(waitFor([&] { return events.saw("Close") || events.saw("Error"); }));

    ASSERT_TRUE(server->waitForRequests(1));
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of six megabytes.
    EXPECT_TRUE(server->requests()[0].raw == request) << "the request arrived changed";
    EXPECT_EQ(events.count("Error"), 0);
}

TEST_F(SocketTest, AHugeReplyThatArrivesWithTheCloseIsDeliveredWhole)
{
    // The server writes everything and closes at once: data and close reach us together.
    HttpReply huge = HttpReply::ok(std::string(4 << 20, 'h'));
    server->replyNext(huge);
    Winsock socket(loop);
    Recorder events(socket);
    std::string request(200'000, 'q'); // more than one send can take at once
    // The right side is built in full before the assignment, so size() is still that of the body,
    // 200000, and not of the finished request.
    request = "POST /big HTTP/1.1\r\nContent-Length: " + std::to_string(request.size()) + "\r\n\r\n" + request;
    socket.Connect.connect([&] { socket.sendData(request); });

    socket.connect("127.0.0.1", server->port());
    // The close may be noticed while much of the four megabytes is still unread. Close must wait
    // until that data has been delivered, or received would fall short.
    ASSERT_TRUE(waitFor([&] { return events.saw("Close") || events.saw("Error"); }));

    ASSERT_TRUE(server->waitForRequests(1));
    EXPECT_EQ(server->requests()[0].raw, request);
    EXPECT_TRUE(events.received == huge.wireBytes());
    EXPECT_EQ(events.log.back(), "Close");
    EXPECT_FALSE(events.saw("Error"));
}

TEST_F(SocketTest, FailuresArriveAsErrorEventsWithTheirNumbersAndTexts)
{
    struct Case {
        std::string host;
        int port;
        int number;
        std::string text;
    };
    // Names under .invalid are reserved and never resolve. The upper-case one with a trailing dot
    // is the same kind of name and must give the same error.
    std::vector<Case> cases = {
        {"127.0.0.1", refusedPort(), 10061, "Connection is forcefully rejected"},
        {"no-such-host.invalid", 80, 11001, "Authoritative answer: Host not found"},
        {"NO-SUCH.INVALID.", 80, 11001, "Authoritative answer: Host not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Winsock socket(loop);
        Recorder events(socket);
        socket.connect(c.host, c.port);
        // connect() returns before any outcome is raised, even one that is known immediately, so
        // an owner may still attach handlers after calling it.
        EXPECT_TRUE(events.log.empty()) << "the outcome of connect comes on a later turn";
        ASSERT_TRUE(waitFor([&] { return !events.log.empty(); }));
        // Exactly one event: a failed attempt raises neither Connect before its Error nor Close
        // after it.
        EXPECT_EQ(events.log, std::vector<std::string>{"Error"});
        EXPECT_EQ(events.errorNumber, c.number);
        EXPECT_EQ(events.errorText, c.text);
        // The socket stays in sckError until its owner calls close().
        EXPECT_EQ(socket.state(), Winsock::sckError);
        socket.close();
        EXPECT_EQ(socket.state(), Winsock::sckClosed);
    }
}

TEST_F(SocketTest, AResetConnectionIsAnError)
{
    HttpReply reply = HttpReply::ok("partial");
    // The server ends the connection with a reset instead of an orderly close. Whether "partial"
    // arrives first is left open here; what counts is that Error takes the place of Close.
    reply.ending = HttpReply::Ending::Reset;
    server->replyNext(reply);
    Winsock socket(loop);
    Recorder events(socket);
    socket.Connect.connect([&] { socket.sendData(kGet); });
    socket.connect("127.0.0.1", server->port());
    ASSERT_TRUE(waitFor([&] { return events.saw("Close") || events.saw("Error"); }));
    EXPECT_EQ(events.errorNumber, 10054);
    EXPECT_EQ(events.errorText, "The connection is reset by remote side");
    EXPECT_FALSE(events.saw("Close"));
}

TEST_F(SocketTest, SendingWithoutAConnectionIsARunTimeError)
{
    Winsock socket(loop);
    try {
        // The error is thrown to the caller directly and not raised as an Error event, because the
        // mistake lies in the call itself.
        socket.sendData("x");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 40006);
    }
}

TEST_F(SocketTest, NoEventOfAClosedOrReplacedConnectionIsDelivered)
{
    Winsock socket(loop);
    Recorder events(socket);

    // An error already queued for the old connection is dropped by a new connect.
    socket.connect("gone.invalid", 80);
    // Called without running the loop in between, so the first attempt's error is still
    // undelivered. The log below must then hold just the second attempt's Connect.
    socket.connect("127.0.0.1", server->port());
    ASSERT_TRUE(waitFor([&] { return events.saw("Connect"); }));
    EXPECT_EQ(events.log, std::vector<std::string>{"Connect"});

    // Closing inside DataArrival: the close that came with the data is never reported.
    server->replyNext(HttpReply::ok("together with the close"));
    // The connection stays open with nothing sent yet. Clearing the log makes the later checks
    // count from the request onwards.
    events.log.clear();
    // Runs after the Recorder's handler, so the data has already been taken when the socket closes
    // itself in the middle of its own event.
    socket.DataArrival.connect([&](std::int32_t) { socket.close(); });
    socket.sendData(kGet);
    ASSERT_TRUE(waitFor([&] { return events.saw("DataArrival"); }));
    EXPECT_EQ(socket.state(), Winsock::sckClosed);

    // The same socket connects again; only the new connection's events follow.
    Winsock probe(loop); // a second, independent exchange that shows the loop has moved on
    Recorder probeEvents(probe);
    probe.Connect.connect([&] { probe.sendData(kGet); });
    probe.connect("127.0.0.1", server->port());
    // A full exchange on the same loop gives a stray Close of the first socket ample turns to
    // appear. Without it the next check could pass merely because the loop had not run.
    ASSERT_TRUE(waitFor([&] { return probeEvents.saw("Close"); }));
    EXPECT_EQ(events.log, std::vector<std::string>{"DataArrival"});
    EXPECT_EQ(socket.getData(), "") << "close drops what was not taken";
}

TEST_F(SocketTest, AConnectionReplacedWhileItsReplyIsOnTheWayStaysSilent)
{
    HttpReply slow = HttpReply::ok("old reply");
    // The delay keeps the first reply from arriving before the connection is replaced.
    slow.delayMs = 200;
    server->replyNext(slow);
    server->replyNext(HttpReply::ok("new reply"));
    Winsock socket(loop);
    Recorder events(socket);
    socket.Connect.connect([&] { socket.sendData(kGet); });

    socket.connect("127.0.0.1", server->port());
    ASSERT_TRUE(waitFor([&] { return events.saw("Connect"); }));
    // The server must have the first request in hand before the second connection starts, so that
    // the slow reply is spent on the old connection and the new one gets "new reply".
    ASSERT_TRUE(server->waitForRequests(1));
    socket.connect("127.0.0.1", server->port());
    ASSERT_TRUE(waitFor([&] { return events.saw("Close"); }));

    // A single byte of the old reply would make this differ. Two connections were made, but the
    // replaced one never reports a Close.
    EXPECT_EQ(events.received, HttpReply::ok("new reply").wireBytes());
    EXPECT_EQ(events.count("Connect"), 2);
    EXPECT_EQ(events.count("Close"), 1);
}

TEST_F(SocketTest, DestroyingTheSocketWithAnEventQueuedIsSafe)
{
    // Declared outside the block because the handler refers to it and the loop runs after the
    // socket is gone.
    bool raised = false;
    {
        Winsock socket(loop);
        socket.Error.connect([&](std::int16_t, std::string) { raised = true; });
        socket.connect("queued.invalid", 80);
    }
    // Gives the queued error its turn; it must find its socket gone and be dropped without calling
    // the handler.
    loop.doEvents();
    EXPECT_FALSE(raised);
}

TEST_F(SocketTest, AWatcherOfTheTrafficHearsEveryConnectionFromConnectToItsEnd)
{
    std::vector<std::string> heard;
    // Reached without a socket: the events are shared, and each handler is told which Winsock it
    // concerns.
    Winsock::Traffic& traffic = Winsock::traffic();
    auto connecting = traffic.connecting.connect([&](const Winsock&, std::string_view host, int) {
        heard.push_back("connecting " + std::string(host));
    });
    auto sent = traffic.sent.connect([&](const Winsock&, std::string_view bytes) {
        // Keeps just the first line, up to the carriage return, so that the expected list need not
        // repeat headers and body.
        heard.push_back("sent " + std::string(bytes.substr(0, bytes.find('\r'))));
    });
    auto received = traffic.received.connect([&](const Winsock&, std::string_view bytes) {
        heard.push_back("received " + std::string(bytes.substr(0, bytes.find('\r'))));
    });
    auto closed = traffic.closed.connect(
        [&](const Winsock&, bool byPeer) { heard.push_back(byPeer ? "closed by the peer" : "closed by its owner"); });
    auto failed = traffic.failed.connect(
        [&](const Winsock&, std::int16_t number, std::string_view) { heard.push_back("failed " + std::to_string(number)); });

    {
        // The inner block destroys the socket while its last connection is open, so that the
        // resulting "closed by its owner" is in heard before the comparison.
        Winsock socket(loop);
        Recorder events(socket);
        socket.Connect.connect([&] { socket.sendData(kGet); });
        socket.connect("127.0.0.1", server->port());
        ASSERT_TRUE(waitFor([&] { return events.saw("Close"); }));
        // The peer has already closed, so this adds no entry. The refused connection after it
        // likewise ends with "failed" alone, and the next connect() reports no close for it.
        socket.close();
        socket.connect("127.0.0.1", refusedPort());
        ASSERT_TRUE(waitFor([&] { return events.saw("Error"); }));
        socket.connect("127.0.0.1", server->port());
        // The refused attempt raised no Connect, so the second one belongs to the third
        // connection.
        ASSERT_TRUE(waitFor([&] { return events.count("Connect") == 2; }));
    }

    EXPECT_EQ(heard, (std::vector<std::string>{"connecting 127.0.0.1", "sent GET /page.htm HTTP/1.1",
                                               "received HTTP/1.1 404 Not Found", "closed by the peer",
                                               "connecting 127.0.0.1", "failed 10061", "connecting 127.0.0.1",
                                               "sent GET /page.htm HTTP/1.1", "closed by its owner"}))
        << "a connection that ended before its close is not closed again, and the destructor ends the last";
    // The handlers refer to the local heard, and the traffic events do not end with this test, so
    // they are taken off before it returns.
    traffic.connecting.disconnect(connecting);
    traffic.sent.disconnect(sent);
    traffic.received.disconnect(received);
    traffic.closed.disconnect(closed);
    traffic.failed.disconnect(failed);
}
