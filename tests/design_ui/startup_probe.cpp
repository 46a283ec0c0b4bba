// Start-up probe (a test tool, not installed): does what lamina's main does up to the main
// window being shown on the screen, then prints the wall-clock time in nanoseconds since the
// epoch and ends, so a script can time "program started -> window shown".

#include "app/design/widgets/qt_message_boxes.h"
#include "app/program/lamina_program.h"
#include "platform/folders.h"

#include <QApplication>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {
long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace

int main(int argc, char *argv[])
{
    const long long start = nowNs();
    QApplication app(argc, argv);
    const long long appMade = nowNs();
    const std::string folder = lm::platform::executableFolder();
    auto data = std::make_unique<lm::design::DesignData>();
    lm::design::QtMessageBoxes messages;
    lm::program::LaminaProgram program(*data, messages, {folder, folder, folder});
    const long long windowMade = nowNs();
    program.window().startUp();
    const long long startedUp = nowNs();
    program.window().show();
    while (!program.window().windowHandle() || !program.window().windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    const long long shown = nowNs();
    // Phases on standard error (ms): application, window built, load step, shown.
    std::fprintf(stderr,
                 "%lld %lld %lld %lld\n",
                 (appMade - start) / 1000000,
                 (windowMade - appMade) / 1000000,
                 (startedUp - windowMade) / 1000000,
                 (shown - startedUp) / 1000000);
    std::printf("%lld\n", shown);
    return 0;
}
