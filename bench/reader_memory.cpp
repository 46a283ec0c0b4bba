// What every reader costs on a file of nothing but line ends: a 64 MiB file (the most any read
// takes) and one just within the reader's own bounds. Each reader runs in a child process, the
// engine and the locator as their real programs, and the child's wall time and peak resident size
// are reported against the goal: within 10 s, at most 4 bytes per byte of the 64 MiB file plus
// 200 MB. Run by hand on the Release build: build/bench/lamina-reader-bench.

#include "app/design/language_tables.h"
#include "app/design/settings_file.h"
#include "app/design/user_steel.h"
#include "bench/child_process.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "printengine/engine.h"
#include "readerlocator/app_paths_registry.h"
#include "readerlocator/desktop_handler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lm;
using bench::execProgram;
using bench::measure;
using bench::Measured;

constexpr std::size_t kLargest = platform::kMaxReadFileSize;
constexpr double kSecondsGoal = 10.0;
constexpr double kBytesGoal = 4.0 * static_cast<double>(kLargest) + 200e6;

void writeLineEnds(const std::string &path, std::size_t count)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string chunk(std::size_t{1} << 20, '\n');
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        out.write(chunk.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

struct Reader
{
    const char *name;
    std::size_t withinBounds; ///< line ends of the largest such file the reader takes
    /// Lays the file of `lineEnds` line ends in `folder` and runs the reader on it.
    std::function<int(const std::string &folder, std::size_t lineEnds)> run;
};

std::size_t within(platform::TextBounds b)
{
    return std::min(b.maxBytes, b.maxLines);
}

} // namespace

int main()
{
    const std::string bin = std::string(LM_BIN_DIR) + "/";
    auto root = platform::createPrivateTemporaryDirectory("lm-reader-bench");
    if (!root) {
        std::fprintf(stderr, "%s\n", root.error().c_str());
        return 1;
    }
    const std::vector<std::string> qt = {"QT_QPA_PLATFORM=offscreen"};

    const auto imprima = [&](const std::string &folder, const std::string &job) {
        // A job file the engine does not take leaves its result in the current folder.
        if (::chdir(folder.c_str()) != 0)
            return 126;
        return execProgram(
            bin + "imprima", {job}, {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + folder});
    };
    // The locator with only the given configuration and data folders to look in.
    const auto seekviewOver =
        [&](const std::string &f, const std::string &configHome, const std::string &dataDirs) {
            return execProgram(bin + "seekview",
                               {" "},
                               {"TMPDIR=" + f,
                                "HOME=" + f,
                                "XDG_CONFIG_HOME=" + configHome,
                                "XDG_CONFIG_DIRS=" + f + "none",
                                "XDG_DATA_HOME=" + f + "none",
                                "XDG_DATA_DIRS=" + dataDirs,
                                "PATH=" + f + "none"});
        };
    const auto writeText = [](const std::string &path, const std::string &text) {
        (void)platform::writeFileAtomically(path, text);
    };
    const std::string body = "3,5.,28.,1\r\nTekst\r\n";

    const std::vector<Reader> readers = {
        {"imprima: job file",
         print::kMaxJobFileSize,
         [&](const std::string &f, std::size_t n) {
             writeLineEnds(f + "W_KK.txt", n);
             return imprima(f, f + "W_KK.txt");
         }},
        {"imprima: command file",
         within(print::kCommandFileBounds),
         [&](const std::string &f, std::size_t n) {
             writeLineEnds(f + "LME.wyd", n);
             writeText(f + "W_KK.txt", "-2, 1.0, 0.5, 0.9\r\n" + f + "LME.wyd\r\n");
             return imprima(f, f + "W_KK.txt");
         }},
        {"imprima: header file",
         within(print::kHeaderFileBounds),
         [&](const std::string &f, std::size_t n) {
             writeText(f + "LME.wyd", body + "10\r\n" + body);
             writeLineEnds(f + "LME1.wyd", n);
             writeText(f + "W_KK.txt",
                       "-2, 1.0, 0.5, 0.9\r\n" + f + "LME.wyd\r\n" + f + "LME1.wyd\r\n");
             return imprima(f, f + "W_KK.txt");
         }},
        {"LM.cfg",
         within(design::kSettingsFileBounds),
         [&](const std::string &f, std::size_t n) {
             writeLineEnds(f + design::kSettingsFileName, n);
             design::DesignData d;
             design::RecordingMessageBoxes boxes;
             design::LoadSettings(d, f, bin, boxes);
             return 0;
         }},
        {"Istal.txt",
         within(design::kUserSteelFileBounds),
         [&](const std::string &f, std::size_t n) {
             writeLineEnds(f + design::kUserSteelFileName, n);
             return design::ReadUserSteelFile(f).ok() ? 0 : 1;
         }},
        {"language table LMpl.txt",
         within(design::kLanguageTableBounds),
         [&](const std::string &f, std::size_t n) {
             writeLineEnds(f + "LMpl.txt", n);
             design::DesignData d;
             design::RecordingMessageBoxes boxes;
             return design::LoadResultLanguageTables(d, f, boxes).ok() ? 0 : 1;
         }},
        {"seekview: seekview.cfg",
         locator::kReaderOverrideMaxBytes,
         [&](const std::string &f, std::size_t n) {
             fs::copy_file(bin + "seekview", f + "seekview");
             writeLineEnds(f + locator::kReaderOverrideFile, n);
             return execProgram(f + "seekview", {" "}, {"TMPDIR=" + f, "HOME=" + f});
         }},
        {"seekview: mimeapps.list",
         within(locator::kKeyFileBounds),
         [&](const std::string &f, std::size_t n) {
             fs::create_directories(f + "config");
             writeLineEnds(f + "config/mimeapps.list", n);
             return seekviewOver(f, f + "config", f + "none");
         }},
        {"seekview: desktop entry",
         within(locator::kKeyFileBounds),
         [&](const std::string &f, std::size_t n) {
             fs::create_directories(f + "share/applications");
             writeLineEnds(f + "share/applications/r.desktop", n);
             return seekviewOver(f, f + "none", f + "share");
         }},
    };

    std::printf("%-26s %12s %9s %12s %7s  %s\n",
                "reader",
                "line ends",
                "time, s",
                "peak RSS, MB",
                "status",
                "goal");
    bool allMet = true;
    int round = 0;
    for (const Reader &r : readers) {
        for (const std::size_t n : {kLargest, r.withinBounds}) {
            const std::string folder = *root + std::to_string(++round) + "/";
            fs::create_directories(folder);
            // The file is laid by the child itself, so the parent stays small for the next fork.
            const Measured m = measure([&] { return r.run(folder, n); });
            const bool met = m.seconds <= kSecondsGoal && m.peakBytes <= kBytesGoal;
            allMet = allMet && met;
            std::printf("%-26s %12zu %9.2f %12.1f %7d  %s\n",
                        r.name,
                        n,
                        m.seconds,
                        m.peakBytes / 1e6,
                        m.status,
                        met ? "met" : "MISSED");
            fs::remove_all(folder);
        }
    }
    std::printf("goal: within %.0f s and %.1f MB (4 bytes per byte of %zu plus 200 MB)\n",
                kSecondsGoal,
                kBytesGoal / 1e6,
                kLargest);
    fs::remove_all(*root);
    return allMet ? 0 : 1;
}
