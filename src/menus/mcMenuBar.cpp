/*
 * Holds the menu bar's model and the calls that change it. Titles live in menuButtons, each with
 * its own item list, and titleButtons_ runs parallel to it, so one index serves both. Calls by
 * name first turn the names into positions, then reach the records through title() and item(),
 * which throw on a bad index. Showing or hiding an item also tidies separators and carries the
 * result up through its submenu entries to the title button. Items added while openMenuHandle_ is
 * set go to itemQueue, and the queue timer adds them later.
 */
#include "menus/mcMenuBar.h"

#include <algorithm>

#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Screen.h"

namespace scriven {

namespace {

// Window positions and sizes here are in twips, so pixel distances are multiplied by these.
constexpr int px = Screen::twipsPerPixelX();
constexpr int py = Screen::twipsPerPixelY();
constexpr int outOfStackSpace = 28;

[[noreturn]] void indexError() { throw RuntimeError(err::SubscriptOutOfRange); }

} // namespace

mcMenuBar::mcMenuBar(Control& container)
    : surface_(container, "mcMenuBar1"), queueTimer(container.thread().loop(), 10, false), hlTop(surface_, "hlTop"),
      hlLeft(surface_, "hlLeft"), shRight(surface_, "shRight"), shBottom(surface_, "shBottom")
{
    hlTop.setBorderColor(vb3DHighlight);
    hlLeft.setBorderColor(vb3DHighlight);
    shRight.setBorderColor(vbButtonShadow);
    shBottom.setBorderColor(vbButtonShadow);
    // The designed title button waits, hidden, for the first title.
    titleButtons_.push_back(std::make_unique<mcMenuButton>(surface_, 0, true));
    titleButtons_[0]->surface().setVisible(false);
    connectTitleButton(*titleButtons_[0]);
    surface_.Resize.connect([this] { UserControl_Resize(); });
    queueTimer.Tick.connect([this] { queueTimer_Timer(); });
    // Places the border lines once by hand, so that they fit even if no resize event ever comes.
    UserControl_Resize();
}

mcMenuBar::~mcMenuBar() = default;

menuButtonRec& mcMenuBar::title(std::int16_t mbIndex)
{
    // The vector's own indexing does not check, so this test guards the access. Lookups by name
    // rely on it too.
    if (mbIndex < 0 || mbIndex >= buttonCount)
        indexError();
    return menuButtons[mbIndex];
}

const menuButtonRec& mcMenuBar::title(std::int16_t mbIndex) const
{
    // The other overload only checks the index and returns a reference, so casting const away here
    // changes nothing.
    return const_cast<mcMenuBar*>(this)->title(mbIndex);
}

const menuButtonRec& mcMenuBar::menuButton(std::int16_t mbIndex) const { return title(mbIndex); }

// Takes a 0-based position, not the 1-based id in mbiIndex. The -1 that getMBitemIDbyName returns
// for an unknown name is turned into an error here.
menuItemRec& mcMenuBar::item(menuButtonRec& owner, std::int16_t position)
{
    if (position < 0 || position >= owner.mbItemCount)
        indexError();
    return owner.menuItems[position];
}

std::int16_t mcMenuBar::getMBbuttonIDbyName(std::string_view mbName) const
{
    // The list does not exist before the first title.
    if (menuButtons.empty())
        indexError();
    for (const auto& record : menuButtons) {
        if (equalsIgnoringCase(record.mbName, mbName))
            return record.mbIndex;
    }
    // An unmatched name gives 0, which is also the index of the first title, so callers that go by
    // name then act on that title.
    return 0;
}

std::int16_t mcMenuBar::getMBitemIDbyName(std::int16_t mbIndex, std::string_view mbiName) const
{
    const menuButtonRec& owner = title(mbIndex);
    if (owner.menuItems.empty())
        indexError();
    for (const auto& record : owner.menuItems) {
        // Ids start at 1 and positions at 0: the third item has id 3 and is returned as 2.
        if (equalsIgnoringCase(record.mbiName, mbiName))
            return static_cast<std::int16_t>(record.mbiIndex - 1);
    }
    return -1;
}

std::int16_t mcMenuBar::AddMenuButton(std::string mbText, std::string mbName)
{
    // The new count is checked before anything is added, so a failure here leaves the bar as it
    // was.
    const std::int16_t next = checkedInt16(std::int64_t{buttonCount} + 1);
    // The first title takes over the button made in the constructor. Later ones create their own,
    // which keeps titleButtons_[n] paired with menuButtons[n].
    if (buttonCount > 0) {
        titleButtons_.push_back(std::make_unique<mcMenuButton>(surface_, buttonCount, false));
        connectTitleButton(*titleButtons_.back());
    }
    mcMenuButton& button = *titleButtons_[buttonCount];
    // Must come before the placing of later titles: setting the caption sets the button's width,
    // and the next title's left edge is worked out from that.
    button.setCaption(mbText);
    Window& window = button.surface();
    window.setHeight(surface_.height() - 4 * py);
    if (buttonCount == 0) {
        window.setLeft(2 * px);
    } else {
        const Window& previous = titleButtons_[buttonCount - 1]->surface();
        window.setLeft(previous.left() + previous.width());
    }
    window.setTop(2 * py);
    window.setVisible(true);
    menuButtons.push_back(menuButtonRec{buttonCount, std::move(mbName), std::move(mbText), {}, 0, true});
    const std::int16_t index = buttonCount;
    buttonCount = next;
    return index;
}

void mcMenuBar::EditMenuItem(std::int16_t mbIndex, std::int16_t mbiIndex, std::string mbiName, std::int16_t mbiParent,
                             std::string mbiText, std::string mbiShortCut, bool mbiShowItem, bool mbiChecked,
                             bool mbiGrayed, bool mbiSeparator)
{
    menuItemRec& record = item(title(mbIndex), mbiIndex);
    // The old id is carried over because the popup uses it as command id and submenu items name
    // their parent by it. Everything else in the record is replaced.
    record = menuItemRec{record.mbiIndex, std::move(mbiName), mbiParent, mbiShowItem, std::move(mbiText),
                         std::move(mbiShortCut), mbiChecked, mbiGrayed, mbiSeparator};
}

void mcMenuBar::grayMenuItem(std::int16_t mbIndex, std::int16_t mbiIndex, bool mbiGrayed)
{
    item(title(mbIndex), mbiIndex).mbiGrayed = mbiGrayed;
}

std::int16_t mcMenuBar::AddMenuItem(std::int16_t mbIndex, std::string mbiName, std::int16_t mbiParent,
                                    std::string mbiText, std::string mbiShortCut, bool mbiShowItem, bool mbiChecked,
                                    bool mbiGrayed, bool mbiSeparator)
{
    queuedMenuItemRec record{mbIndex,     std::move(mbiName), mbiParent,  std::move(mbiText), std::move(mbiShortCut),
                             mbiShowItem, mbiChecked,         mbiGrayed, mbiSeparator};
    // The handle stays set until trackPopup has raised menuItemSelected and destroyed the menus,
    // so items added by a handler of that event are queued as well.
    if (openMenuHandle_ == 0)
        return addItem(record);
    // A popup is being tracked: the item waits for the queue timer, so that the model the open popup was
    // built from does not change under it.
    checkedInt16(static_cast<std::int64_t>(itemQueue.size()) + 1);
    itemQueue.push_back(std::move(record));
    queueTimer.setEnabled(true);
    // A queued item has no position yet. This 0 equals the position of a title's first item, and a
    // bad mbIndex only shows when the timer calls addItem.
    return 0;
}

std::int16_t mcMenuBar::addItem(const queuedMenuItemRec& record)
{
    menuButtonRec& owner = title(record.mbIndex);
    const std::int16_t n = owner.mbItemCount;
    const std::int16_t id = checkedInt16(std::int64_t{n} + 1);
    owner.menuItems.push_back(menuItemRec{id, record.mbiName, record.mbiParent, record.mbiShowItem, record.mbiText,
                                          record.mbiShortCut, record.mbiChecked, record.mbiGrayed,
                                          record.mbiSeparator});
    owner.mbItemCount = id;
    // Returns the position, one less than the id. To put items under an entry returned as 0, pass
    // 1 as their mbiParent.
    return n;
}

// Adds up the title buttons in twips, hidden ones included. Before the first title, that is the
// width of the waiting button.
Variant mcMenuBar::fullWidth() const
{
    std::int16_t sum = 0;
    for (const auto& button : titleButtons_)
        sum = checkedInt16(std::int64_t{sum} + button->surface().width());
    return Variant(sum);
}

void mcMenuBar::removeSeparators()
{
    for (std::int16_t t = 0; t < buttonCount; ++t)
        hideRedundantSeparators(t);
}

std::int16_t mcMenuBar::menuItemCount(const Variant& mbButtonID) const
{
    const std::int32_t index = mbButtonID.toInt32();
    // Checked at full width before the cast, since 65536 narrowed to 16 bits would become 0 and
    // pass for the first title.
    if (index < 0 || index >= buttonCount)
        indexError();
    return title(static_cast<std::int16_t>(index)).mbItemCount;
}

void mcMenuBar::setVisibleMenuItem(std::string_view mbName, std::string_view mbiName, bool mbiShowItem)
{
    const std::int16_t t = getMBbuttonIDbyName(mbName);
    const std::int16_t k = getMBitemIDbyName(t, mbiName);
    menuButtonRec& owner = title(t);
    item(owner, k).mbiShowItem = mbiShowItem;
    // Runs before the climb so that a submenu left with nothing but separators counts as empty and
    // its entry is hidden too. A separator shown where it is redundant is hidden again at once.
    hideRedundantSeparators(t);

    // The parents' visibility climbs one level per call; items whose parents lead round in a circle would
    // climb for ever, which ends here as the runaway recursion it is.
    struct Climb {
        int& depth;
        // Also runs when an exception leaves the function, so the depth is back to its old value
        // for the next call.
        ~Climb() { --depth; }
    } climb{++parentClimb_};
    // A chain without a circle visits each item at most once. With 3 items, depths up to 4 pass
    // and the fifth nested call throws.
    if (parentClimb_ > owner.mbItemCount + 1)
        throw RuntimeError(outOfStackSpace, "Out of stack space", "");
    updateParentVisibility(mbName, mbiName);
}

// Tidies every group of the title that has a shown item, starting from the top level. A group's tidy looks
// at its own items only, so each group is tidied once, whichever group first meets it.
void mcMenuBar::hideRedundantSeparators(std::int16_t mbIndex)
{
    // The top level is listed from the start, as it is the group being tidied. Otherwise a
    // submenu's pass would meet its items and tidy it a second time.
    std::vector<std::int16_t> visited{-1};
    hideRedundantSeparators(mbIndex, -1, visited);
}

void mcMenuBar::hideRedundantSeparators(std::int16_t mbIndex, std::int16_t parentId,
                                        std::vector<std::int16_t>& visited)
{
    std::vector<menuItemRec>& items = title(mbIndex).menuItems;
    bool keptAny = false;
    bool lastKeptSeparator = false;
    // Forward pass: hides separators that lead the group or follow another kept separator,
    // ignoring hidden items. Separator, A, separator, separator, B, separator becomes A,
    // separator, B, separator; the backward pass then drops the last one. Neither pass shows
    // anything again.
    for (menuItemRec& record : items) {
        if (record.mbiParent != parentId) {
            if (record.mbiShowItem && std::find(visited.begin(), visited.end(), record.mbiParent) == visited.end()) {
                visited.push_back(record.mbiParent);
                // The nested call changes only flags of its own group and never resizes the list,
                // so this loop's reference and its two flags stay valid.
                hideRedundantSeparators(mbIndex, record.mbiParent, visited);
            }
            continue;
        }
        if (!record.mbiShowItem)
            continue;
        if (record.mbiSeparator && !keptAny) {
            record.mbiShowItem = false;
        } else if (!record.mbiSeparator || !lastKeptSeparator) {
            keptAny = true;
            lastKeptSeparator = record.mbiSeparator;
        } else {
            record.mbiShowItem = false;
        }
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->mbiParent != parentId)
            continue;
        if (it->mbiShowItem && !it->mbiSeparator)
            break;
        it->mbiShowItem = false;
    }
}

