#pragma once

// What a screen reader on Linux (Orca) finds in Qt's accessible tree, worked out from the tree as
// it works it out from the bus: an object's place in its set, and the words it says as a dialog,
// or a frame within one, is entered.

#include <QAccessible>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lm::test {

/// An object's place in its set as a reader says it ("index + 1 of total").
struct PlaceInSet
{
    int index = -1;
    int total = -1;

    bool operator==(const PlaceInSet &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const PlaceInSet &place)
{
    return out << (place.index + 1) << " of " << place.total;
}

/// Whether a reader takes `child` of `parent` for a dead object and passes it by: one its parent
/// does not know, or one no longer valid.
inline bool toldAsDead(QAccessibleInterface *parent, QAccessibleInterface *child)
{
    return !child || !child->isValid() || child->state().invalid || parent->indexOfChild(child) < 0;
}

/// Where a reader says `told` stands: among the children of its parent, the dead left out.
inline PlaceInSet placeAsReaderSays(QAccessibleInterface *told)
{
    QAccessibleInterface *parent = told ? told->parent() : nullptr;
    if (!parent)
        return {};
    std::vector<QAccessibleInterface *> siblings;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface *c = parent->child(i); !toldAsDead(parent, c))
            siblings.push_back(c);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == told)
            return {static_cast<int>(i), static_cast<int>(siblings.size())};
    return {};
}

inline PlaceInSet placeAsReaderSays(QWidget *w)
{
    return placeAsReaderSays(QAccessible::queryAccessibleInterface(w));
}

/// `told` stands where its parents say, all the way up to its window: each is the child of its
/// parent at the index the parent gives it, so that a reader finds the same tree going down
/// from the window as going up from the focus.
inline void expectToldWhereItStands(QAccessibleInterface *told)
{
    ASSERT_NE(told, nullptr);
    for (QAccessibleInterface *at = told; at && at->role() != QAccessible::Application;) {
        QAccessibleInterface *parent = at->parent();
        if (!parent)
            break;
        const int index = parent->indexOfChild(at);
        EXPECT_GE(index, 0) << at->text(QAccessible::Name).toStdString() << " (role " << at->role()
                            << ") is no child of its parent";
        if (index >= 0) {
            EXPECT_EQ(parent->child(index), at) << at->text(QAccessible::Name).toStdString();
        }
        at = parent;
    }
}

/// The roles whose inside a reader leaves out when it looks for loose captions.
inline bool keepsItsInsideToItself(QAccessible::Role role)
{
    return role == QAccessible::ComboBox || role == QAccessible::List
           || role == QAccessible::MenuBar || role == QAccessible::PopupMenu
           || role == QAccessible::Table || role == QAccessible::Tree;
}

/// The loose captions a reader reads out as `container` (a dialog, a frame) is entered, in the
/// order they stand: the shown captions under it that label nothing and are labelled by nothing,
/// of at least `minimumWords` words (a reader asks 3 in a dialog and a frame), other than the
/// container's own name or their own parent's.
inline QStringList looseCaptions(QAccessibleInterface *container, int minimumWords = 3)
{
    QStringList captions;
    const QString root = container->text(QAccessible::Name);
    std::vector<QAccessibleInterface *> toVisit{container};
    while (!toVisit.empty()) {
        QAccessibleInterface *at = toVisit.back();
        toVisit.pop_back();
        for (int i = at->childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *c = at->child(i);
            if (!c || c->state().invisible || keepsItsInsideToItself(c->role()))
                continue;
            toVisit.push_back(c);
            if (c->role() != QAccessible::StaticText || !c->relations().isEmpty())
                continue;
            const QString name = c->text(QAccessible::Name);
            const qsizetype words =
                name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
            if (words < minimumWords || name == root || root.contains(name)
                || name == at->text(QAccessible::Name) || captions.contains(name))
                continue;
            captions.push_back(name);
        }
    }
    return captions;
}

/// What a reader says as `dialog` opens, after its name and role: its loose captions, or where
/// it has none, its description.
inline QString saidAsDialogOpens(QWidget &dialog)
{
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(&dialog);
    const QStringList captions = looseCaptions(told);
    return captions.isEmpty() ? told->text(QAccessible::Description)
                              : captions.join(QLatin1Char(' '));
}

} // namespace lm::test
