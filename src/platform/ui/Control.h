#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Geometry.h"

namespace scriven {

class Desktop;

struct Font {
    std::string name = "Sans";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// What every control has: a name, a place in its container, geometry in twips, visibility, the enabled flag
// and, for the kinds that have one, a window of its own. Nothing is drawn; a control keeps what a drawing
// would use. Writing Width or Height raises Resize at once, so a caller reads back what the handler made of
// it. The methods under "what a person does" act as a user would and refuse (UserDriverError) what a
// user could not do: acting on a hidden or disabled control, or on one behind a modal form.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    UiThread& thread() const { return *thread_; }
    const std::string& name() const { return name_; }
    // The element's index in a control array, -1 for a control outside one.
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    // The descendant with that name (ignoring case) and, unless -1, that index; nullptr when there is none.
    Control* find(std::string_view name, int index = -1) const;
    // The outermost container: the form or hosted control this one sits on.
    const Control& topLevel() const;

    // Twips, relative to the container (to the screen for a form or a control without a container).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int twips) { left_ = twips; }
    void setTop(int twips) { top_ = twips; }
    void setWidth(int twips);
    void setHeight(int twips);
    // Sets all four with one Resize (when the size changed).
    void move(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    virtual void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Visible with every container; a person sees it.
    bool shown() const;
    // Shown, and it and every container enabled; a person can use it.
    bool usable() const;

    // 0 for the kinds that have no window of their own (labels, lines, image boxes).
    Hwnd hWnd() const { return hWnd_; }
    // Where it is on the screen, in pixels.
    RECT screenRect() const;

    OleColor backColor() const { return backColor_; }
    void setBackColor(OleColor color) { backColor_ = color; }
    OleColor foreColor() const { return foreColor_; }
    void setForeColor(OleColor color) { foreColor_ = color; }
    Font& font() { return font_; }
    const Font& font() const { return font_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& toolTipText() const { return toolTipText_; }
    void setToolTipText(std::string text) { toolTipText_ = std::move(text); }

    bool takesFocus() const { return kind_.takesFocus; }
    bool hasFocus() const;
    // Moves the focus here; error 5 when the control cannot take it (hidden, disabled or of a kind that
    // never does).
    void setFocus();

    // What a person does. Each moves the focus here first when the control takes it.
    void mouseDown(int button = vbLeftButton, int x = 0, int y = 0);
    void mouseUp(int button = vbLeftButton, int x = 0, int y = 0);
    // Presses and releases the left button: MouseDown, MouseUp, then what a click does to the kind.
    void click();
    void doubleClick();

    Event<> Resize;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<> Click;
    Event<> DblClick;
    Event<int, int, int, int> MouseDown; // button, shift, x, y (twips, in the control)
    Event<int, int, int, int> MouseUp;

protected:
    struct Kind {
        bool ownWindow = true;
        bool takesFocus = false;
        // A control that holds others (a hosted control's surface): it loses the focus when the focus
        // moves from inside it to outside.
        bool focusGroup = false;
    };
    Control(Control& parent, std::string name, Kind kind);
    Control(UiThread& thread, std::string name, Kind kind);

    // What a click does beyond MouseDown and MouseUp; raises Click unless the kind does more.
    virtual void clicked() { Click(); }
    // Refuses, with a message naming the control and `action`, what a person could not do to it now.
    void requireUsable(std::string_view action) const;
    // A person acts on the control: the checks of requireUsable, then the focus moves here.
    void actByUser(std::string_view action);
    // The size a self-sizing kind (an AutoSize label) gives itself, with its Resize.
    void resizeTo(int width, int height);
    // Lets go of every control inside, which leaves them without a container (a form being unloaded);
    // the focus, when one of them has it, goes nowhere.
    void releaseChildren();

private:
    friend class Desktop;
    void attach();
    int screenLeftTwips() const;
    int screenTopTwips() const;

    UiThread* thread_;
    std::shared_ptr<Desktop> desktop_;
    std::string name_;
    int index_ = -1;
    Kind kind_;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    Hwnd hWnd_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    OleColor backColor_ = vbButtonFace;
    OleColor foreColor_ = vbWindowText;
    Font font_;
    std::string tag_;
    std::string toolTipText_;
};

} // namespace scriven
