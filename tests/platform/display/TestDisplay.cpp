#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/DocumentPicture.h"
#include "platform/display/Input.h"
#include "platform/display/ScreenPicture.h"
#include "platform/display/ViewUserDriver.h"
#include "platform/dom/Element.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pictures.h"
#include "support/PictureBytes.h"

using namespace scriven;
using nlohmann::json;

namespace {

std::shared_ptr<Document> documentOf(std::string_view html)
{
    auto document = Document::create();
    document->load(html);
    return document;
}

// The node of the whole picture with that tag, found depth first.
const json* findTag(const json& node, std::string_view tag)
{
    if (!node.is_object() || !node.contains("n"))
        return nullptr;
    if (node["n"] == tag)
        return &node;
    for (const json& child : node["c"]) {
        if (const json* found = findTag(child, tag))
            return found;
    }
    return nullptr;
}

TEST(DocumentPicture, AChangeNamesOnlyWhatChangedAndNodesKeepTheirIds)
{
    auto document = documentOf("<p>One</p><p>Two <b>three</b></p>");
    DocumentPicture picture(document);
    json whole = picture.whole();
    const json* body = findTag(whole["root"], "BODY");
    ASSERT_TRUE(body);
    EXPECT_TRUE(picture.changes().is_null()) << "nothing changed since the whole";

    Element& second = static_cast<Element&>(*document->body()->child(1));
    std::uint64_t secondId = picture.idOf(second);

    // A text: that node alone, with its new text.
    second.child(0)->setData("Two and ");
    json text = picture.changes();
    ASSERT_EQ(text["nodes"].size(), 1u);
    EXPECT_EQ(text["nodes"][0], (json{{"i", picture.idOf(*second.child(0))}, {"t", "Two and "}}));

    // A new paragraph: its parent, with the stretch of its children that changed, the new one whole.
    auto added = Element::create("P");
    added->appendChild(Node::createText("Four"));
    document->body()->appendChild(added);
    json insert = picture.changes();
    ASSERT_EQ(insert["nodes"].size(), 1u);
    const json& stretch = insert["nodes"][0];
    EXPECT_TRUE(stretch["del"].empty());
    ASSERT_EQ(stretch["ins"].size(), 1u);
    EXPECT_EQ(stretch["ins"][0]["n"], "P");
    EXPECT_EQ(stretch["ins"][0]["c"][0]["t"], "Four");
    EXPECT_TRUE(stretch["before"].is_null()) << "at the end";

    // A moved element keeps its id; one taken out is gone with what it held.
    std::uint64_t firstId = picture.idOf(*document->body()->child(0));
    std::uint64_t addedId = picture.idOf(*added);
    std::uint64_t boldText = picture.idOf(*second.child(1)->child(0));
    document->body()->insertChild(0, second.shared_from_this());
    json move = picture.changes();
    EXPECT_EQ(move["nodes"][0]["del"], (json{firstId, secondId}));
    EXPECT_EQ(move["nodes"][0]["ins"], (json{secondId, firstId}));
    EXPECT_EQ(move["nodes"][0]["before"], addedId);
    EXPECT_TRUE(move["gone"].empty());
    second.remove();
    json gone = picture.changes();
    EXPECT_NE(std::find(gone["gone"].begin(), gone["gone"].end(), secondId), gone["gone"].end());
    EXPECT_NE(std::find(gone["gone"].begin(), gone["gone"].end(), boldText), gone["gone"].end());
    EXPECT_EQ(picture.node(secondId), nullptr);

    // An attribute: the element with its attributes, its children as they were.
    added->setAttribute("align", "center");
    json attribute = picture.changes();
    EXPECT_EQ(attribute["nodes"][0]["a"], json::parse(R"([["align","center"]])"));
    EXPECT_TRUE(attribute["nodes"][0]["del"].empty());
    EXPECT_TRUE(attribute["nodes"][0]["ins"].empty());

    // A load: the whole tree anew.
    document->load("<p>Fresh</p>");
    EXPECT_TRUE(picture.changes().contains("root"));
}

// A paragraph put in among thousands: the change names the one new child and where it goes, whatever the
// length of the list.
TEST(DocumentPicture, AChildPutInALongListSendsOnlyThatChild)
{
    std::string html;
    for (int i = 0; i < 5000; ++i)
        html += "<p>" + std::to_string(i) + "</p>";
    auto document = documentOf(html);
    DocumentPicture picture(document);
    picture.whole();
    Element& body = *document->body();
    std::uint64_t next = picture.idOf(*body.child(2500));
    auto added = Element::create("P");
    body.insertChild(2500, added);
    json change = picture.changes();
    ASSERT_EQ(change["nodes"].size(), 1u);
    EXPECT_TRUE(change["nodes"][0]["del"].empty());
    EXPECT_EQ(change["nodes"][0]["ins"].size(), 1u);
    EXPECT_EQ(change["nodes"][0]["before"], next);
    EXPECT_LT(change.dump().size(), 200u);
    const std::uint64_t addedId = picture.idOf(*added);
    body.removeChild(2500);
    json removed = picture.changes();
    EXPECT_EQ(removed["nodes"][0]["del"], json::array({addedId}));
    EXPECT_TRUE(removed["nodes"][0]["ins"].empty());
    EXPECT_EQ(removed["gone"], json::array({addedId}));
}

TEST(DocumentPicture, PointsCountUtf16UnitsInTextsAndChildrenInElements)
{
    auto document = documentOf("<p>h\xC3\xA9llo \xF0\x9F\x98\x80!</p>");
    DocumentPicture picture(document);
    picture.whole();
    Node& text = *document->body()->child(0)->child(0);
    const struct {
        std::size_t bytes;
        std::size_t units;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {7, 6}, {11, 8}, {12, 9}};
    for (const auto& c : cases) {
        std::optional<json> shown = picture.viewPoint(DomPoint{text.shared_from_this(), c.bytes});
        ASSERT_TRUE(shown);
        EXPECT_EQ((*shown)["o"], c.units) << c.bytes;
        std::optional<DomPoint> back = picture.modelPoint(picture.idOf(text), c.units);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->offset, c.bytes);
    }
    EXPECT_FALSE(picture.modelPoint(picture.idOf(*document->body()), 5)) << "beyond the body's children";
    EXPECT_FALSE(picture.modelPoint(999999, 0)) << "a node the view was not given";
}

