#include "app/design/widgets/option_frame_accessible.h"

#include "app/design/widgets/mnemonic_text.h"
#include "app/design/widgets/widget_helpers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <iterator>
#include <vector>

namespace lm::design::widgets {

namespace {

/// The widgets Qt tells as children of `w`, in its order: the child widgets that are no windows,
/// and none of the helpers it leaves out.
QList<QWidget *> toldChildWidgets(const QWidget *w)
{
    QList<QWidget *> kids;
    for (QObject *o : w->children()) {
        auto *kid = qobject_cast<QWidget *>(o);
        if (!kid || kid->isWindow() || qobject_cast<QFocusFrame *>(kid)
            || qobject_cast<QMenu *>(kid) || kid->objectName() == QLatin1String("qt_rubberband")
            || kid->objectName() == QLatin1String("qt_spinbox_lineedit"))
            continue;
        kids.push_back(kid);
    }
    return kids;
}

/// Whether `w` tells itself as an option, one choice of a set it makes with its siblings that do
/// too (a sketch to pick, say).
bool isPickedChoice(const QWidget *w)
{
    const auto *choice = dynamic_cast<const Pressable *>(w);
    return choice && choice->isPressable() && choice->chosen().has_value();
}

/// The options among `kids` when they are one set: the radio buttons as Qt makes them one, all in
/// one button group or all auto-exclusive in none; where there are none, the choices that tell
/// themselves as options. Empty otherwise.
QList<QWidget *> optionsAmong(const QList<QWidget *> &kids)
{
    QList<QAbstractButton *> radios;
    for (QWidget *kid : kids)
        if (auto *option = qobject_cast<QRadioButton *>(kid))
            radios.push_back(option);
    QList<QWidget *> options;
    for (QAbstractButton *option : radios) {
        const bool sameSet = option->group() ? option->group() == radios.front()->group()
                                             : option->autoExclusive() && !radios.front()->group();
        if (!sameSet)
            return {};
        options.push_back(option);
    }
    if (options.isEmpty())
        std::copy_if(kids.begin(), kids.end(), std::back_inserter(options), isPickedChoice);
    return options;
}

class OptionSetAccessible;

class OptionFrameAccessible : public QAccessibleWidget
{
public:
    explicit OptionFrameAccessible(QGroupBox *frame)
        : QAccessibleWidget(frame, QAccessible::Grouping)
    {}

    ~OptionFrameAccessible() override
    {
        if (m_setId)
            QAccessible::deleteAccessibleInterface(m_setId);
    }

    /// A frame made checkable after it was first told is told as Qt tells a checkable one.
    QAccessible::Role role() const override
    {
        return frame()->isCheckable() ? QAccessible::CheckBox : QAccessible::Grouping;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = frame()->isCheckable();
        state.checked = frame()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (frame()->isCheckable())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction() && frame()->isCheckable())
            frame()->setChecked(!frame()->isChecked());
        else
            QAccessibleWidget::doAction(actionName);
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            text = withoutMnemonicMarker(frame()->title());
        else if (text.isEmpty() && t == QAccessible::Description)
            text = frame()->toolTip();
        else if (text.isEmpty() && t == QAccessible::Accelerator)
            text = mnemonicKeyOf(frame()->title());
        return text;
    }

    /// As Qt tells a titled frame: it labels each of its widgets.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && !frame()->title().isEmpty())
            for (QWidget *kid : toldChildWidgets(frame()))
                if (QAccessibleInterface *told = QAccessible::queryAccessibleInterface(kid))
                    relations.append({told, QAccessible::Labelled});
        return relations;
    }

    int childCount() const override { return static_cast<int>(told().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QAccessibleInterface *> children = told();
        return index >= 0 && index < static_cast<int>(children.size())
                   ? children[static_cast<std::size_t>(index)]
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<QAccessibleInterface *> children = told();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == child)
                return static_cast<int>(i);
        return -1;
    }

    /// The frame's options that are not hidden within it, while they need a part of their own.
    QList<QWidget *> gatheredOptions() const
    {
        const QList<QWidget *> kids = toldChildWidgets(frame());
        const QList<QWidget *> options = optionsAmong(kids);
        QList<QWidget *> shown;
        for (QWidget *option : options)
            if (option->isVisibleTo(frame()))
                shown.push_back(option);
        if (options.isEmpty() || (kids.size() == options.size() && shown.size() == options.size()))
            return {};
        return shown;
    }

