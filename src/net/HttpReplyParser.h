#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/CodePage.h"

namespace scriven {

// How an exchange's reply ends: accepted with its body, or refused with the parseError number, text and
// third argument (the whole reply for 1, the body for 2, the reply so far for a 200 reply cut short).
struct HttpReplyOutcome {
    bool accepted = false;
    std::int16_t number = 0;
    std::string description;
    std::string text;
};

// Reads a reply as it arrives, byte by byte. Lengths and chunk sizes count bytes; the body's bytes become
// text as they arrive, each byte one character of the code page, so that the text is ready at the close.
class HttpReplyParser {
public:
    void feed(std::string_view bytes);
    // The server closed the connection: whatever is still open ends here, and a reply the close cut short is
    // refused. `requestPath` names the page in the text of a 404.
    HttpReplyOutcome finish(std::string_view requestPath);

private:
    enum class State {
        StatusLine,  // the first line, or the line after a 100 block
        Skip100,     // the lines of a 100 block, up to its empty line
        Headers,     // the final status line was HTTP/1.x
        BodyLength,  // "Content-length:" bytes
        BodyToClose, // everything until the server closes
        ChunkSize,
        ChunkData,
        ChunkEnd,    // the two bytes after a chunk
        Done,        // nothing more belongs to the body
        Unsupported, // the status line is not HTTP/1.x
    };
    enum class Status { Ok, NotFound, Other };

    bool inHead() const;
    bool collectsLines() const;
    void takeLine(std::string_view line);
    void takeStatusLine(std::string_view line);
    void takeHeader(std::string_view line);
    void startBody();
    void keepFraming(std::string_view bytes);

    State state_ = State::StatusLine;
    // Until the head has ended, a parseError 1 or a cut-short reply needs the whole reply.
    bool keepsReply_ = true;
    std::string replyBytes_;
    // What a cut-short chunked reply shows also has the bytes around its chunks that the body's text lacks:
    // each run of them with the length of the text before it.
    struct Framing {
        std::size_t textLength;
        std::size_t bytesEnd;
    };
    std::string framingBytes_;
    std::vector<Framing> framing_;
    std::string lineBytes_;
    std::string statusLineBytes_;
    std::string firstWordBytes_;
    Status status_ = Status::Ok;
    std::size_t contentLength_ = 0;
    std::size_t lengthForRoom_ = 0; // a length header in another capitalisation, 0 for none
    bool chunked_ = false;
    std::size_t remaining_ = 0;
    TextFromAnsiBytes bodyText_;
};

} // namespace scriven
