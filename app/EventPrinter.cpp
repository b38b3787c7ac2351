#include "EventPrinter.h"

#include "platform/host/UserControl.h"
#include "platform/system/Lines.h"
#include "platform/host/Variant.h"

namespace scriven {

namespace {

// Enough of a status line to show; a reply that is no HTTP at all shows its first bytes.
constexpr std::size_t statusLineLimit = 200;

// "GET /path?query" from "GET /path?query HTTP/1.1".
std::string requestOf(std::string_view bytes)
{
    std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
    std::size_t version = first.rfind(" HTTP/");
    return std::string(version == std::string_view::npos ? first : first.substr(0, version));
}

} // namespace

EventPrinter::EventPrinter(std::ostream& out, ControlSite& site, const Shell& shell)
    : out_(out), site_(site), shell_(shell), traffic_(Winsock::traffic())
{
    raised_ = site.control().dispatch().EventRaised.connect([this](const std::string& name, const std::vector<Variant>& args) {
        std::string text = name;
        for (std::size_t i = 0; i < args.size(); ++i)
            text += (i == 0 ? " " : ", ") + describe(args[i]);
        line(text);
    });
    connectTraffic();
}

EventPrinter::~EventPrinter()
{
    site_.control().dispatch().EventRaised.disconnect(raised_);
    traffic_.connecting.disconnect(connecting_);
    traffic_.sent.disconnect(sent_);
    traffic_.received.disconnect(received_);
    traffic_.closed.disconnect(closed_);
    traffic_.failed.disconnect(failed_);
}

void EventPrinter::connectTraffic()
{
    connecting_ = traffic_.connecting.connect([this](const Winsock& socket, std::string_view host, int port) {
        Connection c;
        c.address = std::string(host) + ":" + std::to_string(port);
        connections_[&socket] = std::move(c);
    });
    sent_ = traffic_.sent.connect([this](const Winsock& socket, std::string_view bytes) {
        auto found = connections_.find(&socket);
        if (found == connections_.end() || !found->second.request.empty())
            return;
        found->second.request = requestOf(bytes);
        line("request " + found->second.request);
    });
    received_ = traffic_.received.connect([this](const Winsock& socket, std::string_view bytes) {
        auto found = connections_.find(&socket);
        if (found == connections_.end())
            return;
        Connection& c = found->second;
        c.bytes += bytes.size();
        if (c.statusLineComplete)
            return;
        std::size_t end = bytes.find_first_of("\r\n");
        c.statusLine += bytes.substr(0, end);
        c.statusLineComplete = end != std::string_view::npos || c.statusLine.size() >= statusLineLimit;
        if (c.statusLine.size() > statusLineLimit)
            c.statusLine.resize(statusLineLimit);
    });
    closed_ = traffic_.closed.connect([this](const Winsock& socket, bool byPeer) {
        auto found = connections_.find(&socket);
        if (found == connections_.end())
            return;
        const Connection& c = found->second;
        if (!byPeer)
            return ended(socket, "given up before its reply had ended");
        if (c.bytes == 0)
            return ended(socket, "closed by the server without a reply");
        ended(socket, "answered \"" + c.statusLine + "\", " + std::to_string(c.bytes) + " bytes");
    });
    failed_ = traffic_.failed.connect([this](const Winsock& socket, std::int16_t number, std::string_view description) {
        ended(socket, "failed: " + std::to_string(number) + " " + std::string(description));
    });
}

void EventPrinter::ended(const Winsock& socket, const std::string& outcome)
{
    auto found = connections_.find(&socket);
    if (found == connections_.end())
        return;
    Connection c = std::move(found->second);
    connections_.erase(found);
    if (c.request.empty())
        return line("connection to " + c.address + " " + outcome);
    line("request " + c.request + " " + outcome);
}

void EventPrinter::line(std::string_view text)
{
    takeNotices();
    out_ << text << '\n' << std::flush;
}

void EventPrinter::block(std::string_view header, std::string_view text)
{
    // Split first: a block that cannot be split prints no part of itself.
    const auto lines = splitLines(text);
    line(header);
    for (std::string_view l : lines)
        out_ << "  | " << l << '\n';
    out_ << std::flush;
}

void EventPrinter::setNotices(bool on)
{
    takeNotices();
    notices_ = on;
}

void EventPrinter::takeNotices()
{
    const std::vector<std::string>& changed = site_.changedProperties();
    for (; noticesSeen_ < changed.size(); ++noticesSeen_) {
        if (notices_)
            out_ << "property changed " << changed[noticesSeen_] << '\n';
    }
    const std::vector<std::string>& addresses = shell_.recorded();
    for (; addressesSeen_ < addresses.size(); ++addressesSeen_)
        out_ << "address recorded: " << addresses[addressesSeen_] << '\n';
}

} // namespace scriven
