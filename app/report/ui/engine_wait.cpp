/*
 * Waits for a process on a second thread while the calling thread runs a local event loop, with a
 * filter on the application dropping input meanwhile. The waiter stores the result, then posts the
 * loop's quit; the caller joins the waiter before it reads the result. Without an application
 * object there is nothing to repaint, and the wait simply blocks.
 */
#include "app/report/ui/engine_wait.h"

#include "platform/process.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>

#include <optional>
#include <thread>

namespace lm::report {

namespace {

int g_swallowed = 0;

class InputSwallower final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::Close:
            ++g_swallowed;
            // Returning true only stops delivery; a close event must also be ignored, or Qt takes
            // it as accepted and closes the window.
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

platform::Result<int> waitRepainting(pid_t pid)
{
    g_swallowed = 0;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return platform::waitForProcessExit(pid);

    QEventLoop loop;
    InputSwallower swallower;
    app->installEventFilter(&swallower);
    std::optional<platform::Result<int>> status;
    // The wait itself blocks a thread of its own; the loop ends as soon as it returns.
    std::thread waiter([&] {
        status.emplace(platform::waitForProcessExit(pid));
        // Queued, so the quit runs on the loop's thread and, if the process ends before exec()
        // starts, waits in the queue; a direct quit that early would be lost.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    waiter.join();
    app->removeEventFilter(&swallower);
    return std::move(*status);
}

int swallowedInputEvents()
{
    return g_swallowed;
}

} // namespace lm::report