void mcMenuBar::updateParentVisibility(std::string_view mbName, std::string_view mbiName)
{
    const std::int16_t t = getMBbuttonIDbyName(mbName);
    const std::int16_t k = getMBitemIDbyName(t, mbiName);
    menuButtonRec& owner = title(t);
    const std::int16_t parent = item(owner, k).mbiParent;
    // Looks at the siblings of the changed item, itself included: their common parent is shown as
    // long as one of them is.
    const bool anyShown = std::any_of(owner.menuItems.begin(), owner.menuItems.end(), [parent](const menuItemRec& r) {
        return r.mbiParent == parent && r.mbiShowItem;
    });
    if (parent == -1) {
        setVisibleMenuButton(mbName, anyShown);
        return;
    }
    // The parent is a 1-based id, so id 3 is position 2. The climb goes on by name, which reaches
    // the first item of that name in the title.
    const std::string entryName = item(owner, static_cast<std::int16_t>(parent - 1)).mbiName;
    setVisibleMenuItem(mbName, entryName, anyShown);
}

void mcMenuBar::setCheckedMenuItem(std::string_view mbName, std::string_view mbiName, bool mbiChecked)
{
    // item() throws when the name matches no item. The wrapper covers the lookups as well as the
    // change.
    ignoreErrors([&] {
        const std::int16_t t = getMBbuttonIDbyName(mbName);
        const std::int16_t k = getMBitemIDbyName(t, mbiName);
        item(title(t), k).mbiChecked = mbiChecked;
    });
}

