// The print engine on a report of ten pages: reading the command file, and rendering it to the
// recording device (the renderer alone), to EMF pages and to the metafile clipboard.

#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/command_reader.h"
#include "printengine/renderer.h"
#include "printengine/testing/recording_device.h"

#if __has_include("printengine/emf/emf_outputs.h")
#include "printengine/device_factory.h"
// Set only when the EMF header exists in the tree. Without it the two metafile benchmarks below
// drop out, while reading and the recording device still build.
#define LM_BENCH_EMF 1
#endif

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Keeps one digit after the point by cutting, not rounding: 35 becomes "35.0" and 30.96 becomes
// "30.9". The search expects a point as the decimal mark, so the process must keep a numeric
// locale that writes one.
std::string mm(float v)
{
    std::string s = std::to_string(static_cast<double>(v));
    return s.substr(0, s.find('.') + 2);
}

/// The page frame: a border, two header lines and the page number.
std::vector<std::string> pageFrame()
{
    // A record starting with 3 or 13 takes the following line as its text, so these pairs must
    // stay adjacent. Text with Polish letters is converted to CP1250, the encoding used for
    // command lines here.
    return {"14,0.,0.,0",
            "14,$0.,0.,1",
            "14,$0.,$-0.1,1",
            "14,0.,$-0.1,1",
            "14,0.,0.,1",
            "3,5.,8.,1,1.45,3.0,1.,0.,0,0,0,700,5",
            "Lamina - obliczenia statyczne",
            "3,5.,14.,1,1.45,3.0,1.,0.,0,0,0,400,5",
            lm::platform::utf8ToCp1250("Projekt: hala magazynowa, płatew P1"),
            "14,0.,18.,0",
            "14,$0.,18.,1",
            "13,$-30.,$-3.,1,1.45,3.0,1.,0.,0,0,0,400,5",
            "Strona 1"};
}

/// A body of about ten pages in the report's manner: texts every 5 mm, formulas with Symbol
/// letters, fraction bars, a keep-together block every ten lines and a bitmap-free frame.
std::vector<std::string> tenPageBody()
{
    std::vector<std::string> lines = pageFrame();
    lines.insert(lines.begin(), "9,10");
    float y = 30;
    // The ordinate is never reset: it runs from 30 to 1675 in steps of 5, and the body holds no
    // new-page command, so splitting it into pages is left to the renderer.
    for (int i = 0; i < 330; ++i) {
        if (i % 10 == 0)
            lines.push_back("16");
        lines.push_back("3,5.," + mm(y) + ",1,1.45,3.0,1.,0.,0,0,0,400,5");
        lines.push_back(lm::platform::utf8ToCp1250(
            "Nośność przekroju na zginanie i ściskanie, wiersz " + std::to_string(i)));
        lines.push_back("3,@2.,@1.5,1,1.2,2.4,1.,0.,0,0,0,400,2");
        lines.push_back("cl");
        // The two records are the ends of one fraction bar, from x 120 to x 140 at one less than
        // the ordinate of the text, which is 29.0 for the first line.
        lines.push_back("1,120.," + mm(y - 1) + ",0");
        lines.push_back("1,140.," + mm(y - 1) + ",1");
        if (i % 10 == 9)
            lines.push_back("17");
        y += 5;
    }
    return lines;
}

// Gives every output the same body and header lines, so differences in time come from the device
// and not the content. Only the printer kind gets non-zero mar_ values; any other kind counts as a
// metafile.
lm::print::RenderJob benchJob(lm::print::OutputKind output)
{
    lm::print::RenderJob job;
    job.output = output;
    const bool metafile = output != lm::print::OutputKind::Printer;
    job.mar_h = metafile ? 0 : 1.0f;
    job.mar_hr = metafile ? 0 : 0.5f;
    job.mar_v = metafile ? 0 : 0.9f;
    job.mainLines = tenPageBody();
    job.headerLines = pageFrame();
    return job;
}

void BM_ReadCommandFile(benchmark::State &state)
{
    // Built before the loop, so only the parsing is timed.
    const std::vector<std::string> lines = tenPageBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(lm::print::parseCommands(lines));
}

BENCHMARK(BM_ReadCommandFile);

void BM_RenderTenPagesToRecordingDevice(benchmark::State &state)
{
    const lm::print::RenderJob job = benchJob(lm::print::OutputKind::Printer);
    int pages = 0;
    for (auto _ : state) {
        // A fresh device and trace per iteration keep recorded calls from piling up and make
        // pagesBegun the count of a single run.
        lm::print::testing::RecordingDevice device;
        lm::print::Trace trace;
        benchmark::DoNotOptimize(lm::print::renderCommandFile(device, job, {}, trace));
        pages = device.pagesBegun;
    }
    // Shows the page count of the last iteration, a quick check that the body still fills about
    // ten pages after an edit.
    state.counters["pages"] = pages;
}

BENCHMARK(BM_RenderTenPagesToRecordingDevice)->Unit(benchmark::kMillisecond);

#ifdef LM_BENCH_EMF
std::string benchFolder()
{
    // The static makes the folder on the first call and hands the same one to both metafile
    // benchmarks, falling back to the system's temporary folder on failure. A file name is
    // appended directly, so the path has to end with a separator.
    static const std::string folder = [] {
        auto made = lm::platform::createPrivateTemporaryDirectory("print-bench");
        return made ? *made : lm::platform::systemTemporaryDirectory();
    }();
    return folder;
}

void BM_RenderTenPagesToEmfFiles(benchmark::State &state)
{
    const lm::print::RenderJob job = benchJob(lm::print::OutputKind::EmfPages);
    for (auto _ : state) {
        // Opening the device is inside the loop and so part of the measured time. Every iteration
        // uses the same path, which keeps the number of output files from growing.
        lm::print::DeviceOpening opening = lm::print::openEmfPages(benchFolder() + "$a1.emf");
        if (!opening.device) {
            state.SkipWithError(opening.reason.c_str());
            return;
        }
        lm::print::Trace trace;
        benchmark::DoNotOptimize(lm::print::renderCommandFile(*opening.device, job, {}, trace));
    }
}

BENCHMARK(BM_RenderTenPagesToEmfFiles)->Unit(benchmark::kMillisecond);

void BM_RenderTenPagesToMetafileClipboard(benchmark::State &state)
{
    const lm::print::RenderJob job = benchJob(lm::print::OutputKind::Clipboard);
    for (auto _ : state) {
        lm::print::DeviceOpening opening = lm::print::openMetafileClipboard(benchFolder());
        // The device is dereferenced below, so a failed opening must end the benchmark here; its
        // reason becomes the reported error.
        if (!opening.device) {
            state.SkipWithError(opening.reason.c_str());
            return;
        }
        lm::print::Trace trace;
        benchmark::DoNotOptimize(lm::print::renderCommandFile(*opening.device, job, {}, trace));
    }
}

BENCHMARK(BM_RenderTenPagesToMetafileClipboard)->Unit(benchmark::kMillisecond);
#endif

} // namespace
