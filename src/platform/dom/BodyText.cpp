#include "platform/dom/BodyText.h"

#include <algorithm>

#include "platform/dom/Element.h"
#include "platform/dom/TagSets.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

} // namespace

class BodyTextBuilder {
public:
    BodyTextBuilder(const Node& root, const BodyText::Probe& probe, BodyText::Found* found, std::size_t from = 0,
                    std::size_t to = static_cast<std::size_t>(-1))
        : probe_(probe), found_(found), from_(from), to_(std::min(to, root.childCount()))
    {
        out_.root_ = &root;
    }

    BodyText run()
    {
        struct Frame {
            const Node* node;
            std::size_t next;
        };
        std::vector<Frame> stack{{out_.root_, from_}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (probe_.container == frame.node && probe_.offset == frame.next)
                notePoint();
            if (frame.next >= (frame.node == out_.root_ ? to_ : frame.node->childCount())) {
                if (frame.node != out_.root_)
                    leave(static_cast<const Element&>(*frame.node));
                stack.pop_back();
                continue;
            }
            Node* child = frame.node->child(frame.next++);
            if (child->isText()) {
                addText(*child);
                continue;
            }
            if (!child->isElement())
                continue;
            const auto& element = static_cast<const Element&>(*child);
            if (isHiddenTextTag(element.tagName())) {
                skipHidden(element);
                continue;
            }
            if (&element == probe_.element)
                elementStartPending_ = true;
            if (element.is("BR")) {
                beginOutput();
                append(U"\r\n", BodyText::Piece::LineBreak, child, 0, 0);
                lineStart_ = true;
                lastSpace_ = false;
                if (&element == probe_.element)
                    leave(element);
                continue;
            }
            if (isBlockTag(element.tagName()))
                requestBreak();
            if (isPreformattedTag(element.tagName()))
                ++preDepth_;
            stack.push_back({child, 0});
        }
        if (pointPending_ && found_)
            found_->point = out_.chars_.size();
        return std::move(out_);
    }

private:
    void leave(const Element& element)
    {
        if (&element == probe_.element && found_) {
            if (elementStartPending_)
                found_->elementStart = out_.chars_.size();
            elementStartPending_ = false;
            found_->elementEnd = out_.chars_.size();
        }
        if (element.is("BR"))
            return;
        if (isBlockTag(element.tagName()))
            requestBreak();
        if (isPreformattedTag(element.tagName()))
            --preDepth_;
    }

    void skipHidden(const Element& element)
    {
        if (!found_)
            return;
        if (&element == probe_.element) {
            found_->elementStart = out_.chars_.size();
            found_->elementEnd = out_.chars_.size();
        }
        if (probe_.container && element.contains(*probe_.container))
            notePoint();
    }

    void requestBreak()
    {
        if (!out_.chars_.empty())
            pendingBreak_ = true;
    }

    void notePoint()
    {
        if (!found_ || found_->point)
            return;
        if (pendingBreak_) {
            pointPending_ = true;
            return;
        }
        found_->point = out_.chars_.size();
    }

    // Before anything visible: the pending line break of a block boundary, then what waited for it.
    void beginOutput()
    {
        if (pendingBreak_) {
            pendingBreak_ = false;
            append(U"\r\n", BodyText::Piece::BlockBreak, nullptr, 0, 0);
            lineStart_ = true;
            lastSpace_ = false;
        }
        if (!found_)
            return;
        if (elementStartPending_) {
            found_->elementStart = out_.chars_.size();
            elementStartPending_ = false;
        }
        if (pointPending_) {
            found_->point = out_.chars_.size();
            pointPending_ = false;
        }
    }

    void append(std::u32string_view chars, BodyText::Piece piece, Node* node, std::size_t byteStart,
                std::size_t byteEnd)
    {
        auto& segments = out_.segments_;
        // A run of one text node's characters is one segment, up to a length: a point inside a segment is
        // found by stepping through its characters from its start.
        constexpr std::size_t kLongestSegment = 256;
        if (piece == BodyText::Piece::Text && !segments.empty()) {
            auto& last = segments.back();
            if (last.piece == piece && last.node == node && last.byteEnd == byteStart &&
                last.length < kLongestSegment) {
                last.length += chars.size();
                last.byteEnd = byteEnd;
                out_.chars_.append(chars);
                return;
            }
        }
        segments.push_back({out_.chars_.size(), chars.size(), piece, node, byteStart, byteEnd});
        out_.chars_.append(chars);
    }

    void addText(Node& node)
    {
        const std::string& data = node.data();
        const bool probed = probe_.container == &node;
        std::size_t i = 0;
        while (i < data.size()) {
            if (probed && probe_.offset == i)
                notePoint();
            if (preDepth_ > 0) {
                addPreformatted(node, i);
                continue;
            }
            if (!isWhiteSpace(data[i])) {
                std::size_t next = i;
                char32_t c = nextChar(data, next);
                beginOutput();
                append(std::u32string_view(&c, 1), BodyText::Piece::Text, &node, i, next);
                lineStart_ = false;
                lastSpace_ = false;
                i = next;
                continue;
            }
            std::size_t end = i;
            while (end < data.size() && isWhiteSpace(data[end]))
                ++end;
            if (!lineStart_ && !lastSpace_ && !pendingBreak_) {
                beginOutput();
                append(U" ", end - i == 1 ? BodyText::Piece::Text : BodyText::Piece::Collapsed, &node, i, end);
                lastSpace_ = true;
            }
            if (probed && probe_.offset > i && probe_.offset < end)
                notePoint();
            i = end;
        }
        if (probed && probe_.offset >= data.size())
            notePoint();
    }

