#include <gtest/gtest.h>

#include <string>

#include "net/ctlHttpRequest.h"
#include "platform/system/RawFile.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

using namespace scriven;

namespace {

// Every kind of field of a multipart request, named with what would end a part header: the names reach the
// server escaped, in their own headers, and every value whole.
TEST(HostileFormParts, NamesStayInsideTheirPartHeader)
{
    TempFolder root;
    loopback::LoopbackHttpServer server(root.path());
    MessageLoop loop;
    ctlHttpRequest request(loop);
    int ends = 0;
    request.complete.connect([&](std::string) { ++ends; });
    request.error.connect([&](std::int16_t, std::string) { ++ends; });
    request.parseError.connect([&](std::int16_t, std::string, std::string) { ++ends; });

    const std::string file = root / "a.gif";
    writeFileBytes(file, "GIF89a\r\n--\r\n");
    const std::string hostile =
        std::string("n\"; filename=\"x\r\nContent-Type: text/html\r\n\r\n\t\x1b") + '\0';
    request.addFormVariable(hostile, 0, "v\r\n\r\nw");
    request.addFormVariable(hostile + "f", 1, file);
    request.http(1, "127.0.0.1", "/upload", 0, server.port());
    ASSERT_TRUE(loop.runModalFor([&] { return ends == 1; }, 20'000));

    ASSERT_TRUE(server.waitForRequests(1));
    const loopback::HttpRequest sent = server.requests()[0];
    const std::string escaped = "n%22; filename=%22x%0D%0AContent-Type: text/html%0D%0A%0D%0A%09%1B%00";
    for (const std::string &head :
         {"Content-Disposition: form-data; name=\"" + escaped + "\"\r\n\r\nv\r\n\r\nw\r\n",
          "Content-Disposition: form-data; name=\"" + escaped + "f\"; filename=\"" + file +
              "\"\r\nContent-Type: image/gif\r\n\r\nGIF89a\r\n--\r\n\r\n"}) {
        EXPECT_NE(sent.body.find(head), std::string::npos) << head;
    }
    EXPECT_EQ(sent.body.find("text/html\r\n"), std::string::npos);
}

} // namespace
