#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/mcMenuBar.h"
#include "net/ctlHttpRequest.h"
#include "panels/CellPanel.h"
#include "panels/ImagePanel.h"
#include "panels/RulePanel.h"
#include "panels/TablePanel.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/host/UserControl.h"
#include "platform/host/Variant.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Buttons.h"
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
    // formatHTML of the node's content markup, which is made and formatted a piece at a time instead of
    // being held whole beside its formatting.
    static std::string formattedContentOf(const Node& node);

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
    std::shared_ptr<Element> parentTagSearch(std::string_view tagName);

    // Server exchanges and views
public:
    void saveToServer();
    void tmrKeepAlive_Timer();

    void ctlHttpKeepAlive_started();
    void ctlHttpKeepAlive_complete(std::string body);
    void ctlHttpKeepAlive_error(std::int16_t Number, std::string Description);
    void ctlHttpKeepAlive_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpKeepAlive_timeout();
    void ctlHttpContent_started();
    void ctlHttpContent_complete(std::string body);
    void ctlHttpContent_error(std::int16_t Number, std::string Description);
    void ctlHttpContent_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpContent_timeout();
    void ctlHttpCSS_started();
    void ctlHttpCSS_complete(std::string body);
    void ctlHttpCSS_error(std::int16_t Number, std::string Description);
    void ctlHttpCSS_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpCSS_timeout();
    void ctlHttpSaveToServer_started();
    void ctlHttpSaveToServer_complete(std::string body);
    void ctlHttpSaveToServer_error(std::int16_t Number, std::string Description);
    void ctlHttpSaveToServer_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpSaveToServer_timeout();

    // "wysiwyg" or "html" switches to that view when it is not the active one; anything else does nothing.
    void setView(std::string& view);
    // Returns when the surface is no longer busy, processing the thread's messages meanwhile.
    void waitForEditor();
    void rtHTML_Change();
    void TabStrip1_Click();

    ctlHttpRequest ctlHttpKeepAlive{ui_.loop()};
    ctlHttpRequest ctlHttpContent{ui_.loop()};
    ctlHttpRequest ctlHttpCSS{ui_.loop()};
    ctlHttpRequest ctlHttpSaveToServer{ui_.loop()};

private:
    void connectServerExchanges();
    void connectViews();
    // Sends to `documentRoot` followed by the path property, on `domain` and `port`, with `HttpTimeout`.
    void sendRequest(ctlHttpRequest& request, std::int32_t method, Property path);
    void reportHttpEvent(const std::string& title, const std::string& message, const std::string& detail,
                         Property path);
    void reportError(std::int16_t number, const std::string& description, Property path);
    void reportTimeout(Property path);
    void hideCssClasses();
    // What the HTML view disables: every menu item, the toolbar buttons and the font selector's lists.
    void enableEditing(bool isEnabled);

    // While set, the HTML view's changes are not copied into the document.
    bool suppressSourceSync = false;

    // Status, layout, surface events and local files
public:
    // The chrome follows the caret after each display change.
    void updateStatus();
    void checkUnderCursor();
    void checkAndSetStatus(long cmdId, std::string_view menuName, std::string_view itemName, ToolbarStrip* toolbar,
                           std::int16_t buttonIndex);
    void checkSizeInMenu();

    // A part that the layout flows into rows.
    class FlowPart;
    void placeObject(FlowPart& obj, FlowPart*& previous);
    void setToRemainingWidth(FlowPart* obj);

    void DHTMLSafe1_DocumentComplete();
    void DHTMLSafe1_DisplayChanged();
    void DHTMLSafe1_onclick();
    void DHTMLSafe1_ondblclick();
    void DHTMLSafe1_ShowContextMenu(long xPos, long yPos);
    void DHTMLSafe1_ContextMenuAction(long itemIndex);
    void createContextMenuWithLink();
    void createContextMenuWithOutLink();

    // The property panels, shown one at a time under a caption bar below the surface.
    void showFrame(PanelControl& frame, const std::string& caption);
    void hideAllFrames();
    void hideFrame(PanelControl& frame);
    void btnCloseFrames_Click();

    void openLocal();
    void saveLocal();
    void saveLocalAs(const std::string& fileName);
    void openRecentFiles(std::int16_t n);
    void readAndOpenLocalFile(const std::string& path);
    void saveToLocalFile(const std::string& path);

    // The container site through which the layout places a hosted part.
    ControlSite& partSite(const UserControl& part) const;

    ctlImageProperties ctlImageProperties1{window_};
    ctlHrProperties ctlHrProperties1{window_};
    ctlCellProperties ctlCellProperties1{window_};
    ctlTableProperties ctlTableProperties1{window_};
    TextBox txtFrameLabel{window_, "txtFrameLabel"};
    CommandButton btnCloseFrames{window_, "btnCloseFrames"};

private:
    void connectSurfaceEvents();
    // Gives the bars and panels their sites in the control's own, once the control has one.
    void hostParts();
    // The panels, their caption bar and its close button as designed, hidden.
    void designPanelFrames();
    // The height the layout gives the surface, down to the tab strip's client area or the progress bar.
    int surfaceWholeHeight() const;
    void setContextMenu(bool withLinks);
    void propertiesAction();
    // The element the caret or selection is in: the selected control, else the smallest element holding
    // the text selection (the caret's innermost element). What the context menu, the panels, the status
    // tracking and the style commands are about.
    std::shared_ptr<Element> selectionElement();
    // The document as a save writes it in `SaveContentMethod`'s form: in markup, what the code page cannot
    // hold goes as a character reference, which HTML reads back as the same character (plain text has no
    // such form, and gets the code page's "?" when written). Empty when getContent gives nothing.
    Variant savedContent();

    std::vector<std::unique_ptr<ControlSite>> partSites_;
};

} // namespace scriven
