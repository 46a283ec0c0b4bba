#include "app/design/widgets/reader_press.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace lm::design::widgets {

namespace {

const QWidget *&clicking()
{
    static const QWidget *control = nullptr;
    return control;
}

/// The widget that takes the focus given to `w`: `w`, or the last of its focus proxies.
QWidget *focusTakerOf(QWidget *w)
{
    // A chain of proxies is short; a loop of them is a bug Qt warns of, never followed here.
    for (int guard = 0; w->focusProxy() && guard < 16; ++guard)
        w = w->focusProxy();
    return w;
}

bool takesFocusByClick(QWidget *w)
{
    const auto takes = [](const QWidget *x) {
        return (x->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    };
    return takes(w) && takes(focusTakerOf(w));
}

/// The widget a press of the mouse on `control` gives the focus, as Qt picks it: the control, or
/// the nearest one around it that takes the focus by a click. None when the window comes first,
/// or a widget on the way that has the focus already (a press there keeps it).
QWidget *focusedByPressOn(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isEnabled() && takesFocusByClick(w))
            return w;
        if (w->isWindow())
            break;
        const QWidget *proxy = w->focusProxy() ? w->focusProxy() : w;
        if (proxy->hasFocus())
            break;
    }
    return nullptr;
}

/// Notes whether `w` loses the focus while this lives: to another control, or to a window that
/// opens over its own.
class FocusWatch : public QObject
{
public:
    explicit FocusWatch(QWidget *w)
        : m_watched(w)
    {
        w->installEventFilter(this);
    }

    ~FocusWatch() override
    {
        if (m_watched)
            m_watched->removeEventFilter(this);
    }

    FocusWatch(const FocusWatch &) = delete;
    FocusWatch &operator=(const FocusWatch &) = delete;

    bool lost() const { return m_lost; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_watched && event->type() == QEvent::FocusOut)
            m_lost = true;
        return false;
    }

private:
    QPointer<QWidget> m_watched;
    bool m_lost = false;
};

} // namespace

bool blockedByAModalWindow(const QWidget *control)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget *w = control->window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return false;
    return true;
}

void pressAsTheMouseDoes(QWidget *control, const std::function<void()> &click)
{
    if (blockedByAModalWindow(control))
        return;
    const QPointer<QWidget> pressed(control);
    // A press of the mouse reaches a control of the active window only; a reader reaches any.
    QWidget *onto = control->window()->isActiveWindow() ? focusedByPressOn(control) : nullptr;
    if (onto) {
        QWidget *taker = focusTakerOf(onto);
        const FocusWatch watch(taker);
        onto->setFocus(Qt::MouseFocusReason);
        if (!pressed || watch.lost())
            return;
    }
    if (!pressed || !control->isEnabled())
        return;
    const QWidget *outer = std::exchange(clicking(), control);
    click();
    clicking() = outer;
}

bool readerPressClicking(const QWidget *control)
{
    return control && clicking() == control;
}

} // namespace lm::design::widgets
