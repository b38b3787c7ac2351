/*
 * Holds the image and button tables of the three strips and the constructors that hand each strip
 * its design. A button names its image by the image's position counted from 1, so the order of the
 * image tables is part of the data. A button's own position, also counted from 1 and with
 * separators included, is the index that callers pass to the strip. The designs only refer to the
 * tables, which live as long as the program.
 */
#include <array>

#include "toolbars/ToolbarStrip.h"

namespace scriven {

namespace {

// The key and image are left empty because build() does not read them for a separator.
constexpr ToolbarButtonDesign separator{{}, {}, 0, true};

// Moving an entry changes the picture of every button that names a later position: "cut" is sixth
// here, and the Cut button asks for image 6.
constexpr std::array<std::string_view, 10> standardImages{
    "open", "save", "print", "undo", "redo", "cut", "copy", "paste", "find", "checkspelling"};

// Separators take up an index, so Cut is button 9, not 6. The three flags on Print are separator,
// visible and enabled: it starts hidden and disabled.
constexpr std::array<ToolbarButtonDesign, 14> standardButtons{{
    {"openLocal", "Open Local...", 1},
    {"saveToServer", "Save To Server", 2},
    separator,
    {"print", "Print", 3, false, false, false},
    {"spellCheck", "Check Spelling", 10},
    separator,
    {"find", "Find", 9},
    separator,
    {"cut", "Cut", 6},
    {"copy", "Copy", 7},
    {"paste", "Paste", 8},
    separator,
    {"undo", "Undo", 4},
    {"redo", "Redo", 5},
}};

constexpr std::array<std::string_view, 4> objectsImages{"picture", "table", "horizontalrule", "link"};

// The four hidden buttons have no image. The comment and anchor buttons are already enabled, while
// the email and image map buttons would need enabling as well as showing.
constexpr std::array<ToolbarButtonDesign, 9> objectsButtons{{
    {"image", "Image", 1},
    {"table", "Table", 2},
    {"horizontalrule", "Horizontal Rule", 3},
    {"htmlComment", "HTML Comment", 0, false, false, true},
    separator,
    {"link", "Link", 4},
    {"emailLink", "Email Link", 0, false, false, false},
    {"namedAnchor", "Named Anchor", 0, false, false, true},
    {"ImageMap", "Image Map", 0, false, false, false},
}};

// Bold is button 1 and color is button 14, as the three separators count too.
constexpr std::array<ToolbarButtonDesign, 14> textFormatButtons{{
    {"bold", "Bold", 1},
    {"italic", "Italic", 2},
    {"underline", "Underline", 3},
    separator,
    {"left", "Left", 4},
    {"center", "Center", 5},
    {"right", "Right", 6},
    separator,
    {"bulletList", "Bullet List", 7},
    {"numberList", "Number List", 8},
    {"indent", "Indent", 9},
    {"outdent", "Outdent", 10},
    separator,
    {"color", "Set Color", 11},
}};

// The image count must not exceed the number of keys, since build() reads one key for each image.
const ToolbarStripDesign standardDesign{.toolbarName = "tlbrStandard",
                                        .imageListName = "imgLstStandard",
                                        .buttonHeight = 315,
                                        .imageWidth = 16,
                                        .imageHeight = 15,
                                        .imageCount = 10,
                                        .imageKeys = standardImages,
                                        .buttons = standardButtons,
                                        .writesOnlyChanges = false};
const ToolbarStripDesign objectsDesign{.toolbarName = "tlbrObjects",
                                       .imageListName = "imgLstObjects",
                                       .buttonHeight = 330,
                                       .imageWidth = 16,
                                       .imageHeight = 16,
                                       .imageCount = 4,
                                       .imageKeys = objectsImages,
                                       .buttons = objectsButtons,
                                       .writesOnlyChanges = false};
// With no keys the count alone sets how many images are added; 11 covers the highest image number
// used above.
const ToolbarStripDesign textFormatDesign{.toolbarName = "tlbrTextFormat",
                                          .imageListName = "imgLstText",
                                          .buttonHeight = 330,
                                          .imageWidth = 16,
                                          .imageHeight = 16,
                                          .imageCount = 11,
                                          .imageKeys = {},
                                          .buttons = textFormatButtons,
                                          .writesOnlyChanges = true};

} // namespace

ctlTlbrStandard::ctlTlbrStandard(UiThread& ui, std::string name)
    : ToolbarStrip(ui, std::move(name), standardDesign)
{
}
ctlTlbrStandard::ctlTlbrStandard(Control& container, std::string name)
    : ToolbarStrip(container, std::move(name), standardDesign)
{
}

ctlTlbrObjects::ctlTlbrObjects(UiThread& ui, std::string name)
    : ToolbarStrip(ui, std::move(name), objectsDesign)
{
}
ctlTlbrObjects::ctlTlbrObjects(Control& container, std::string name)
    : ToolbarStrip(container, std::move(name), objectsDesign)
{
}

ctlTlbrTextFormat::ctlTlbrTextFormat(UiThread& ui, std::string name)
    : ToolbarStrip(ui, std::move(name), textFormatDesign)
{
}
ctlTlbrTextFormat::ctlTlbrTextFormat(Control& container, std::string name)
    : ToolbarStrip(container, std::move(name), textFormatDesign)
{
}

} // namespace scriven
