#include "Demo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Program.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"
#include "platform/system/Lines.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWhole(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A fresh private folder under the temporary folder; removed when the demo ends.
struct TemporaryHome {
    TemporaryHome()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/scriven-demo-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path = name.data();
    }
    ~TemporaryHome()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    fs::path path;
};

} // namespace

int runDemo(const DemoRun& demo, std::ostream& out, std::ostream& err)
{
    const std::optional<std::string>& home = demo.home;
    const fs::path examples = fs::path(SCRIVEN_EXAMPLES_DIR) / "demo";
    try {
        std::optional<TemporaryHome> temporary;
        fs::path folder;
        if (home) {
            folder = *home;
            fs::create_directories(folder);
        } else {
            temporary.emplace();
            folder = temporary->path;
        }
        // The server writes uploads into its folder: it serves a copy, so the examples stay as they are.
        fs::path site = folder / "site";
        fs::remove_all(site);
        fs::copy(examples / "site", site, fs::copy_options::recursive);

        loopback::LoopbackHttpServer server(site);
        ProgramRun run;
        run.preamble = "demo: serving " + site.string() + " on 127.0.0.1:" + std::to_string(server.port()) + '\n';
        run.page = replaceAll(readWhole(examples / "page.html"), "@PORT@", std::to_string(server.port()));
        fs::path page = folder / "page.html";
        writeWhole(page, run.page);
        run.preamble += "demo: page " + page.string() + '\n';
        run.view = demo.view;
        run.interactive = demo.view && !demo.session;
        fs::path script = demo.session ? fs::path(*demo.session) : examples / "session.txt";
        if (!run.interactive) {
            run.script = readWhole(script);
            run.scriptName = script.string();
        }
        run.home = folder.string();

        int code = runProgram(run, out, err);
        for (const loopback::SavedContent& saved : server.savedContents()) {
            out << "demo: the server holds content " << saved.id << ":\n";
            std::string text = fromAnsiBytes(saved.content);
            for (std::string_view line : splitLines(text))
                out << "  | " << line << '\n';
        }
        server.stop();
        out << "demo: the server has stopped" << std::endl;
        return code;
    } catch (const std::exception& e) {
        err << "scriven demo: " << e.what() << '\n';
        return 2;
    }
}

} // namespace scriven
