#pragma once

#include <cstddef>
#include <cstdint>

namespace scriven {

// The switch type of the public properties. Setters store whatever 32-bit value they are given (a script's
// true arrives as -1), so a slot may hold values beyond these two.
enum class lbYesNo : std::int32_t { no = 0, yes = 1 };

// Which form of the document is saved or returned.
enum class lbContentMethod : std::int32_t { BodyHTML = 0, BodyText = 1 };

// How a property is held: text, a 16-bit time-out held as its decimal text, or a 32-bit number (the content
// method and the switches).
enum class PropertyKind { Text, TimeOut, Number };

// What a setter does besides storing and notifying the container.
enum class SetterKind {
    Plain = 1,
    Refreshing = 2, // sets up and lays out menus and toolbars again
    Content = 3,    // logs the text and puts it into the editing surface
    TimeOut = 4,    // stores the decimal text of a 16-bit integer
};

// The control's public properties in the order of its dispatch interface: name, kind, setter kind.
#define SCRIVEN_PUBLIC_PROPERTIES(X)                                                                        \
    X(domain, Text, Plain)                                                                                  \
    X(SaveContentMethod, Number, Plain)                                                                     \
    X(ContentID, Text, Plain)                                                                               \
    X(documentRoot, Text, Plain)                                                                            \
    X(port, Text, Plain)                                                                                    \
    X(content, Text, Content)                                                                               \
    X(HttpTimeout, TimeOut, TimeOut)                                                                        \
    X(KeepAliveTimeout, TimeOut, TimeOut)                                                                   \
    X(HelpContentsURL, Text, Plain)                                                                         \
    X(DebugMode, Number, Plain)                                                                             \
    X(DisableMenuBar, Number, Refreshing)                                                                   \
    X(DisableFileMenu, Number, Refreshing)                                                                  \
    X(DisableEditMenu, Number, Refreshing)                                                                  \
    X(DisableViewMenu, Number, Refreshing)                                                                  \
    X(DisableInsertMenu, Number, Refreshing)                                                                \
    X(DisableStyleMenu, Number, Refreshing)                                                                 \
    X(DisableFormatMenu, Number, Refreshing)                                                                \
    X(DisableHelpMenu, Number, Refreshing)                                                                  \
    X(DisableOpenLocal, Number, Refreshing)                                                                 \
    X(DisableSaveToServer, Number, Refreshing)                                                              \
    X(DisableSaveLocal, Number, Refreshing)                                                                 \
    X(DisableRecentFiles, Number, Refreshing)                                                               \
    X(HideUndo, Number, Refreshing)                                                                         \
    X(HideRedo, Number, Refreshing)                                                                         \
    X(hideCut, Number, Refreshing)                                                                          \
    X(HideCopy, Number, Refreshing)                                                                         \
    X(HidePaste, Number, Refreshing)                                                                        \
    X(DisablePasteUnformatted, Number, Refreshing)                                                          \
    X(HideSelectAll, Number, Refreshing)                                                                    \
    X(HideFind, Number, Refreshing)                                                                         \
    X(DisableCopyHtml, Number, Refreshing)                                                                  \
    X(DisablePasteHTML, Number, Refreshing)                                                                 \
    X(DisableSpellCheck, Number, Refreshing)                                                                \
    X(DisableVisualAids, Number, Refreshing)                                                                \
    X(DisableImages, Number, Refreshing)                                                                    \
    X(DisableTables, Number, Refreshing)                                                                    \
    X(DisableHorizontalRule, Number, Refreshing)                                                            \
    X(DisableSpecialCharacters, Number, Refreshing)                                                         \
    X(MaxUploadSize, Text, Plain)                                                                           \
    X(DisableEditImageWidthHeight, Number, Plain)                                                           \
    X(DisableRemoveFormat, Number, Refreshing)                                                              \
    X(DisableCssStyles, Number, Refreshing)                                                                 \
    X(DisableBlockformat, Number, Refreshing)                                                               \
    X(HideBold, Number, Refreshing)                                                                         \
    X(HideItalic, Number, Refreshing)                                                                       \
    X(HideUnderline, Number, Refreshing)                                                                    \
    X(HideIndent, Number, Refreshing)                                                                       \
    X(HideOutdent, Number, Refreshing)                                                                      \
    X(DisableAlignLeft, Number, Refreshing)                                                                 \
    X(DisableAlignCenter, Number, Refreshing)                                                               \
    X(DisableAlignRight, Number, Refreshing)                                                                \
    X(DisableBulletList, Number, Refreshing)                                                                \
    X(DisableNumberList, Number, Refreshing)                                                                \
    X(DisableFont, Number, Refreshing)                                                                      \
    X(DisableFontSize, Number, Refreshing)                                                                  \
    X(DisableColor, Number, Refreshing)                                                                     \
    X(DisableContents, Number, Refreshing)                                                                  \
    X(DisableAbout, Number, Refreshing)                                                                     \
    X(DisableStandardToolbar, Number, Refreshing)                                                           \
    X(DisableObjectsToolbar, Number, Refreshing)                                                            \
    X(DisableFontToolbar, Number, Refreshing)                                                               \
    X(DisableFormattingToolbar, Number, Refreshing)                                                         \
    X(DisableHtmlView, Number, Refreshing)                                                                  \
    X(PathToSaveToServer, Text, Plain)                                                                      \
    X(pathToContent, Text, Plain)                                                                           \
    X(PathToStyleSheet, Text, Plain)                                                                        \
    X(PathToImageUpload, Text, Plain)                                                                       \
    X(PathToImageDelete, Text, Plain)                                                                       \
    X(PathToImageList, Text, Plain)                                                                         \
    X(PathToLinkList, Text, Plain)                                                                          \
    X(PathToEmailLinkList, Text, Plain)                                                                     \
    X(PathToKeepAlive, Text, Plain)                                                                         \
    X(DisableUploadImage, Number, Plain)                                                                    \
    X(DisableDeleteImage, Number, Plain)                                                                    \
    X(DisableLinks, Number, Refreshing)                                                                     \
    X(DisableEmailLinks, Number, Plain)                                                                     \
    X(DisableCustomLinks, Number, Plain)                                                                    \
    X(DisableCustomEmailLinks, Number, Plain)                                                               \
    X(ForceLinkNameAsLinkText, Number, Plain)                                                               \
    X(CookieName1, Text, Plain) X(CookieValue1, Text, Plain)                                                \
    X(CookieName2, Text, Plain) X(CookieValue2, Text, Plain)                                                \
    X(CookieName3, Text, Plain) X(CookieValue3, Text, Plain)                                                \
    X(CookieName4, Text, Plain) X(CookieValue4, Text, Plain)                                                \
    X(CookieName5, Text, Plain) X(CookieValue5, Text, Plain)                                                \
    X(CookieName6, Text, Plain) X(CookieValue6, Text, Plain)                                                \
    X(CookieName7, Text, Plain) X(CookieValue7, Text, Plain)                                                \
    X(CookieName8, Text, Plain) X(CookieValue8, Text, Plain)                                                \
    X(CookieName9, Text, Plain) X(CookieValue9, Text, Plain)                                                \
    X(CookieName10, Text, Plain) X(CookieValue10, Text, Plain)                                              \
    X(UrlName1, Text, Plain) X(UrlValue1, Text, Plain)                                                      \
    X(UrlName2, Text, Plain) X(UrlValue2, Text, Plain)                                                      \
    X(UrlName3, Text, Plain) X(UrlValue3, Text, Plain)                                                      \
    X(UrlName4, Text, Plain) X(UrlValue4, Text, Plain)                                                      \
    X(UrlName5, Text, Plain) X(UrlValue5, Text, Plain)                                                      \
    X(UrlName6, Text, Plain) X(UrlValue6, Text, Plain)                                                      \
    X(UrlName7, Text, Plain) X(UrlValue7, Text, Plain)                                                      \
    X(UrlName8, Text, Plain) X(UrlValue8, Text, Plain)                                                      \
    X(UrlName9, Text, Plain) X(UrlValue9, Text, Plain)                                                      \
    X(UrlName10, Text, Plain) X(UrlValue10, Text, Plain)

enum class Property : int {
#define SCRIVEN_PROPERTY_ENUMERATOR(name, kind, setter) name,
    SCRIVEN_PUBLIC_PROPERTIES(SCRIVEN_PROPERTY_ENUMERATOR)
#undef SCRIVEN_PROPERTY_ENUMERATOR
};

inline constexpr std::size_t propertyCount = static_cast<std::size_t>(Property::UrlValue10) + 1;

inline constexpr std::size_t indexOf(Property p) { return static_cast<std::size_t>(p); }

// The request variables of pair n (1 to 10): name and value alternate in the interface.
inline constexpr Property cookieName(int n) { return Property(int(Property::CookieName1) + 2 * (n - 1)); }
inline constexpr Property cookieValue(int n) { return Property(int(Property::CookieValue1) + 2 * (n - 1)); }
inline constexpr Property urlName(int n) { return Property(int(Property::UrlName1) + 2 * (n - 1)); }
inline constexpr Property urlValue(int n) { return Property(int(Property::UrlValue1) + 2 * (n - 1)); }
inline constexpr int requestVariablePairs = 10;

} // namespace scriven
