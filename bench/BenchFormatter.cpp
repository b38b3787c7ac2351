#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "control/html/ContentFilters.h"
#include "control/html/FormatHTML.h"

namespace {

// Body HTML in the style the editing surface writes it: upper-case tag names, values quoted only where they
// need it, Latin-1 text raw. Paragraphs with links and FONT elements, tables and lists, from a fixed seed.
class DocumentWriter {
public:
    std::string body(std::size_t size)
    {
        std::string html;
        html.reserve(size + 1024);
        while (html.size() < size) {
            switch (random_() % 6) {
            case 0:
                table(html);
                break;
            case 1:
                list(html);
                break;
            default:
                paragraph(html);
                break;
            }
        }
        return html;
    }

    // A whole page as the server sends it: head with style-sheet links and a style block, class and style
    // attributes all through the body.
    std::string page(std::size_t size)
    {
        return "<HTML><HEAD><TITLE>Page</TITLE><LINK rel=stylesheet href=\"/css/site.css\">"
               "<LINK rel=icon href=\"/favicon.ico\"><STYLE type=text/css>P { margin: 0 }</STYLE></HEAD>"
               "<BODY bgColor=#ffffff>" +
               body(size) + "</BODY></HTML>";
    }

private:
    void words(std::string& html, int count)
    {
        static const char* const kWords[] = {
            "the", "editor", "caf\u00e9", "na\u00efve", "sch\u00f6n", "Stra\u00dfe", "\u00e9t\u00e9",
            "se\u00f1or", "price", "\u00a3", "10\u00a0%", "\u00a9", "document", "server", "table",
            "Fran\u00e7ais", "line", "and", "of", "r\u00e9sum\u00e9", "menu", "\u00bd", "text"};
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                html += random_() % 9 == 0 ? "\r\n" : " ";
            html += kWords[random_() % (sizeof kWords / sizeof *kWords)];
        }
    }
    void inline_(std::string& html)
    {
        switch (random_() % 5) {
        case 0:
            html += "<A href=\"http://www.example.com/page" + std::to_string(random_() % 100) + ".htm\">";
            words(html, 2);
            html += "</A>";
            break;
        case 1:
            html += "<FONT face=\"Arial, Helvetica\" color=#ff0000 size=2>";
            words(html, 3);
            html += "</FONT>";
            break;
        case 2:
            html += "<B>";
            words(html, 1);
            html += "</B>";
            break;
        case 3:
            html += "<IMG alt=\"Caf\u00e9 photo\" src=\"/images/a.gif\" designtimesp=1234>";
            break;
        default:
            words(html, 4);
            break;
        }
    }
    void paragraph(std::string& html)
    {
        html += random_() % 3 == 0 ? "<P class=\"note\" style=\"COLOR: blue\">" : "<P align=center>";
        int parts = 3 + random_() % 8;
        for (int i = 0; i < parts; ++i) {
            words(html, 1 + random_() % 12);
            html += ' ';
            inline_(html);
            html += ' ';
        }
        html += random_() % 4 == 0 ? "<BR>" : "";
        html += "</P>\r\n";
    }
    void table(std::string& html)
    {
        html += "<TABLE border=1 cellPadding=2 width=\"100%\"><TBODY>";
        int rows = 2 + random_() % 4;
        for (int r = 0; r < rows; ++r) {
            html += "<TR>";
            for (int c = 0; c < 3; ++c) {
                html += "<TD class=\"cell\" vAlign=top>";
                inline_(html);
                html += "</TD>";
            }
            html += "</TR>\r\n";
        }
        html += "</TBODY></TABLE>\r\n";
    }
    void list(std::string& html)
    {
        bool ordered = random_() % 2;
        html += ordered ? "<OL>" : "<UL>";
        int items = 2 + random_() % 5;
        for (int i = 0; i < items; ++i) {
            html += "<LI>";
            words(html, 2 + random_() % 8);
            inline_(html);
            html += "</LI>";
        }
        html += ordered ? "</OL>\r\n" : "</UL>\r\n";
    }

    std::mt19937 random_{20261218};
};

// Each run formats or filters a fresh copy of the document, made outside the timed part.
template <typename Subject>
void measure(benchmark::State& state, const std::string& document, Subject subject)
{
    std::string html;
    for (auto _ : state) {
        state.PauseTiming();
        html.assign(document);
        state.ResumeTiming();
        benchmark::DoNotOptimize(subject(html));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
}

std::size_t size(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0));
}

void BM_FormatHTML(benchmark::State& state)
{
    measure(state, DocumentWriter().body(size(state)), scriven::formatHTML);
}

void BM_StripStyles(benchmark::State& state)
{
    measure(state, DocumentWriter().page(size(state)), scriven::stripStyles);
}

void BM_ExtractBodyHTML(benchmark::State& state)
{
    measure(state, DocumentWriter().page(size(state)), scriven::extractBodyHTML);
}

} // namespace

BENCHMARK(BM_FormatHTML)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripStyles)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractBodyHTML)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
