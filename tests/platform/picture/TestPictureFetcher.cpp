#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dom/ReflectedElements.h"
#include "platform/picture/PictureFetcher.h"
#include "platform/system/RawFile.h"
#include "support/PictureBytes.h"
#include "support/RefusedPort.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {
namespace {

using loopback::HttpReply;

struct FetcherTest : testing::Test {
    FetcherTest()
    {
        std::filesystem::create_directories(root / "site/images");
        writeFileBytes(root / "site/images/a.gif", gif(40, 30));
        writeFileBytes(root / "site/images/b.jpg", jpeg(64, 48, 3000));
        writeFileBytes(root / "site/p.png", png(16, 8));
        writeFileBytes(root / "site/page.htm", "<p>no picture</p>");
        document->setBaseUrl(site());
    }

    std::string site() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/site/"; }

    // The document, then the loop until every picture it names has been fetched or given up.
    void load(std::string_view html)
    {
        document->load(html);
        settle();
    }
    void settle() { ASSERT_TRUE(loop.runModalFor([&] { return fetcher.pending() == 0; }, 10'000)); }

    std::pair<int, int> size(std::string_view id)
    {
        ImageElement& image = document->getElementById(id)->asImage();
        return {image.width(), image.height()};
    }
    std::size_t requestsFor(std::string_view path) const
    {
        std::size_t n = 0;
        for (const auto& request : server.requests())
            n += request.path == path;
        return n;
    }

    TempFolder root;
    loopback::LoopbackHttpServer server{root.path()};
    MessageLoop loop;
    std::shared_ptr<Document> document = Document::create();
    PictureFetcher fetcher{loop, *document};
};

TEST_F(FetcherTest, EachPictureIsFetchedOnceAndAnAttributeComesBeforeTheNaturalSize)
{
    server.replyFor("/site/images/cut.gif", HttpReply::ok(gif(5, 5).substr(0, 9), "image/gif"));
    std::string refused = "http://127.0.0.1:" + std::to_string(refusedPort()) + "/a.gif";
    load("<p><img id='relative' src='images/a.gif'><img id='again' src='" + site() + "images/a.gif'>"
         "<img id='rooted' src='/site/images/../images/a.gif'><img id='jpeg' src='images/b.jpg'>"
         "<img id='sized' src='images/b.jpg' width='10' height='5'><img id='half' src='images/b.jpg' width='20'>"
         "<img id='png' src='p.png'><img id='missing' src='images/none.gif'><img id='page' src='page.htm'>"
         "<img id='cut' src='images/cut.gif'><img id='refused' src='" + refused + "'><img id='none'></p>");
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"relative", {40, 30}}, {"again", {40, 30}},   {"rooted", {40, 30}}, {"jpeg", {64, 48}},
        {"sized", {10, 5}},     {"half", {20, 48}},    {"png", {16, 8}},     {"missing", {0, 0}},
        {"page", {0, 0}},       {"cut", {0, 0}},       {"refused", {0, 0}},  {"none", {0, 0}},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(size(id), expected) << id;
    EXPECT_EQ(requestsFor("/site/images/a.gif"), 1u);
    EXPECT_EQ(requestsFor("/site/images/b.jpg"), 1u);
    EXPECT_EQ(server.requestCount(), 6u);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.header("Host"), "127.0.0.1:" + std::to_string(server.port())) << request.path;

    // Pictures that come later are fetched as they enter; a failed one is not asked again.
    document->body()->setInnerHTML("<p><img id='new' src='images/b.jpg'><img id='later' src='images/c%20d.gif'>"
                                   "<img src='images/none.gif'></p>");
    writeFileBytes(root / "site/images/c d.gif", gif(7, 9));
    settle();
    EXPECT_EQ(size("new"), std::make_pair(64, 48));
    EXPECT_EQ(size("later"), std::make_pair(7, 9));
    EXPECT_EQ(server.requestCount(), 7u);
}

TEST_F(FetcherTest, AnAddressIsTheRequestsTargetAndNothingMore)
{
    load("<p><img id='odd' src='images/a b.gif?x=1\r\nX-Added: yes#part'></p>");
    ASSERT_EQ(server.requestCount(), 1u);
    const loopback::HttpRequest request = server.requests().front();
    EXPECT_EQ(request.target, "/site/images/a%20b.gif?x=1%0D%0AX-Added:%20yes");
    EXPECT_EQ(request.header("X-Added"), "");
}

TEST_F(FetcherTest, ALocalPictureIsReadFromItsFile)
{
    document->setBaseUrl("");
    std::filesystem::create_directories(root / "my pictures/folder.gif");
    writeFileBytes(root / "my pictures/a.gif", gif(12, 34));
    std::string folder = root / "my pictures";
    std::string encoded = root.path() + "/my%20pictures";
    load("<p><img id='path' src='" + folder + "/a.gif'><img id='file' src='file://" + encoded + "/a.gif'>"
         "<img id='short' src='file:" + encoded + "/a.gif'><img id='folder' src='" + folder + "/folder.gif'>"
         "<img id='elsewhere' src='file://other.host" + encoded + "/a.gif'><img id='device' src='/dev/zero'></p>");
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"path", {12, 34}}, {"file", {12, 34}}, {"short", {12, 34}},
        {"folder", {0, 0}}, {"elsewhere", {0, 0}}, {"device", {0, 0}},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(size(id), expected) << id;
}

TEST_F(FetcherTest, WhileHeldPicturesWaitForTheBaseAddress)
{
    document->setBaseUrl("");
    fetcher.hold();
    document->load("<p><img id='i' src='images/a.gif'></p>");
    loop.doEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    document->setBaseUrl(site());
    fetcher.release();
    settle();
    EXPECT_EQ(size("i"), std::make_pair(40, 30));
}

} // namespace
} // namespace scriven
