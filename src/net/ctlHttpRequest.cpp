#include "net/ctlHttpRequest.h"

#include <utility>

#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

ctlHttpRequest::ctlHttpRequest(MessageLoop& loop)
    : boundaryRandom(std::random_device{}()), Winsock1(loop), tmrTimeout(loop, 1000, false)
{
    Winsock1.Connect.connect([this] { Winsock1_Connect(); });
    Winsock1.DataArrival.connect([this](std::int32_t) { Winsock1_DataArrival(); });
    Winsock1.Close.connect([this] { Winsock1_Close(); });
    Winsock1.Error.connect([this](std::int16_t number, const std::string& description) {
        Winsock1_Error(number, description);
    });
    tmrTimeout.Tick.connect([this] { tmrTimeout_Timer(); });
    reset();
}

// Lowers failed, which http() does not do. After a timeout or parse error the owner therefore has
// to reset before the next request, or its good reply would raise no complete event. The socket
// and the timer are left as they are.
void ctlHttpRequest::reset()
{
    cookieVars.clear();
    urlVars.clear();
    formVars.clear();
    cookieVariables_count = -1;
    urlVariables_count = -1;
    formVariables_count = -1;
    requestBytes.clear();
    reply = HttpReplyParser();
    failed = false;
}

void ctlHttpRequest::addCookieVariable(std::string_view variableName, std::string_view variableValue)
{
    // The index moves first, so if checkedInt16 raises, both index and list are unchanged. The
    // first variable takes it from -1 to 0.
    cookieVariables_count = checkedInt16(cookieVariables_count + 1);
    cookieVars.push_back({std::string(variableName), std::string(variableValue)});
}

void ctlHttpRequest::addUrlVariable(std::string_view variableName, std::string_view variableValue)
{
    urlVariables_count = checkedInt16(urlVariables_count + 1);
    urlVars.push_back({std::string(variableName), std::string(variableValue)});
}

void ctlHttpRequest::addFormVariable(std::string_view variableName, std::int32_t fieldType,
                                     std::string variableValue)
{
    formVariables_count = checkedInt16(formVariables_count + 1);
    formVars.push_back({std::string(variableName), fieldType, std::move(variableValue)});
}

void ctlHttpRequest::http(std::int32_t method, std::string_view domain, std::string_view path,
                          std::int16_t timeout, std::int32_t port)
{
    std::string requestLinePath = normaliseRequestPath(path);
    checkRequestTarget(domain, port);
    requestPath = requestLinePath;

    std::string query = buildQueryString(urlVars);
    std::string cookies = buildCookieHeader(cookieVars);
    std::string bytes;
    if (method == 0) {
        bytes = buildGetRequest(requestLinePath, query, cookies, domain);
    } else {
        bool hasFile = false;
        for (const auto& v : formVars)
            hasFile = hasFile || v.fieldType == 1;
        std::string host = hostValue(domain, port);
        bytes = hasFile ? buildMultipartPost(requestLinePath, query, cookies, host, formVars, boundaryRandom)
                        : buildUrlEncodedPost(requestLinePath, query, cookies, host, formVars);
    }
    requestBytes = std::move(bytes);

    timeoutSeconds = timeout;
    elapsedSeconds = 0;
    tmrTimeout.setEnabled(false); // enabling again restarts the count of a running timer
    tmrTimeout.setEnabled(timeout >= 1);

    ++exchange;
    reply = HttpReplyParser();
    ignoreErrors([&] { Winsock1.close(); });
    ignoreErrors([&] { Winsock1.connect(domain, port); });
}

void ctlHttpRequest::Cancel()
{
    tmrTimeout.setEnabled(false);
    ++exchange;
    // Read before the close, which would change it: canceled is raised just when there was
    // something to cancel.
    bool open = Winsock1.state() != Winsock::sckClosed;
    // Closed before the event, so that an exchange the handler starts is not closed with the old one.
    Winsock1.close();
    reply = HttpReplyParser();
    if (open)
        canceled();
}

void ctlHttpRequest::Winsock1_Connect()
{
    std::uint64_t current = exchange;
    started();
    if (current != exchange)
        return;
    // The socket takes the request itself: a whole document is not held twice while it goes out.
    Winsock1.sendData(std::move(requestBytes));
    requestBytes = std::string();
}

void ctlHttpRequest::Winsock1_DataArrival()
{
    // Data that arrives while the connection is closing is read by the close.
    if (Winsock1.state() != Winsock::sckConnected)
        return;
    reply.feed(Winsock1.getData());
}

void ctlHttpRequest::Winsock1_Close()
{
    tmrTimeout.setEnabled(false);
    reply.feed(Winsock1.getData());
    Winsock1.close();
    HttpReplyOutcome outcome = reply.finish(requestPath);
    reply = HttpReplyParser();
    if (!outcome.accepted) {
        failed = true;
        parseError(outcome.number, std::move(outcome.description), std::move(outcome.text));
        return;
    }
    if (!failed)
        complete(std::move(outcome.text));
}

void ctlHttpRequest::Winsock1_Error(std::int16_t number, const std::string& description)
{
    tmrTimeout.setEnabled(false);
    // A close the socket might still report would end the exchange a second time.
    Winsock1.close();
    reply = HttpReplyParser();
    error(number, description);
}

// Counts ticks up to the limit: with a timeout of 3, the first two return and the third ends the
// exchange.
void ctlHttpRequest::tmrTimeout_Timer()
{
    ++elapsedSeconds;
    if (elapsedSeconds < timeoutSeconds)
        return;
    tmrTimeout.setEnabled(false);
    failed = true;
    Winsock1.close();
    reply = HttpReplyParser();
    timeout();
}

} // namespace scriven
