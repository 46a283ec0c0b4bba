#include "app/design/widgets/list_accessible.h"

#include "app/design/widgets/control_behaviour.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

namespace lm::design::widgets {

namespace {

/// Tells a reader the item the keys choose in a closed list that has the keyboard (the arrows,
/// Home, End, a letter, the wheel) as the list's new text, in place of its text told selected:
/// Orca speaks an inserted text only when it is selected, and nothing of the name or the
/// selection Qt tells of a list's change. The old text's removal is not told, for Orca speaks
/// the removal of a selected text as "selection deleted"; the item taking the reader's focus
/// instead made Orca present the whole hidden pop-up list first, seconds late. A choice made in
/// the open list was spoken there; the program's own changes are not told; an editable list is
/// read in its line edit.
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
        const QString chosen = m_list->currentText();
        if (chosen.isEmpty())
            return;
        QAccessibleTextInsertEvent told(m_list, 0, chosen);
        tellReader(told);
    }

    QComboBox *m_list;
    bool m_keysAtWork = false;
};

} // namespace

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

int ListAccessible::selectionCount() const
{
    return characterCount() > 0 ? 1 : 0;
}

void ListAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

} // namespace lm::design::widgets
