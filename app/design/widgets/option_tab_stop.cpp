#include "app/design/widgets/option_tab_stop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace lm::design::widgets {

namespace {

/// The options that share `option`'s Tab stop, as Qt groups them: the members of its exclusive
/// button group, or the auto-exclusive options under its parent that are in no group. Empty
/// when it is in no set.
QList<QAbstractButton *> optionSet(QAbstractButton *option)
{
    if (!option->isCheckable())
        return {};
    if (const QButtonGroup *group = option->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>();
    if (!option->autoExclusive() || !option->parentWidget())
        return {};
    QList<QAbstractButton *> set = option->parentWidget()->findChildren<QAbstractButton *>();
    set.removeIf([](const QAbstractButton *b) {
        return !b->autoExclusive() || b->group() || !b->isCheckable();
    });
    return set;
}

bool inSomeSet(const QObject *object)
{
    const auto *button = qobject_cast<const QAbstractButton *>(object);
    return button && button->isCheckable() && (button->group() || button->autoExclusive());
}

void setTabStop(QAbstractButton *option, bool stop)
{
    const Qt::FocusPolicy policy = option->focusPolicy();
    option->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

/// Watches every window as it is shown and every option in it (see the header).
class TabStopKeeper : public QObject
{
public:
    using QObject::QObject;

    void onToggled()
    {
        // Now, and once more when the change is whole: a window may lift a set's exclusivity for
        // a moment to clear or set an option, which takes the option out of its set meanwhile.
        QPointer<QAbstractButton> option = qobject_cast<QAbstractButton *>(sender());
        if (option)
            placeOptionTabStop(option);
        QTimer::singleShot(0, this, [option] {
            if (option)
                placeOptionTabStop(option);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                watchWindow(static_cast<QWidget *>(watched));
            break;
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::FocusOut:
            if (inSomeSet(watched))
                placeOptionTabStop(static_cast<QAbstractButton *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchWindow(QWidget *window)
    {
        for (QAbstractButton *option : window->findChildren<QAbstractButton *>()) {
            if (!inSomeSet(option))
                continue;
            connect(option,
                    &QAbstractButton::toggled,
                    this,
                    &TabStopKeeper::onToggled,
                    Qt::UniqueConnection);
            placeOptionTabStop(option);
        }
    }
};

} // namespace

void placeOptionTabStop(QAbstractButton *option)
{
    const QList<QAbstractButton *> set = optionSet(option);
    if (set.size() < 2)
        return;
    QAbstractButton *chosen = nullptr;
    for (QAbstractButton *b : set)
        if (b->isChecked() && !chosen)
            chosen = b;
    // An option of the set that has the focus keeps it and, as Qt gives it, the stop; the stop
    // comes back to the chosen one as the focus leaves it.
    if (auto *focus = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        focus && focus != chosen && set.contains(focus))
        return;
    // Without a choice that can take the focus, every option is a stop until one has it, as Qt
    // starts a set.
    const bool stopAtChoice =
        chosen && chosen->isEnabled() && chosen->isVisibleTo(chosen->window());
    for (QAbstractButton *b : set)
        setTabStop(b, !stopAtChoice || b == chosen);
}

void keepOptionTabStopsOnChosen()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    static QPointer<TabStopKeeper> keeper;
    if (keeper && keeper->parent() == application)
        return;
    keeper = new TabStopKeeper(application);
    application->installEventFilter(keeper);
}

} // namespace lm::design::widgets
