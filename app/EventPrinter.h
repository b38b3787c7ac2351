#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/host/ControlSite.h"
#include "platform/net/Winsock.h"
#include "platform/system/Shell.h"

namespace scriven {

// Prints what happens, one line each: the events the control raises to the page, the requests on the wire
// and their outcomes, the property-change notices when they are asked for, the addresses the shell recorded
// instead of opening them, and whatever else the session reports. A value with line breaks is printed as a
// block: its lines follow, each after "  | ".
class EventPrinter {
public:
    EventPrinter(std::ostream& out, ControlSite& site, const Shell& shell);
    ~EventPrinter();
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    void line(std::string_view text);
    // A header line, then the text's lines.
    void block(std::string_view header, std::string_view text);

    void setNotices(bool on);
    // Prints the notices and recorded addresses that came since the last look; every other line looks first,
    // so they keep their place among the events.
    void takeNotices();

    // Connections opened and not ended yet.
    std::size_t connectionsUnderWay() const { return connections_.size(); }

private:
    struct Connection {
        std::string address; // host:port
        std::string request; // method and target, once sent
        std::string statusLine;
        bool statusLineComplete = false;
        std::size_t bytes = 0;
    };
    void connectTraffic();
    void ended(const Winsock& socket, const std::string& outcome);

    std::ostream& out_;
    ControlSite& site_;
    bool notices_ = false;
    std::size_t noticesSeen_ = 0;
    const Shell& shell_;
    std::size_t addressesSeen_ = 0;
    std::unordered_map<const Winsock*, Connection> connections_;
    Winsock::Traffic& traffic_;
    std::size_t raised_ = 0;
    std::size_t connecting_ = 0, sent_ = 0, received_ = 0, closed_ = 0, failed_ = 0;
};

} // namespace scriven