    /// The part the options stand in, or nullptr while they need none.
    QAccessibleInterface *optionSet() const;

private:
    QGroupBox *frame() const { return static_cast<QGroupBox *>(widget()); }

    /// The children as told: the frame's widgets, its options gathered into their part.
    std::vector<QAccessibleInterface *> told() const
    {
        const QList<QWidget *> kids = toldChildWidgets(frame());
        QAccessibleInterface *set = optionSet();
        const QList<QWidget *> options = set ? optionsAmong(kids) : QList<QWidget *>();
        std::vector<QAccessibleInterface *> children;
        for (QWidget *kid : kids) {
            if (options.contains(kid)) {
                if (std::find(children.begin(), children.end(), set) == children.end())
                    children.push_back(set);
                continue;
            }
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(kid))
                children.push_back(iface);
        }
        return children;
    }

    mutable QAccessible::Id m_setId = 0;
};

/// The part of a frame that holds its shown options: no name, no words, the options' area.
class OptionSetAccessible : public QAccessibleInterface
{
public:
    explicit OptionSetAccessible(QGroupBox *frame)
        : m_frame(frame)
    {}

    bool isValid() const override { return !m_frame.isNull(); }

    QObject *object() const override { return nullptr; }

    QWindow *window() const override
    {
        QAccessibleInterface *frame = parent();
        return frame ? frame->window() : nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::Client; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_frame || !m_frame->isVisible())
            state.invisible = true;
        return state;
    }

    QRect rect() const override
    {
        QRect area;
        for (int i = 0; i < childCount(); ++i)
            area |= child(i)->rect();
        return area;
    }

    QString text(QAccessible::Text) const override { return {}; }

    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override
    {
        return m_frame ? QAccessible::queryAccessibleInterface(m_frame.data()) : nullptr;
    }

    int childCount() const override { return static_cast<int>(options().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = options();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const QList<QWidget *> shown = options();
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown[i] == child->object())
                return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *option = child(i); option && option->rect().contains(x, y))
                return option;
        return nullptr;
    }

private:
    QList<QWidget *> options() const
    {
        auto *frame = dynamic_cast<OptionFrameAccessible *>(parent());
        return frame ? frame->gatheredOptions() : QList<QWidget *>();
    }

    QPointer<QGroupBox> m_frame;
};

QAccessibleInterface *OptionFrameAccessible::optionSet() const
{
    if (gatheredOptions().isEmpty())
        return nullptr;
    if (!m_setId) {
        auto *set = new OptionSetAccessible(frame());
        m_setId = QAccessible::registerAccessibleInterface(set);
    }
    return QAccessible::accessibleInterface(m_setId);
}

QAccessibleInterface *optionFrameInterface(const QString &className, QObject *object)
{
    auto *frame = qobject_cast<QGroupBox *>(object);
    if (!frame || className != QLatin1String("QGroupBox") || frame->isCheckable())
        return nullptr;
    return new OptionFrameAccessible(frame);
}

} // namespace

void installOptionFrameInterface()
{
    QAccessible::installFactory(optionFrameInterface);
    // Qt keeps the interface it first made for a frame: one made before is made anew.
    for (QWidget *w : QApplication::allWidgets()) {
        auto *frame = qobject_cast<QGroupBox *>(w);
        if (!frame || frame->isCheckable())
            continue;
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(frame);
        if (told && !dynamic_cast<OptionFrameAccessible *>(told))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
    }
}

QAccessibleInterface *optionSetOf(const QWidget *option)
{
    auto *frame = option && (qobject_cast<const QRadioButton *>(option) || isPickedChoice(option))
                      ? qobject_cast<QGroupBox *>(option->parentWidget())
                      : nullptr;
    auto *told =
        frame ? dynamic_cast<OptionFrameAccessible *>(QAccessible::queryAccessibleInterface(frame))
              : nullptr;
    return told ? told->optionSet() : nullptr;
}

} // namespace lm::design::widgets
