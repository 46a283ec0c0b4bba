// lamina-driver [--until STAGE] [--answers FILE] [--schemes N] [--dump] DIR
//
// Runs the main program's road without a window on the LM.cfg in DIR, which is also the folder
// the program writes to; installed contents come from the driver's own folder. Message boxes go
// to standard error, one line each, answered with their default button. Exit status: 0 the
// stage was reached, 1 the program stopped with a message or a trace file could not be written
// (said, the later stages still run), 2 bad usage, an unusable folder or an answer naming a
// dialog, field or button the driver does not know, or one a dialog cannot take.

#include "app/design/design_data_fields.h"
#include "driver.h"
#include "json_writer.h"
#include "platform/folders.h"

#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace lm::driver;

int usage(const std::string &reason)
{
    std::cerr << "lamina-driver: " << reason
              << " (usage: lamina-driver [--until STAGE] [--answers FILE] [--schemes N] [--dump]"
                 " DIR)\n";
    return 2;
}

std::string stageNames()
{
    std::string names;
    for (const Stage &s : driverStages())
        names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    std::string until = driverStages().back().name;
    std::string answersPath;
    std::string folder;
    bool dump = false;
    int schemes = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--until" || arg == "--answers") {
            if (i + 1 >= argc)
                return usage(arg + " needs a value");
            (arg == "--until" ? until : answersPath) = argv[++i];
        } else if (arg == "--schemes") {
            // The count box of the main window: LM.cfg does not keep it.
            if (i + 1 >= argc)
                return usage(arg + " needs a value");
            const std::string n = argv[++i];
            if (n.size() != 1 || n[0] < '1' || n[0] > '6')
                return usage("--schemes takes 1 to 6");
            schemes = n[0] - '0';
        } else if (arg == "--dump") {
            dump = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage("unknown option " + arg);
        } else if (folder.empty()) {
            folder = arg;
        } else {
            return usage("only one folder may be given");
        }
    }
    if (folder.empty())
        return usage("no folder given");

    std::size_t last = driverStages().size();
    for (std::size_t i = 0; i < driverStages().size(); ++i)
        if (until == driverStages()[i].name)
            last = i;
    if (last == driverStages().size())
        return usage("unknown stage " + until + " (stages: " + stageNames() + ")");

    struct stat info
    {};

    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return usage("not a folder: " + folder);
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return usage("folder cannot be read and written: " + folder);

    DriverMessageBoxes boxes(std::cerr);
    DriverContext ctx{.programFolder = lm::platform::withTrailingSlash(folder),
                      .contentFolder = lm::platform::executableFolder(),
                      .boxes = boxes};
    if (!answersPath.empty()) {
        auto answers = Answers::readFile(answersPath);
        if (!answers)
            return usage(answers.error());
        ctx.answers = std::move(answers.value());
        if (const auto unknown = unknownAnswer(ctx.answers))
            return usage(*unknown);
    }
    for (std::size_t i = 0; i < driverStages().size(); ++i) {
        if (std::string(driverStages()[i].name) == "checks")
            ctx.memberChecks = last >= i;
        if (std::string(driverStages()[i].name) == "report")
            ctx.composeReport = last >= i;
    }

    StageResult result = startUp(ctx);
    ctx.schemeCount = schemes;
    for (std::size_t i = 0; i <= last && result == StageResult::Reached; ++i)
        result = driverStages()[i].run(ctx);
    // An answer a dialog could not take stopped the run: bad usage, with LM.cfg not written.
    if (ctx.refusedAnswer)
        return usage(*ctx.refusedAnswer);
    if (result == StageResult::Reached && !ctx.filesUnwritten)
        result = exitProgram(ctx);

    if (dump) {
        // The dump writes such a value as null; the program never should leave one.
        if (const std::string bad = firstNotFinite(ctx.d); !bad.empty())
            std::cerr << "lamina-driver: " << bad
                      << " holds a value that is not a finite number (dumped as null)\n";
        JsonWriter json(std::cout);
        json.object(ctx.d, [](const auto &d, auto &&visit) {
            lm::design::visitDesignDataFields(d, visit);
        });
        std::cout << '\n';
    }
    return result == StageResult::Reached && !ctx.filesUnwritten ? 0 : 1;
}
