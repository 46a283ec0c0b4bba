/*
 * Answers a screen reader's questions about tab bars. Qt asks the factory for a bar's interface;
 * that interface makes one for a tab when the child is first asked for, registers it with
 * QAccessible and keeps its id, while the scroll buttons are looked up afresh each time. A tab's
 * interface holds a guarded pointer to the bar and an index, so its answers describe whichever tab
 * stands at that index now. Installing the factory also drops other interfaces that bars already
 * had.
 */
#include "app/design/widgets/tab_bar_accessible.h"

#include "app/design/widgets/mnemonic_text.h"
#include "app/design/widgets/reader_press.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace lm::design::widgets {

namespace {

/// One tab of a bar, as Qt tells it; its description falls back on its page's.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller turns the void pointer straight back into the action interface. With two base
        // classes, a plain `this` would point at the wrong one, so the cast comes first.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    // The guarded pointer turns null when the bar is destroyed, and tabs may be removed after this
    // was made: with 3 tabs left, index 2 is valid and index 3 is not.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }

    QObject *object() const override { return nullptr; }

    QWindow *window() const override
    {
        QAccessibleInterface *bar = parent();
        return bar ? bar->window() : nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::PageTab; }

    /// The bar's state, focused while it is the current tab (as Qt tells a tab).
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A disabled or hidden bar so makes its tabs disabled or hidden too. The focused flag is
        // overwritten afterwards, or every tab would carry the bar's.
        state = parent()->state();
        state.focused = m_index == m_bar->currentIndex();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // tabRect counts from the bar's corner, a reader from the screen's: a tab at x 40 in a bar
        // at x 300 is told at 340.
        return m_bar->tabRect(m_index).translated(m_bar->mapToGlobal(QPoint(0, 0)));
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? withoutMnemonicMarker(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Accelerator:
            return mnemonicKeyOf(m_bar->tabText(m_index));
        case QAccessible::Description: {
            QString description = m_bar->tabToolTip(m_index);
            // A tab widget's pages share the indexes of its own bar's tabs. Any other bar standing
            // in a tab widget is kept out by the tabBar() test, as its index would pick an
            // unrelated page.
            const auto *tabs = qobject_cast<const QTabWidget *>(m_bar->parentWidget());
            if (description.isEmpty() && tabs && tabs->tabBar() == m_bar && tabs->widget(m_index))
                description = tabs->widget(m_index)->accessibleDescription();
            return description;
        }
        case QAccessible::Help:
            return m_bar->tabWhatsThis(m_index);
        default:
            return {};
        }
    }

    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override
    {
        return m_bar ? QAccessible::queryAccessibleInterface(m_bar.data()) : nullptr;
    }

    QAccessibleInterface *child(int) const override { return nullptr; }

    int childCount() const override { return 0; }

    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        // A reader may act on a tab it asked for earlier, so the tab is checked again here. The
        // page turns without the focus being moved.
        if (isValid() && actionName == pressAction() && !blockedByAModalWindow(m_bar))
            m_bar->setCurrentIndex(m_index);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const QTabBar *bar() const { return m_bar.data(); }

    int index() const { return m_index; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {}

    ~TabBarAccessible() override
    {
        // child() registered these with Qt, which keeps them until they are deleted by id;
        // otherwise they would outlive the bar's interface.
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    /// The current tab's name, as Qt names a tab bar.
    QString text(QAccessible::Text t) const override
    {
        // The current index is -1 in a bar without tabs, which then has an empty name.
        const int current = bar()->currentIndex();
        if (t == QAccessible::Name && current >= 0) {
            const QString name = bar()->accessibleTabName(current);
            return name.isEmpty() ? withoutMnemonicMarker(bar()->tabText(current)) : name;
        }
        if (t == QAccessible::Accelerator && current >= 0)
            return mnemonicKeyOf(bar()->tabText(current));
        return {};
    }

    int childCount() const override
    {
        // Must count as child() and indexOfChild() do: 6 tabs and 2 shown buttons make 8 children,
        // the buttons at 6 and 7.
        return bar()->count() + static_cast<int>(shownScrollButtons().size());
    }

    /// The tabs, then the scroll buttons shown.
    QAccessibleInterface *child(int index) const override
    {
        const int tabs = bar()->count();
        if (index < 0)
            return nullptr;
        if (index < tabs) {
            // An index not asked for before gives 0, no id. A known one gives the same interface
            // again, so the reader sees one lasting object for each place.
            if (const QAccessible::Id id = m_tabs.value(index))
                return QAccessible::accessibleInterface(id);
            auto *tab = new TabAccessible(bar(), index);
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton *> buttons = shownScrollButtons();
        return index - tabs < buttons.size()
                   ? QAccessible::queryAccessibleInterface(buttons[index - tabs])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // Tabs are told by type before the search by object, since a tab's object() is null and
        // would match no button.
        if (const auto *tab = dynamic_cast<const TabAccessible *>(child))
            return tab->bar() == bar() && tab->isValid() ? tab->index() : -1;
        const int button = static_cast<int>(
            shownScrollButtons().indexOf(qobject_cast<QToolButton *>(child->object())));
        return button >= 0 ? bar()->count() + button : -1;
    }

    /// The tab told as focused: the current one (as Qt tells it).
    QAccessibleInterface *focusChild() const override
    {
        for (int i = 0; i < bar()->count(); ++i)
            if (QAccessibleInterface *tab = child(i); tab && tab->state().focused)
                return tab;
        return nullptr;
    }

private:
    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    QList<QToolButton *> shownScrollButtons() const
    {
        QList<QToolButton *> shown;
        // isVisibleTo leaves the bar's own visibility out of account, so the count stays the same
        // while its window is hidden.
        for (QToolButton *button : bar()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(bar()))
                shown.push_back(button);
        return shown;
    }

    // Filled by child(), which is const, hence mutable; entries stay when tabs are removed.
    mutable QMap<int, QAccessible::Id> m_tabs;
};

// Qt asks with the object's class name, then with its base classes' names, so a class derived from
// QTabBar arrives here too unless answered earlier.
QAccessibleInterface *tabBarInterface(const QString &className, QObject *object)
{
    auto *bar = qobject_cast<QTabBar *>(object);
    return bar && className == QLatin1String("QTabBar") ? new TabBarAccessible(bar) : nullptr;
}

} // namespace

void installTabBarInterface()
{
    QAccessible::installFactory(tabBarInterface);
    // Qt keeps the interface it first made for a bar: one made before is made anew.
    for (QWidget *w : QApplication::allWidgets()) {
        auto *bar = qobject_cast<QTabBar *>(w);
        if (!bar)
            continue;
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(bar);
        // The cast spares interfaces made here, so a repeated call does not discard them.
        if (told && !dynamic_cast<TabBarAccessible *>(told))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
    }
}

} // namespace lm::design::widgets
