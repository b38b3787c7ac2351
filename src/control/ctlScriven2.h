#pragma once

#include <string>

#include "menus/mcMenuBar.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/host/UserControl.h"
#include "platform/host/Variant.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Containers.h"
#include "platform/ui/EditText.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "properties/ControlProperties.h"
#include "properties/EditorState.h"
#include "properties/PropertyOwner.h"
#include "toolbars/FontSelector.h"
#include "toolbars/ToolbarStrip.h"

namespace scriven {

// The editor control the page holds: the menu bar, the editing surface, the HTML source view, the view
// tabs and the busy indicator on a window of its own, driven by the container's lifecycle. Its flags,
// references, properties and debug log are shared by every editor on the thread.
class ctlScriven2 : public UserControl, public PropertyOwner {
public:
    explicit ctlScriven2(UiThread& ui);
    ~ctlScriven2() override;

    void UserControl_Initialize() override;
    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Paint() override;
    void UserControl_Resize() override;
    void UserControl_Hide() override;
    void UserControl_WriteProperties(PropertyBag& bag) override;

    // The body of the edited document in the control's HTML text format. No error handler: a surface
    // without a body raises to the caller.
    Variant getBodyHTML();
    // BodyHTML as getBodyHTML, BodyText as the surface gives the body's text; Empty for any other value
    // and after any error (which is logged).
    Variant getContent(lbContentMethod contentType) override;

    // PropertyOwner.
    void propertyChanged(std::string_view name) override;
    void enableInterface() override;
    void displayContent() override;
    std::string formatHTML(std::string html) override;

    // Lays out menus, toolbars, tabs and surface.
    void arrangeInterface();
    // Fill the name tables, and start the content and style-sheet requests.
    void setFontArrays();
    void loadContent();
    void loadStylesheet();

    void tmrProgressBar_Timer();

    ControlProperties& properties() { return properties_; }
    // The control's own window, which holds the child controls.
    Window& window() { return window_; }

    // Raised at the end of every start-up that does not end in its error handler.
    Event<> Loaded;

private:
    void startUp();
    void release();
    // The window takes the place and size the page gives the control.
    void followExtender();

    UiThread& ui_;
    EditorState& state_;
    ControlProperties properties_;
    // Set by the first start-up that got through the configuration check: later showings keep the menus,
    // the content and the style sheet they already have.
    bool startedUp_ = false;
    Window window_;

public:
    mcMenuBar mcMenuBar1;
    DHTMLSafe DHTMLSafe1;
    RichTextBox rtHTML;
    TabStrip TabStrip1;
    ProgressBar ProgressBar1;
    Timer tmrProgressBar;
    Timer tmrKeepAlive;

    // Commands
public:
    // The dispatcher: menu items, toolbar buttons and the style-sheet classes by their command ids.
    void mcMenuBar1_menuItemSelected(const std::string& mbiName);
    void ctlTlbrStandard1_ButtonClick(ToolbarButton& Button);
    void ctlTlbrObjects1_ButtonClick(ToolbarButton& Button);
    void ctlTlbrTextFormat1_ButtonClick(ToolbarButton& Button);
    void ctlFontSelector1_formatChanged(const std::string& format);
    void ctlFontSelector1_fontChanged(const std::string& font);
    void ctlFontSelector1_sizeChanged(const std::string& size);
    void goToHelp();
    void aboutScriven();

    // Formatting.
    void setLeft();
    void setRight();
    void setCenter();
    void bulletList();
    void numberList();
    void indent();
    void outdent();
    void setBold();
    void setItalic();
    void setUnderline();
    void removeFormatting();
    void setColor();
    void setFont(std::string_view id);
    void setFontSize(std::string_view id);
    void setBlockFormat(std::string_view formatName);
    void clearStyle();
    void visualAids();

    // Inserting, and editing tables.
    void insertHTML(std::string_view html);
    void addHorizontalrule();
    void addOtherCharacter();
    void addImage();
    void addTable();
    void addLink();
    void removeLink();
    void insertRow();
    void insertColumn();
    void deleteRow();
    void deleteColumn();
    void mergeCells();
    void splitCells();

    // Clipboard, history, find and spelling.
    void undo();
    void redo();
    void selectAll();
    void findText();
    void cut();
    void copy();
    void paste();
    void pasteUnformatted();
    void copyHTML();
    void pasteHTML();
    void spellCheck();

    // The style sheet's classes.
    void loadCssClasses(std::string cssText, mcMenuBar& menuBar);
    void applyClass(std::string_view className);
    void checkStyleInMenu();

    // The selection's surroundings, and the block-format and font marks they give.
    std::shared_ptr<Element> findParentTag(std::string_view tagName);
    bool checkForParentTag(std::string_view tagName);
    std::shared_ptr<Element> findParentElement();
    void checkFormatInMenu();
    void checkFontsInMenu();

    // Built with the server exchanges, the views and the local files.
    void saveToServer();
    void setView(std::string& view);
    void openLocal();
    void saveLocal();
    void saveLocalAs(const std::string& fileName);
    void openRecentFiles(std::int16_t index);

    ctlTlbrStandard ctlTlbrStandard1{window_};
    ctlTlbrObjects ctlTlbrObjects1{window_};
    ctlTlbrTextFormat ctlTlbrTextFormat1{window_};
    ctlFontSelector ctlFontSelector1{window_};
    CommonDialog CommonDialog1{ui_};
    // Carries the clipboard's text into the document as plain text.
    TextBox txtHolder{window_, "txtHolder"};

private:
    void connectCommands();
    // The two families of guarded surface commands.
    void runUnlessDisabled(std::string_view procedure, long cmdId);
    void runOnlyWhenEnabled(std::string_view procedure, long cmdId);
    // The element the style-sheet class and style commands act on, by the selection's type.
    std::shared_ptr<Element> selectedElement();
    std::shared_ptr<Element> parentTagSearch(std::string_view tagName);
};

} // namespace scriven
