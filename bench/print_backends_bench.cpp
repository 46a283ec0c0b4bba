// EMF output of report-like pages: drawing through the device, measuring text with the
// installed faces and writing each page whole should take milliseconds per page.

#include "platform/folders.h"
#include "printengine/device_factory.h"
#include "printengine/emf/emf_outputs.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace lm::print;

// One page of the report body: 60 lines of text in two fonts with rules between blocks.
void drawReportPage(Device &d, int page)
{
    FontSpec body;
    body.height = -70;
    body.face = "Arial CE";
    FontSpec symbol = body;
    symbol.face = "Symbol";
    d.selectPen({0x000000, 5});
    for (int line = 0; line < 60; ++line) {
        const int y = 400 + line * 110;
        d.selectFont(line % 7 == 3 ? symbol : body);
        d.moveTo({470, y});
        d.textOut("Nośność przekroju na zginanie My,Rd = 12,34 kNm; wykorzystanie 0,87 < 1 str."
                  + std::to_string(page));
        if (line % 10 == 9) {
            const Point rule[] = {{470, y + 30}, {4490, y + 30}};
            d.polyline(rule);
        }
    }
}

// A private folder for the pages, removed when the benchmarks end.
struct BenchFolder
{
    BenchFolder()
    {
        auto made = lm::platform::createPrivateTemporaryDirectory("lm-print-bench");
        if (made)
            path = *made;
    }

    ~BenchFolder()
    {
        if (!path.empty())
            lm::platform::removeFolderShallow(path);
    }

    std::string path;
};

std::string benchFolder()
{
    static BenchFolder folder;
    return folder.path.empty() ? lm::platform::systemTemporaryDirectory() : folder.path;
}

void BM_EmfPages(benchmark::State &state)
{
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Device> d = makeEmfPageDevice(benchFolder() + "$a1.emf");
        (void)d->beginDocument("LME.wyd");
        for (int p = 0; p < pages; ++p) {
            (void)d->beginPage();
            drawReportPage(*d, p);
            (void)d->endPage();
        }
        (void)d->endDocument();
    }
    state.SetItemsProcessed(state.iterations() * pages);
}

BENCHMARK(BM_EmfPages)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MetafileClipboard(benchmark::State &state)
{
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DeviceOpening opening = openMetafileClipboard(benchFolder());
        Device &d = *opening.device;
        (void)d.beginDocument("LME.wyd");
        (void)d.beginPage();
        for (int p = 0; p < pages; ++p)
            drawReportPage(d, p);
        (void)d.endPage();
        (void)d.endDocument();
    }
    state.SetItemsProcessed(state.iterations() * pages);
}

BENCHMARK(BM_MetafileClipboard)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
