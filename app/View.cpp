#include "View.h"

namespace scriven {

namespace {

// A turn of the loop is seen within this time; changes that arrive meanwhile go out together.
constexpr Millis flushInterval = 25;
// A view that reloads comes back within this time; after it with no view, the person has gone.
constexpr Millis goneAfter = 5'000;

std::string text(const nlohmann::json& message)
{
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

View::View(Container& container, const std::string& page, const ViewSettings& settings, bool answersModal,
           std::ostream& log)
    : container_(container), log_(log), picture_(container.ui()), input_(container.ui(), picture_),
      server_(SCRIVEN_VIEW_DIR, page, settings.port, log), ticker_(container.ui().loop(), flushInterval, true)
{
    if (answersModal)
        driver_.emplace(container.ui(), picture_, [this] { return closed(); });
    ticker_.Tick.connect([this] { flush(); });
    watch_ = container.ui().loop().watch(server_.wakeDescriptor(), MessageLoop::Readable, [this](unsigned) { arrived(); });
}

View::~View()
{
    finish();
    container_.ui().loop().unwatch(watch_);
}

bool View::closed() const
{
    if (input_.closeAsked())
        return true;
    return connectedOnce_ && server_.connections() == 0 && container_.ui().loop().now() - emptySince_ >= goneAfter;
}

void View::flush()
{
    if (server_.connections() == 0)
        return;
    nlohmann::json changes = picture_.changes();
    if (!changes.is_null())
        server_.broadcast(text(changes));
}

void View::arrived()
{
    // One at a time: a message that opens a modal loop lets the next one be taken inside it.
    while (std::optional<ViewServer::Arrival> arrival = server_.take()) {
        switch (arrival->kind) {
        case ViewServer::Arrival::Connected:
            connectedOnce_ = true;
            // The views already there get what changed first, so the whole is where they all stand.
            flush();
            server_.send(arrival->connection, text(picture_.whole()));
            break;
        case ViewServer::Arrival::Disconnected:
            if (server_.connections() == 0)
                emptySince_ = container_.ui().loop().now();
            break;
        case ViewServer::Arrival::Message: {
            nlohmann::json message = nlohmann::json::parse(arrival->text, nullptr, false);
            std::string refused = message.is_discarded() ? "it is not JSON" : input_.run(message);
            if (!refused.empty())
                log_ << "view: refused a message: " << refused << std::endl;
            break;
        }
        }
    }
}

void View::finish()
{
    if (finished_)
        return;
    finished_ = true;
    ticker_.setEnabled(false);
    flush();
    server_.broadcast(R"({"type":"end"})");
    server_.drain(2'000);
    server_.stop();
}

} // namespace scriven