struct Screen {
    UiThread thread{ClockKind::Virtual};
    Form form{thread, "frmHost"};
    CommandButton button{form, "cmdGo"};
    ComboBox combo{form, "cmbSize"};
    DHTMLSafe surface{form};
    ScreenPicture picture{thread};
    Input input{thread, picture};
    int clicks = 0;
    Screen()
    {
        form.show();
        button.Click.connect([this] { ++clicks; });
        surface.dom().body()->setInnerHTML("<p>Hello world</p>");
        picture.whole();
    }
    std::string run(const std::string& text) { return input.run(json::parse(text)); }
    std::string id(const Control& control) { return std::to_string(picture.idOf(control)); }
};

TEST(ScreenPicture, SendsOnlyTheControlsThatChangedAndTheSurfacesDocumentChanges)
{
    Screen s;
    EXPECT_TRUE(s.picture.changes().is_null());
    s.button.setCaption("Go");
    json caption = s.picture.changes();
    ASSERT_EQ(caption["controls"].size(), 1u);
    EXPECT_EQ(caption["controls"][0]["cap"], "Go");
    EXPECT_FALSE(caption.contains("docs"));

    s.surface.dom().body()->child(0)->child(0)->setData("Hello there");
    json typed = s.picture.changes();
    ASSERT_TRUE(typed["docs"].contains(s.id(s.surface)));
    EXPECT_EQ(typed["docs"][s.id(s.surface)]["nodes"][0]["t"], "Hello there");
}

// What a hidden control holds waits: a change inside it goes out when it shows again, and its controls stay
// known meanwhile (an action on them is answered, not refused as unknown).
TEST(ScreenPicture, AHiddenControlsChildrenWaitUntilItShows)
{
    Screen s;
    Frame frame{s.form, "fraPanel"};
    Label label{frame, "lblWidth"};
    label.setCaption("Width");
    s.picture.changes();
    const std::uint64_t labelId = s.picture.idOf(label);
    frame.setVisible(false);
    s.picture.changes();
    label.setCaption("Height");
    json hidden = s.picture.changes();
    EXPECT_TRUE(hidden.is_null()) << hidden;
    EXPECT_EQ(s.picture.control(labelId), &label);
    frame.setVisible(true);
    json shown = s.picture.changes();
    bool sent = false;
    for (const json& r : shown["controls"])
        sent = sent || (r["i"] == labelId && r["cap"] == "Height");
    EXPECT_TRUE(sent) << shown;
}

