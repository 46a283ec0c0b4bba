// What the engine's output costs when a command file names large pictures: jobs of picture
// commands naming the largest BMP the engine takes, several times over or each a picture of its
// own, or one picture spelt a different way each time (relative, doubled slashes, "..", links to
// it and to its folder, absolute), all on one page or one to a page, for EMF pages and for the
// metafile clipboard. Each job runs the real imprima in a child process; its wall time, peak
// resident size, result code and the bytes it left are reported against the goal: within 10 s,
// at most 200 MiB plus 4 bytes per byte of its command file and of its largest picture, however
// many pictures it names, and no metafile above the most the metafile reader takes. Run by hand on
// the Release build:
// build-release/bench/lamina-engine-output-bench.

#include "bench/child_process.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "printengine/bitmap_file.h"
#include "printengine/emf/emf_reader.h"
#include "tests/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lm;

constexpr double kSecondsGoal = 10.0;

/// A 24-bit BMP of 2048 pixels a row, as many rows as fit, padded to exactly `size` bytes.
void writeLargestPicture(const std::string &path, std::size_t size, std::uint8_t shade)
{
    constexpr std::int32_t kWidth = 2048;
    const auto rows = static_cast<std::int32_t>((size - 54) / (kWidth * 3));
    testfiles::writeBmpFile(
        path, {.width = kWidth, .height = rows}, size, static_cast<char>(shade));
}

struct Job
{
    const char *name;
    const char *jobLine; ///< "-2, ..." EMF pages, "3, ..." the metafile clipboard
    int commands;        ///< picture commands
    int pictures;        ///< distinct pictures they name in turn
    bool pagePerPicture; ///< a new-page command after each
    bool spelt = false;  ///< one picture, each command naming it another way
};

/// The `n`-th way of naming `folder`pic/p.bmp in a job whose current folder is `folder`: the
/// path's own variants first, then links to the file and links to its folder, made here.
std::string spelling(const std::string &folder, int n)
{
    const std::string forms[] = {folder + "pic/p.bmp",
                                 "pic/p.bmp",
                                 "./pic/p.bmp",
                                 "pic//p.bmp",
                                 "sub/../pic/p.bmp",
                                 folder + "sub/..//pic/./p.bmp"};
    if (n < static_cast<int>(std::size(forms)))
        return forms[n];
    const std::string index = std::to_string(n);
    std::error_code ignored;
    if (n % 2 == 0) {
        fs::create_symlink(folder + "pic/p.bmp", folder + "link" + index + ".bmp", ignored);
        return "link" + index + ".bmp";
    }
    fs::create_directory_symlink("pic", folder + "dir" + index, ignored);
    return "dir" + index + "/p.bmp";
}

struct Output
{
    std::uintmax_t total = 0;
    std::uintmax_t largest = 0;
    int files = 0;
};

/// The metafiles a job left: the EMF pages beside the job file and the clipboard's picture.
Output outputOf(const std::string &folder)
{
    Output o;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".emf")
            continue;
        const std::uintmax_t size = entry.file_size();
        o.total += size;
        o.largest = std::max(o.largest, size);
        ++o.files;
    }
    return o;
}

int resultCodeIn(const std::string &folder)
{
    std::ifstream in(folder + "W_X.TXT");
    int code = 999;
    in >> code;
    return code;
}

} // namespace

int main()
{
    const std::string bin = std::string(LM_BIN_DIR) + "/";
    auto root = platform::createPrivateTemporaryDirectory("lm-engine-output-bench");
    if (!root) {
        std::fprintf(stderr, "%s\n", root.error().c_str());
        return 1;
    }
    constexpr std::size_t kPicture = print::kMaxBitmapFileSize;
    const std::vector<Job> jobs = {
        {"EMF, one picture x 10", "-2, 1.0, 0.5, 0.9", 10, 1, false},
        {"EMF, one picture x 20", "-2, 1.0, 0.5, 0.9", 20, 1, false},
        {"EMF, one picture x 10, 1/page", "-2, 1.0, 0.5, 0.9", 10, 1, true},
        {"EMF, 10 pictures, 1/page", "-2, 1.0, 0.5, 0.9", 10, 10, true},
        {"EMF, 20 pictures, 1/page", "-2, 1.0, 0.5, 0.9", 20, 20, true},
        {"EMF, one picture spelt 20 ways, 1/page", "-2, 1.0, 0.5, 0.9", 20, 1, true, true},
        {"clipboard, one picture x 10", "3, 1.0, 0.5, 0.9", 10, 1, false},
        {"clipboard, one picture x 20", "3, 1.0, 0.5, 0.9", 20, 1, false},
        {"clipboard, 10 pictures", "3, 1.0, 0.5, 0.9", 10, 10, false},
    };

    std::printf("%-40s %8s %12s %8s %11s %11s %7s  %s\n",
                "job",
                "time, s",
                "peak RSS, MB",
                "goal, MB",
                "written, MB",
                "largest, MB",
                "result",
                "goal");
    bool allMet = true;
    int round = 0;
    for (const Job &job : jobs) {
        const std::string folder = *root + std::to_string(++round) + "/";
        fs::create_directories(folder + "pic");
        fs::create_directories(folder + "sub");
        std::string commands;
        for (int i = 0; i < job.commands; ++i) {
            const std::string path =
                job.spelt ? spelling(folder, i)
                          : folder + "picture" + std::to_string(i % job.pictures) + ".bmp";
            commands += "5,20.,30.,100.,100.\r\n" + path + "\r\n";
            if (job.pagePerPicture)
                commands += "10\r\n";
        }
        for (int p = 0; p < job.pictures; ++p)
            writeLargestPicture(job.spelt ? folder + "pic/p.bmp"
                                          : folder + "picture" + std::to_string(p) + ".bmp",
                                kPicture,
                                static_cast<std::uint8_t>(0x40 + p));
        (void)platform::writeFileAtomically(folder + "LME.wyd", commands);
        (void)platform::writeFileAtomically(
            folder + "W_KK.txt", std::string(job.jobLine) + "\r\n" + folder + "LME.wyd\r\n");
        const bench::Measured m = bench::measure([&] {
            if (::chdir(folder.c_str()) != 0)
                return 126;
            return bench::execProgram(bin + "imprima",
                                      {folder + "W_KK.txt"},
                                      {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + folder});
        });
        const Output out = outputOf(folder);
        // Every picture of a job is the largest the engine takes.
        const double bytesGoal = 200.0 * 1024 * 1024 + 4.0 * static_cast<double>(commands.size())
                                 + 4.0 * static_cast<double>(kPicture);
        const bool met = m.seconds <= kSecondsGoal && m.peakBytes <= bytesGoal
                         && out.largest <= print::kMaxMetafileSize;
        allMet = allMet && met;
        std::printf("%-40s %8.2f %12.1f %8.1f %11.1f %11.1f %7d  %s\n",
                    job.name,
                    m.seconds,
                    m.peakBytes / 1e6,
                    bytesGoal / 1e6,
                    static_cast<double>(out.total) / 1e6,
                    static_cast<double>(out.largest) / 1e6,
                    resultCodeIn(folder),
                    met ? "met" : "MISSED");
        fs::remove_all(folder);
    }
    std::printf(
        "pictures of %zu bytes; no metafile above %zu bytes\n", kPicture, print::kMaxMetafileSize);
    fs::remove_all(*root);
    return allMet ? 0 : 1;
}
