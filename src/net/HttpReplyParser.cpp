#include "net/HttpReplyParser.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();

constexpr std::string_view kUnsupportedVersion =
    "The response returned by the server used a version of HTTP unsupported by the HTTP control.  The version "
    "was ";

// A length beyond memory is as good as "to the end": the value saturates instead of wrapping.
std::size_t shiftIn(std::size_t value, unsigned base, unsigned digit)
{
    if (value > (kMost - digit) / base)
        return kMost;
    return value * base + digit;
}

std::optional<std::size_t> wholeNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = shiftIn(value, 10, static_cast<unsigned>(c - '0'));
    }
    return value;
}

// The hexadecimal digits at the start; a chunk extension after them is ignored, no digits give 0.
std::size_t chunkSize(std::string_view sizeLine)
{
    std::size_t value = 0;
    for (char c : trim(sizeLine)) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        value = shiftIn(value, 16, digit);
    }
    return value;
}

std::string_view wordAt(std::string_view line, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        std::size_t blank = line.find(' ', start);
        if (blank == std::string_view::npos)
            return {};
        start = blank + 1;
    }
    return line.substr(start, line.find(' ', start) - start);
}

} // namespace

bool HttpReplyParser::inHead() const
{
    return state_ == State::StatusLine || state_ == State::Skip100 || state_ == State::Headers ||
           state_ == State::Unsupported;
}

bool HttpReplyParser::collectsLines() const
{
    return state_ == State::StatusLine || state_ == State::Skip100 || state_ == State::Headers ||
           state_ == State::ChunkSize;
}

void HttpReplyParser::feed(std::string_view bytes)
{
    if (keepsReply_)
        replyBytes_ += bytes;
    while (!bytes.empty()) {
        if (collectsLines()) {
            std::size_t lineFeed = bytes.find('\n');
            if (lineFeed == std::string_view::npos) {
                keepFraming(bytes);
                lineBytes_ += bytes;
                return;
            }
            keepFraming(bytes.substr(0, lineFeed + 1));
            lineBytes_ += bytes.substr(0, lineFeed + 1);
            bytes.remove_prefix(lineFeed + 1);
            std::size_t size = lineBytes_.size();
            if (size < 2 || lineBytes_[size - 2] != '\r')
                continue; // a bare line feed does not end a line
            lineBytes_.resize(size - 2);
            std::string line;
            line.swap(lineBytes_);
            takeLine(line);
            if (keepsReply_ && !inHead()) {
                // What a cut-short reply shows needs no more than its head and the body read so far.
                replyBytes_.resize(replyBytes_.size() - bytes.size());
                keepsReply_ = false;
            }
            continue;
        }
        switch (state_) {
        case State::BodyToClose:
            bodyText_.append(bytes);
            return;
        case State::BodyLength:
        case State::ChunkData:
        case State::ChunkEnd: {
            std::size_t n = std::min(remaining_, bytes.size());
            if (state_ != State::ChunkEnd)
                bodyText_.append(bytes.substr(0, n));
            else
                keepFraming(bytes.substr(0, n));
            bytes.remove_prefix(n);
            remaining_ -= n;
            if (remaining_ > 0)
                return;
            if (state_ == State::ChunkData) {
                state_ = State::ChunkEnd;
                remaining_ = 2; // the line end after a chunk is skipped unread
                break;
            }
            state_ = state_ == State::BodyLength ? State::Done : State::ChunkSize;
            break;
        }
        default:
            return;
        }
    }
}

void HttpReplyParser::keepFraming(std::string_view bytes)
{
    if (keepsReply_)
        return;
    if (framing_.empty() || framing_.back().textLength != bodyText_.size())
        framing_.push_back({bodyText_.size(), 0});
    framingBytes_ += bytes;
    framing_.back().bytesEnd = framingBytes_.size();
}

void HttpReplyParser::takeLine(std::string_view line)
{
    switch (state_) {
    case State::StatusLine:
        takeStatusLine(line);
        return;
    case State::Skip100:
        if (line.empty())
            state_ = State::StatusLine;
        return;
    case State::Headers:
        takeHeader(line);
        return;
    case State::ChunkSize:
        remaining_ = chunkSize(line);
        // The closing chunk ends the body; trailer lines after it are no data.
        state_ = remaining_ == 0 ? State::Done : State::ChunkData;
        return;
    default:
        return;
    }
}

