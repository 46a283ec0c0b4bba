#include "app/design/widgets/list_accessible.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

namespace lm::design::widgets {

namespace {

/// Tells a reader the item the keys choose in a closed list that has the keyboard (the arrows,
/// Home, End, a letter, the wheel): the item takes the reader's focus, as in the open list,
/// while the keyboard stays with the list. Orca speaks neither the name nor the selection that
/// Qt tells of a list's change. A choice made in the open list was spoken there; the program's
/// own changes are not told; an editable list is read in its line edit.
class ChoiceTeller : public QObject
{
public:
    explicit ChoiceTeller(QComboBox *list)
        : QObject(list)
        , m_list(list)
    {
        setObjectName(QString::fromLatin1(kName));
        list->installEventFilter(this);
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            // Told once the change is over: after Qt's own notice and whatever the window does
            // with the new item.
            if (m_keysAtWork)
                QTimer::singleShot(0, this, [this] { tell(); });
        });
    }

    static constexpr const char *kName = "lm_choice_teller";

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel) {
            // The list changes as it takes the event, once this filter has let it through.
            m_keysAtWork = true;
            QTimer::singleShot(0, this, [this] { m_keysAtWork = false; });
        }
        return false;
    }

private:
    void tell()
    {
        if (!m_list->hasFocus() || m_list->isEditable() || m_list->view()->isVisible())
            return;
        if (QAccessibleInterface *item = chosenItem(m_list)) {
            QAccessibleEvent chosen(item, QAccessible::Focus);
            QAccessible::updateAccessibility(&chosen);
        }
    }

    QComboBox *m_list;
    bool m_keysAtWork = false;
};

} // namespace

QAccessibleInterface *chosenItem(QComboBox *list)
{
    if (list->currentIndex() < 0)
        return nullptr;
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface *items = told ? told->child(0) : nullptr;
    QAccessibleTableInterface *table = items ? items->tableInterface() : nullptr;
    return table ? table->cellAt(list->currentIndex(), list->modelColumn()) : nullptr;
}

ListAccessible::ListAccessible(QComboBox *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
    // The interface may be made anew for the same list: one teller for each list.
    if (!list->findChild<QObject *>(QString::fromLatin1(ChoiceTeller::kName),
                                    Qt::FindDirectChildrenOnly))
        new ChoiceTeller(list);
}

void *ListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // An editable list is read in its own line edit.
    if (type == QAccessible::TextInterface && !list()->isEditable())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *ListAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(list()->view());
    if (index == 1 && list()->isEditable())
        return QAccessible::queryAccessibleInterface(list()->lineEdit());
    return nullptr;
}

int ListAccessible::childCount() const
{
    return list()->isEditable() ? 2 : 1;
}

QAccessibleInterface *ListAccessible::childAt(int x, int y) const
{
    if (list()->isEditable() && list()->lineEdit()->rect().contains(x, y))
        return child(1);
    return nullptr;
}

int ListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == list()->view())
        return 0;
    if (list()->isEditable() && child->object() == list()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *ListAccessible::focusChild() const
{
    // An editable list is the focus proxy of its line edit, where the keys go.
    return list()->isEditable() ? child(1) : nullptr;
}

QString ListAccessible::text(QAccessible::Text t) const
{
    QString told;
    switch (t) {
    case QAccessible::Name: // on Linux a list is named by its labels; its name is its value
    case QAccessible::Value:
        told = list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
        break;
    case QAccessible::Accelerator:
        told = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        break;
    default:
        break;
    }
    return told.isEmpty() ? QAccessibleWidget::text(t) : told;
}

QAccessible::State ListAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = isValid() && list()->view()->isVisible();
    state.editable = list()->isEditable();
    return state;
}

QStringList ListAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString ListAccessible::localizedActionDescription(const QString &actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return QString();
}

void ListAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (list()->view()->isVisible())
        list()->hidePopup();
    else
        list()->showPopup();
}

QStringList ListAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

void ListAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

} // namespace lm::design::widgets
