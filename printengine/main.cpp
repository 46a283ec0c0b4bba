// imprima: the print engine. One argument, the job file's path; the result goes to W_X.TXT
// beside it.

#include "platform/folders.h"
#include "printengine/device_factory.h"
#include "printengine/engine.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

/// The engine's outputs through the real back ends.
class BackendOutputs final : public lm::print::OutputProvider
{
public:
    lm::print::DeviceOpening openEmfPages(const std::string &firstPagePath) override
    {
        return lm::print::openEmfPages(firstPagePath);
    }

    lm::print::DeviceOpening openDefaultPrinter(lm::print::Orientation orientation,
                                                int duplex) override
    {
        return lm::print::openDefaultPrinter(orientation, duplex);
    }

    lm::print::DeviceOpening openPrinterWithDialog() override
    {
        return lm::print::openPrinterWithDialog();
    }

    lm::print::DeviceOpening openMetafileClipboard(const std::string &temporaryFolder) override
    {
        return lm::print::openMetafileClipboard(temporaryFolder);
    }

    lm::print::EmfNameChoice askEmfFileName() override { return lm::print::askEmfFileName(); }

    void showDibHeaderMessage() override { lm::print::showDibHeaderMessage(); }
};

std::string currentFolder()
{
    // The error_code overload keeps a working folder that has been deleted or cannot be read from
    // throwing; the fallback "./" also ends in a slash, so either result can have a file name
    // appended directly.
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string("./") : lm::platform::withTrailingSlash(cwd.string());
}

} // namespace

int main(int argc, char **argv)
{
    // Held in a named local declared first, so the application object outlives the outputs and
    // every device the engine opens. This also comes before the argument loop because argc goes in
    // by reference and Qt takes out the options it recognises itself.
    const auto session = lm::print::startBackends(argc, argv);
    lm::print::EngineStart start;
    // Starts at 1 to leave out the program's own name, and sees argc as startBackends left it.
    for (int i = 1; i < argc; ++i)
        start.arguments.emplace_back(argv[i]);
    start.currentFolder = currentFolder();
    start.temporaryFolder = lm::platform::systemTemporaryDirectory();
    BackendOutputs outputs;
    const lm::print::EngineOutcome outcome = lm::print::runEngine(start, outputs);
    return lm::print::exitStatusFor(outcome.i_ret);
}