void HttpReplyParser::takeStatusLine(std::string_view line)
{
    std::string_view version = wordAt(line, 0);
    if (!version.starts_with("HTTP/1.")) {
        firstWordBytes_ = version;
        state_ = State::Unsupported;
        return;
    }
    statusLineBytes_ = line;
    std::string_view code = wordAt(line, 1);
    if (code == "100") {
        state_ = State::Skip100;
        return;
    }
    status_ = code == "200" ? Status::Ok : code == "404" ? Status::NotFound : Status::Other;
    state_ = State::Headers;
}

void HttpReplyParser::takeHeader(std::string_view line)
{
    if (line.empty()) {
        startBody();
        return;
    }
    constexpr std::string_view kLength = "Content-length:";
    if (startsWithIgnoringCase(line, kLength)) {
        // A value that is no whole number is ignored: the body then runs to the close. Written otherwise
        // than here, as most servers write it, the length ends nothing either, but it still tells how much
        // room the text will take.
        if (auto length = wholeNumber(trim(line.substr(kLength.size()))))
            (line.starts_with(kLength) ? contentLength_ : lengthForRoom_) = *length;
        return;
    }
    if (trim(line) == "Transfer-Encoding: chunked")
        chunked_ = true;
}

void HttpReplyParser::startBody()
{
    if (contentLength_ != 0) {
        bodyText_ = TextFromAnsiBytes(contentLength_);
        state_ = State::BodyLength;
        remaining_ = contentLength_;
        return;
    }
    if (chunked_) {
        state_ = State::ChunkSize;
        return;
    }
    bodyText_ = TextFromAnsiBytes(lengthForRoom_);
    state_ = State::BodyToClose;
}

HttpReplyOutcome HttpReplyParser::finish(std::string_view requestPath)
{
    // The close ends a last line, but it ends no head and, as an empty size line, is no closing chunk.
    bool closedEarly = state_ == State::Headers || (state_ == State::ChunkSize && lineBytes_.empty());
    if (collectsLines()) {
        // The last line needs no line end: the close ends it.
        std::string line;
        line.swap(lineBytes_);
        takeLine(line);
        if (state_ == State::StatusLine) { // a 100 block and nothing after it
            firstWordBytes_.clear();
            state_ = State::Unsupported;
        }
    }
    if (state_ == State::Unsupported)
        return {false, 1, std::string(kUnsupportedVersion) + fromAnsiBytes(firstWordBytes_), fromAnsiBytes(replyBytes_)};
    if (state_ == State::Skip100) // the 100 block never ended, so no final status came
        return {false, 2, "HTTP Error: " + fromAnsiBytes(statusLineBytes_), {}};
    std::string body = bodyText_.take();
    // A connection dropped before the head ended, before the announced length or before the closing chunk
    // leaves part of a document, which must not pass for the whole of it.
    bool cutShort = closedEarly || state_ == State::Headers || state_ == State::ChunkData ||
                    state_ == State::ChunkEnd || (state_ == State::BodyLength && contentLength_ != kMost);
    switch (status_) {
    case Status::Ok:
        if (cutShort) {
            std::string reply = fromAnsiBytes(replyBytes_);
            if (!keepsReply_) {
                std::size_t textAt = 0;
                std::size_t bytesAt = 0;
                for (const Framing& run : framing_) {
                    reply.append(body, textAt, run.textLength - textAt);
                    appendFromAnsiBytes(reply,
                                        std::string_view(framingBytes_).substr(bytesAt, run.bytesEnd - bytesAt));
                    textAt = run.textLength;
                    bytesAt = run.bytesEnd;
                }
                reply.append(body, textAt);
            }
            return {false, 2, "HTTP Error: the reply was cut short (" + fromAnsiBytes(statusLineBytes_) + ")",
                    std::move(reply)};
        }
        return {true, 0, {}, std::move(body)};
    case Status::NotFound:
        return {false, 2, "HTTP Error: " + std::string(requestPath) + " was not found.", std::move(body)};
    case Status::Other:
        break;
    }
    return {false, 2, "HTTP Error: " + fromAnsiBytes(statusLineBytes_), std::move(body)};
}

} // namespace scriven