void mcMenuBar::setGrayedMenuItem(std::string_view mbName, std::string_view mbiName, bool mbiGrayed)
{
    ignoreErrors([&] {
        const std::int16_t t = getMBbuttonIDbyName(mbName);
        const std::int16_t k = getMBitemIDbyName(t, mbiName);
        item(title(t), k).mbiGrayed = mbiGrayed;
    });
}

void mcMenuBar::setVisibleMenuButton(std::string_view mbName, bool mbShowItem)
{
    const std::int16_t t = getMBbuttonIDbyName(mbName);
    title(t).mbShowItem = mbShowItem;
    titleButtons_[t]->surface().setVisible(mbShowItem);
    // Closes the gap a hidden title leaves, or makes room for one shown again.
    arrangeButtons();
}

void mcMenuBar::arrangeButtons()
{
    // Hidden titles take no room: with widths 600, 700 and 500 and the second hidden, the third
    // starts at 2 * px + 600.
    int x = 2 * px;
    for (std::int16_t t = 0; t < buttonCount; ++t) {
        if (!menuButtons[t].mbShowItem)
            continue;
        Window& window = titleButtons_[t]->surface();
        window.setLeft(x);
        x += window.width();
    }
}

bool mcMenuBar::menuButtonVisible(std::int16_t mbIndex) const { return title(mbIndex).mbShowItem; }

void mcMenuBar::setIsVisible(bool visible)
{
    // Only records the flag and tells the host, if there is one. The bar's window is not touched.
    isVisible_ = visible;
    if (hosted())
        site().propertyChanged("isVisible");
}

void mcMenuBar::UserControl_ReadProperties(PropertyBag& bag)
{
    // The default matches the one used for writing and the member's initial value.
    setIsVisible(bag.readProperty("isVisible", false).toBoolean());
}

void mcMenuBar::UserControl_WriteProperties(PropertyBag& bag) { bag.writeProperty("isVisible", isVisible_, false); }

} // namespace scriven