TEST(ScreenPicture, AControlShownAgainComesInFrontOfItsSiblings)
{
    Screen s;
    auto z = [&](const json& whole, const Control& control) {
        for (const json& r : whole["controls"]) {
            if (r["i"] == s.picture.idOf(control))
                return r["z"].get<int>();
        }
        return -1;
    };
    json before = s.picture.whole();
    EXPECT_LT(z(before, s.button), z(before, s.surface)) << "the first made is in front";
    s.surface.setVisible(false);
    s.picture.changes();
    s.surface.setVisible(true);
    json after = s.picture.whole();
    EXPECT_LT(z(after, s.surface), z(after, s.button));
}

// A picture read from bytes is shown as itself: its record names it by a number, and its bytes go out once as
// a data address, again with the whole picture, and not after it is gone; a picture of the program's own
// has no bytes to show.
TEST(ScreenPicture, APictureGoesOutOnceAsItsOwnBytes)
{
    Screen s;
    PictureBox box{s.form, "picPreview"};
    ImageBox own{s.form, "imgIcon"};
    own.setPicture(Picture{Picture::Kind::Gif, 16, 16});
    const std::string bytes = gif(3, 2);
    box.setPicture(pictureFromBytes(bytes));
    auto recordOf = [&](const json& message, const Control& control) {
        for (const json& r : message["controls"]) {
            if (r["i"] == s.picture.idOf(control))
                return r;
        }
        return json();
    };
    json shown = s.picture.changes();
    json record = recordOf(shown, box);
    ASSERT_TRUE(record.contains("pic")) << record;
    const std::string number = std::to_string(record["pic"].get<std::uint64_t>());
    ASSERT_EQ(shown["pictures"].size(), 1u) << "the program's own picture has no bytes";
    EXPECT_EQ(shown["pictures"][number], "data:image/gif;base64,R0lGODlhAwACAIAAAAAAAP///ywAAAAAAQABAAACAkQBADs=");
    EXPECT_FALSE(recordOf(shown, own).contains("pic"));
    // Every length of the last group of three.
    const std::pair<std::size_t, std::string_view> tails[] = {{40, "ADuAgICAgA=="}, {41, "ADuAgICAgIA="}, {42, "ADuAgICAgICA"}};
    for (const auto& [size, tail] : tails) {
        box.setPicture(pictureFromBytes(gif(3, 2, size)));
        json padded = s.picture.changes();
        EXPECT_TRUE(padded["pictures"].begin()->get<std::string>().ends_with(tail)) << padded["pictures"];
    }
    box.setPicture(pictureFromBytes(bytes));
    record = recordOf(s.picture.changes(), box);
    const std::string again = std::to_string(record["pic"].get<std::uint64_t>());

    box.setVisible(false);
    box.setVisible(true);
    EXPECT_TRUE(s.picture.changes().is_null()) << "the same picture, sent already";
    EXPECT_TRUE(s.picture.whole()["pictures"].contains(again));

    box.setPicture(pictureFromBytes(gif(5, 5)));
    json next = s.picture.changes();
    EXPECT_NE(recordOf(next, box)["pic"], record["pic"]);
    EXPECT_FALSE(next["pictures"].contains(again));
    EXPECT_EQ(next["pictures"].size(), 1u);
}

