#include "platform/host/PageReader.h"

#include <optional>
#include <unordered_set>

#include "platform/runtime/CharacterReferences.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct Attribute {
    std::string name; // lower case
    std::string value;
};

struct Tag {
    std::string name; // lower case
    bool end = false;
    std::vector<Attribute> attributes;

    std::optional<std::string> attribute(std::string_view wanted) const
    {
        for (const auto& a : attributes) {
            if (a.name == wanted)
                return a.value;
        }
        return std::nullopt;
    }
};

// A tokenizer that knows only what the container needs of a page: tags with their attributes; text,
// comments, declarations and the content of scripts and style sheets are stepped over.
class PageTokenizer {
public:
    explicit PageTokenizer(std::string_view page) : page_(page) {}

    std::optional<Tag> nextTag()
    {
        while (pos_ < page_.size()) {
            std::size_t open = page_.find('<', pos_);
            if (open == std::string_view::npos)
                break;
            pos_ = open + 1;
            if (page_.substr(open, 4) == "<!--") {
                skipPast("-->", open + 4);
                continue;
            }
            char next = pos_ < page_.size() ? page_[pos_] : '\0';
            if (next == '!' || next == '?') {
                skipPast(">", pos_);
                continue;
            }
            bool end = next == '/';
            std::size_t nameStart = end ? pos_ + 1 : pos_;
            if (nameStart >= page_.size() || !isLetter(page_[nameStart]))
                continue; // a "<" of the text
            pos_ = nameStart;
            Tag tag = readTag(end);
            if (!end && (tag.name == "script" || tag.name == "style"))
                skipRawText(tag.name);
            return tag;
        }
        pos_ = page_.size();
        return std::nullopt;
    }

private:
    void skipPast(std::string_view terminator, std::size_t from)
    {
        std::size_t at = page_.find(terminator, from);
        pos_ = at == std::string_view::npos ? page_.size() : at + terminator.size();
    }

    void skipSpaces()
    {
        while (pos_ < page_.size() && isSpace(page_[pos_]))
            ++pos_;
    }

    std::string readName()
    {
        std::size_t start = pos_;
        while (pos_ < page_.size() && !isSpace(page_[pos_]) && page_[pos_] != '/' && page_[pos_] != '>' &&
               (pos_ == start || page_[pos_] != '='))
            ++pos_;
        return lowerCase(page_.substr(start, pos_ - start));
    }

    std::string readValue()
    {
        if (pos_ >= page_.size())
            return {};
        char quote = page_[pos_];
        if (quote == '"' || quote == '\'') {
            std::size_t close = page_.find(quote, pos_ + 1);
            if (close == std::string_view::npos)
                close = page_.size();
            std::string_view raw = page_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close < page_.size() ? close + 1 : close;
            return decodeCharacterReferences(raw);
        }
        std::size_t start = pos_;
        while (pos_ < page_.size() && !isSpace(page_[pos_]) && page_[pos_] != '>')
            ++pos_;
        return decodeCharacterReferences(page_.substr(start, pos_ - start));
    }

    Tag readTag(bool end)
    {
        Tag tag;
        tag.end = end;
        tag.name = readName();
        std::unordered_set<std::string> names;
        while (pos_ < page_.size()) {
            skipSpaces();
            if (pos_ >= page_.size())
                break;
            if (page_[pos_] == '>') {
                ++pos_;
                break;
            }
            if (page_[pos_] == '/') {
                ++pos_;
                continue;
            }
            Attribute attribute{readName(), {}};
            skipSpaces();
            if (pos_ < page_.size() && page_[pos_] == '=') {
                ++pos_;
                skipSpaces();
                attribute.value = readValue();
            }
            // A repeated attribute keeps its first value.
            if (names.insert(attribute.name).second)
                tag.attributes.push_back(std::move(attribute));
        }
        return tag;
    }

    // Past the end tag of a script or style sheet, whatever the letter case of its name.
    void skipRawText(std::string_view name)
    {
        while (pos_ < page_.size()) {
            std::size_t close = page_.find("</", pos_);
            if (close == std::string_view::npos)
                break;
            pos_ = close + 2;
            std::string_view candidate = page_.substr(pos_, name.size());
            if (lowerCase(candidate) != name)
                continue;
            std::size_t after = pos_ + name.size();
            if (after < page_.size() && !isSpace(page_[after]) && page_[after] != '>' && page_[after] != '/')
                continue;
            skipPast(">", after);
            return;
        }
        pos_ = page_.size();
    }

    std::string_view page_;
    std::size_t pos_ = 0;
};

} // namespace

PropertyBag ObjectElement::propertyBag() const
{
    PropertyBag bag;
    for (const auto& param : params) {
        if (!bag.contains(param.name))
            bag.writeProperty(param.name, param.value);
    }
    return bag;
}

ObjectElement readObjectElement(std::string_view page)
{
    PageTokenizer tokenizer(page);
    std::optional<ObjectElement> object;
    int depth = 0;
    while (auto tag = tokenizer.nextTag()) {
        if (tag->name == "object") {
            if (tag->end) {
                if (object && --depth == 0)
                    break;
                continue;
            }
            if (!object) {
                object.emplace();
                object->width = tag->attribute("width").value_or("");
                object->height = tag->attribute("height").value_or("");
            }
            ++depth;
            continue;
        }
        if (tag->name != "param" || tag->end || depth != 1)
            continue;
        auto name = tag->attribute("name");
        if (!name || name->empty())
            continue;
        object->params.push_back({*name, tag->attribute("value").value_or("")});
    }
    if (!object)
        throw PageError("the page has no OBJECT element");
    return *object;
}

} // namespace scriven
