#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace scriven {

class Element;

// What the selection's createRange hands out: a text range or a control range. Callers reach both through
// the same members, as the object model lets them; a member the kind does not have raises error 438.
class Range {
public:
    virtual ~Range() = default;
    virtual bool isControlRange() const = 0;
    virtual void select() = 0;
    virtual void scrollIntoView(bool alignToTop = true) = 0;

    // Text ranges.
    virtual std::shared_ptr<Element> parentElement();
    virtual void collapse(bool toStart = true);
    virtual bool isEqual(const Range& other) const;
    virtual std::shared_ptr<Range> duplicate() const;
    virtual std::string text() const;
    virtual void setText(std::string_view text);
    virtual std::string htmlText() const;
    virtual void pasteHTML(std::string_view html);
    virtual bool expand(std::string_view unit);
    virtual int move(std::string_view unit, int count = 1);
    virtual int moveStart(std::string_view unit, int count = 1);
    virtual int moveEnd(std::string_view unit, int count = 1);
    virtual void moveToElementText(Element& element);

    // Control ranges.
    virtual std::shared_ptr<Element> item(int index) const;
    virtual int length() const;
    virtual void add(std::shared_ptr<Element> element);
    virtual std::shared_ptr<Element> commonParentElement() const;
};

} // namespace scriven
