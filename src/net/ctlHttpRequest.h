#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "net/HttpReplyParser.h"
#include "net/HttpRequestText.h"
#include "platform/net/Winsock.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/MessageLoop.h"
#include "platform/runtime/Timer.h"

namespace scriven {

// The HTTP/1.1 client: one exchange at a time over one connection, "Connection: Close", no redirects. The
// owner resets it, adds its variables, calls http() and hears the outcome through the events: started once
// the connection is up, then exactly one of complete, parseError, error or timeout.
class ctlHttpRequest {
public:
    explicit ctlHttpRequest(MessageLoop& loop);
    ctlHttpRequest(const ctlHttpRequest&) = delete;
    ctlHttpRequest& operator=(const ctlHttpRequest&) = delete;

    void reset();
    void addCookieVariable(std::string_view variableName, std::string_view variableValue);
    void addUrlVariable(std::string_view variableName, std::string_view variableValue);
    void addFormVariable(std::string_view variableName, std::int32_t fieldType, std::string variableValue);
    // method 0 GET, anything else POST; a timeout below 1 second means no limit. A request that cannot be
    // built raises its error here and leaves a running exchange alone; a running exchange that is replaced
    // ends without an event.
    void http(std::int32_t method, std::string_view domain, std::string_view path, std::int16_t timeout,
              std::int32_t port);
    void Cancel();

    // The index of the last variable of each list, -1 when it is empty.
    std::int16_t cookieVariables_count = -1;
    std::int16_t urlVariables_count = -1;
    std::int16_t formVariables_count = -1;

    Event<> started;
    Event<> canceled;
    Event<std::int16_t, std::string> error;                     // Number, Description
    Event<std::string> complete;                                // httpResponce
    Event<std::int16_t, std::string, std::string> parseError;   // Number, Description, rawHttpResponse
    Event<> timeout;

private:
    void Winsock1_Connect();
    void Winsock1_DataArrival();
    void Winsock1_Close();
    void Winsock1_Error(std::int16_t number, const std::string& description);
    void tmrTimeout_Timer();

    std::vector<HttpNameValue> cookieVars;
    std::vector<HttpNameValue> urlVars;
    std::vector<HttpFormVariable> formVars;
    std::int16_t timeoutSeconds = 0;
    std::int16_t elapsedSeconds = 0;
    std::string requestBytes;
    HttpReplyParser reply;
    bool failed = false;
    std::string requestPath;
    std::uint64_t exchange = 0; // tells a handler that the owner started or cancelled an exchange from an event
    std::mt19937 boundaryRandom;

    Winsock Winsock1;
    Timer tmrTimeout;
};

} // namespace scriven
