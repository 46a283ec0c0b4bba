// A stand-in for the print engine in the report window's tests. It records what it was given
// (its arguments, TMPDIR, the job file's lines and the first line of each command file the job
// names) in fake-engine.log beside the job file, leaves the preview the test prepared as the
// metafile clipboard for a preview job, and writes W_X.TXT as the engine does. fake-engine.cfg
// beside the job file says how it answers:
//   result <kod> <i_ret>   the result for jobs of that kod (default 1)
//   exit <status>          the exit status (default: 1 for a result below 0, else 0)
//   no-result-file         leave no W_X.TXT
//   sleep <ms>             take this long before ending

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> readLines(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string firstLine(const std::string &path)
{
    const std::vector<std::string> lines = readLines(path);
    return lines.empty() ? std::string("(missing)") : lines.front();
}

bool copyWhole(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    const std::string temporary = to + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << in.rdbuf();
        if (!out)
            return false;
    }
    return std::rename(temporary.c_str(), to.c_str()) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string job = argc > 1 ? argv[1] : "";
    const std::string folder = job.substr(0, job.rfind('/') + 1);
    const char *tmp = std::getenv("TMPDIR");
    const std::string tmpdir = tmp ? tmp : "";

    std::ofstream log(folder + "fake-engine.log", std::ios::app | std::ios::binary);
    log << "call\n";
    log << "argc " << argc - 1 << "\n";
    for (int i = 1; i < argc; ++i)
        log << "arg " << argv[i] << "\n";
    log << "tmpdir " << tmpdir << "\n";
    const std::vector<std::string> jobLines = readLines(job);
    for (const std::string &line : jobLines)
        log << "job " << line << "\n";
    for (std::size_t i = 1; i < jobLines.size(); ++i)
        log << "file " << jobLines[i] << " | " << firstLine(jobLines[i]) << "\n";
    log.flush();

    const int kod = jobLines.empty() ? 1 : std::atoi(jobLines.front().c_str());
    int i_ret = 1;
    int exitStatus = -1;
    bool resultFile = true;
    int sleepMs = 0;
    for (const std::string &line : readLines(folder + "fake-engine.cfg")) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "result") {
            int forKod = 0, value = 0;
            words >> forKod >> value;
            if (forKod == kod)
                i_ret = value;
        } else if (word == "exit") {
            words >> exitStatus;
        } else if (word == "no-result-file") {
            resultFile = false;
        } else if (word == "sleep") {
            words >> sleepMs;
        }
    }
    if (sleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    if ((kod == 3 || kod == -3) && i_ret > 0)
        copyWhole(folder + "fake-preview.emf", tmpdir + "imprima-clipboard.emf");
    if (resultFile) {
        std::ofstream result(folder + "W_X.TXT", std::ios::binary);
        char text[40];
        std::snprintf(text, sizeof text, "%12d%12d\r\n", i_ret, 1);
        result << text;
    }
    return exitStatus >= 0 ? exitStatus : (i_ret < 0 ? 1 : 0);
}