TEST(Input, RunsWhatAPersonDoesAndRefusesEverythingElse)
{
    Screen s;
    std::string button = s.id(s.button);
    std::string surface = s.id(s.surface);
    Node& text = *s.surface.dom().body()->child(0)->child(0);
    std::string textId = std::to_string(s.picture.document(s.picture.idOf(s.surface))->idOf(text));

    EXPECT_EQ(s.run(R"({"k":"click","i":)" + button + R"(,"b":1})"), "");
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.run(R"({"k":"sclick","i":)" + surface + R"(,"p":{"i":)" + textId + R"(,"o":5}})"), "");
    EXPECT_EQ(s.run(R"({"k":"stype","i":)" + surface + R"(,"text":","})"), "");
    EXPECT_EQ(text.data(), "Hello, world");

    const struct {
        std::string message;
        std::string refusal;
    } refused[] = {
        {R"([1])", "the message is not an object"},
        {R"({"i":1})", "the field \"k\" is missing"},
        {R"({"k":"explode"})", "unknown kind \"explode\""},
        {R"({"k":"click","b":1})", "the field \"i\" is missing"},
        {R"({"k":"click","i":"1","b":1})", "the field \"i\" is not a whole number"},
        {R"({"k":"click","i":999999,"b":1})", "no control has that id"},
        {R"({"k":"click","i":)" + button + R"(,"b":9})", "the field \"b\" is out of range"},
        {R"({"k":"pick","i":)" + button + R"(,"ix":0})", "the control \"cmdGo\" is not a list"},
        {R"({"k":"sclick","i":)" + button + R"(,"p":{"i":1,"o":0}})", "no editing surface has that id"},
        {R"({"k":"sclick","i":)" + surface + R"(,"p":{"i":999999,"o":0}})", "the point \"p\" is not in the document"},
        {R"({"k":"stype","i":)" + surface + R"(,"text":5})", "the field \"text\" is not a text"},
        {R"({"k":"msgbox","r":1})", "nothing modal is open"},
        {R"({"k":"move","x":1})", "the field \"y\" is missing"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(s.run(c.message), c.refusal) << c.message;
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(text.data(), "Hello, world");
}

// An editable combo box's field, whose caret stays at its end, takes typing and Backspace a character at
// a time; Delete finds nothing after the caret.
// The field of an editable combo box has a caret of its own: typing, Backspace and Delete work at it or on
// its selection, and the picture shows where it is.
TEST(Input, AnEditableComboBoxTakesTypingAndDeletingAtItsCaret)
{
    Screen s;
    const std::string combo = s.id(s.combo);
    int changes = 0;
    s.combo.Change.connect([&] { ++changes; });
    auto key = [&](const char* name) {
        return s.run(R"({"k":"textkey","i":)" + combo + R"(,"key":")" + name + R"("})");
    };
    auto type = [&](const char* text) { return s.run(R"({"k":"type","i":)" + combo + R"(,"text":")" + text + R"("})"); };
    auto select = [&](int start, int length) {
        return s.run(R"({"k":"textsel","i":)" + combo + R"(,"ss":)" + std::to_string(start) + R"(,"sl":)" +
                     std::to_string(length) + "}");
    };
    EXPECT_EQ(type("12\u00e9"), "");
    EXPECT_EQ(key("backspace"), "");
    EXPECT_EQ(s.combo.text(), "12");
    EXPECT_EQ(key("delete"), "") << "nothing follows the caret";
    EXPECT_EQ(s.combo.text(), "12");
    EXPECT_EQ(changes, 4);

    EXPECT_EQ(select(1, 0), "");
    EXPECT_EQ(type("\u00e9x"), "");
    EXPECT_EQ(s.combo.text(), "1\xC3\xA9x2");
    json record;
    const json moved = s.picture.changes();
    for (const json& r : moved["controls"]) {
        if (r["i"] == s.picture.idOf(s.combo))
            record = r;
    }
    EXPECT_EQ(record["ss"], 3);
    EXPECT_EQ(record["sl"], 0);
    EXPECT_EQ(key("backspace"), "");
    EXPECT_EQ(s.combo.text(), "1\xC3\xA9" "2");
    EXPECT_EQ(select(0, 2), "");
    EXPECT_EQ(key("delete"), "");
    EXPECT_EQ(s.combo.text(), "2");
    EXPECT_EQ(key("backspace"), "") << "nothing before the caret";
    EXPECT_EQ(select(0, 99), "") << "beyond the end is the end";
    EXPECT_EQ(type("7"), "");
    EXPECT_EQ(s.combo.text(), "7");
    EXPECT_EQ(changes, 9);

    // A text the program writes puts the caret at its end.
    s.combo.setText("Arial");
    EXPECT_EQ(s.combo.fieldSelStart(), 5u);
    EXPECT_EQ(key("escape"), "the key is neither backspace nor delete");
}

TEST(ViewUserDriver, AModalThingWaitsForThePersonsAnswerFromTheView)
{
    Screen s;
    ViewUserDriver driver(s.thread, s.picture, [] { return false; });
    int result = 0;
    s.thread.loop().post([&] {
        json shown = s.picture.changes();
        ASSERT_EQ(shown["modal"].size(), 1u);
        EXPECT_EQ(shown["modal"][0]["kind"], "msgbox");
        EXPECT_EQ(shown["modal"][0]["prompt"], "Save the changes?");
        EXPECT_EQ(s.run(R"({"k":"popup","choose":1})"), "the innermost modal thing is not a popup menu");
        EXPECT_EQ(s.run(R"({"k":"msgbox","r":7})"), "");
    });
    result = msgBox(s.thread, "Save the changes?", vbYesNo, "Scriven2");
    EXPECT_EQ(result, vbNo);
    EXPECT_EQ(s.picture.changes()["modal"], json::array());
}

} // namespace