    // Inside PRE every character counts and a line end is CR LF.
    void addPreformatted(Node& node, std::size_t& i)
    {
        const std::string& data = node.data();
        beginOutput();
        if (data[i] == '\r' || data[i] == '\n') {
            std::size_t end = i + 1;
            if (data[i] == '\r' && end < data.size() && data[end] == '\n')
                ++end;
            append(U"\r\n", BodyText::Piece::LineBreak, &node, i, end);
            lineStart_ = true;
            i = end;
            return;
        }
        std::size_t next = i;
        char32_t c = nextChar(data, next);
        append(std::u32string_view(&c, 1), BodyText::Piece::Text, &node, i, next);
        lineStart_ = false;
        lastSpace_ = false;
        i = next;
    }

    BodyText out_;
    BodyText::Probe probe_;
    BodyText::Found* found_;
    bool pendingBreak_ = false;
    bool lineStart_ = true;
    bool lastSpace_ = false;
    bool elementStartPending_ = false;
    bool pointPending_ = false;
    int preDepth_ = 0;
    std::size_t from_;
    std::size_t to_;
};

BodyText BodyText::build(const Node& root)
{
    return BodyTextBuilder(root, Probe(), nullptr).run();
}

BodyText BodyText::build(const Node& root, std::size_t from, std::size_t to, const Probe& probe, Found* found)
{
    return BodyTextBuilder(root, probe, found, from, to).run();
}

BodyText BodyText::build(const Node& root, const Probe& probe, Found* found)
{
    return BodyTextBuilder(root, probe, found).run();
}

std::string BodyText::text(std::size_t start, std::size_t end) const
{
    end = std::min(end, chars_.size());
    std::string text;
    for (std::size_t i = start; i < end; ++i)
        appendChar(text, chars_[i]);
    return text;
}

DomPoint BodyText::startOf(std::size_t index) const
{
    const Segment& segment = segments_[index];
    switch (segment.piece) {
    case Piece::BlockBreak:
        return endOf(index - 1);
    case Piece::LineBreak:
        if (segment.node->isElement())
            return {segment.node->parentNode()->shared_from_this(), segment.node->indexInParent()};
        [[fallthrough]];
    default:
        return {segment.node->shared_from_this(), segment.byteStart};
    }
}

DomPoint BodyText::endOf(std::size_t index) const
{
    const Segment& segment = segments_[index];
    switch (segment.piece) {
    case Piece::BlockBreak:
        return startOf(index + 1);
    case Piece::LineBreak:
        if (segment.node->isElement())
            return {segment.node->parentNode()->shared_from_this(), segment.node->indexInParent() + 1};
        [[fallthrough]];
    default:
        return {segment.node->shared_from_this(), segment.byteEnd};
    }
}

DomPoint BodyText::inside(const Segment& segment, std::size_t position) const
{
    const std::string& data = segment.node->data();
    std::size_t byte = segment.byteStart;
    for (std::size_t n = position - segment.start; n > 0 && byte < segment.byteEnd; --n)
        nextChar(data, byte);
    return {segment.node->shared_from_this(), byte};
}

DomPoint BodyText::pointAt(std::size_t position, Affinity affinity) const
{
    Node* root = const_cast<Node*>(root_);
    if (segments_.empty())
        return {root->shared_from_this(), root->childCount()};
    position = std::min(position, chars_.size());
    auto byStart = [](std::size_t p, const Segment& s) { return p < s.start; };
    // The first segment that starts after the position, and the one before it (which holds it, or ends there).
    auto after = std::upper_bound(segments_.begin(), segments_.end(), position, byStart);
    if (affinity == Affinity::Backward) {
        auto it = std::upper_bound(segments_.begin(), segments_.end(), position == 0 ? 0 : position - 1, byStart);
        if (position == 0 || it == segments_.begin())
            return startOf(0);
        std::size_t index = static_cast<std::size_t>(it - segments_.begin()) - 1;
        const Segment& segment = segments_[index];
        if (position >= segment.start + segment.length)
            return endOf(index);
        if (segment.piece == Piece::Text || segment.piece == Piece::Collapsed)
            return inside(segment, position);
        return startOf(index);
    }
    std::size_t index = static_cast<std::size_t>(after - segments_.begin());
    if (index > 0) {
        const Segment& holder = segments_[index - 1];
        if (position < holder.start + holder.length) {
            if (position > holder.start && (holder.piece == Piece::Text || holder.piece == Piece::Collapsed))
                return inside(holder, position);
            // Before the CR of a block boundary is the end of the line; past it, the start of the next.
            if (holder.piece == Piece::BlockBreak)
                return position == holder.start ? startOf(index - 1) : endOf(index - 1);
            return startOf(index - 1);
        }
    }
    if (index >= segments_.size())
        return endOf(segments_.size() - 1);
    return startOf(index);
}

} // namespace scriven
