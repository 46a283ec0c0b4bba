#pragma once

#include <QAccessibleWidget>
#include <QLabel>

namespace lm::design::widgets {

/// What a screen reader is told of a label: all that Qt tells of it (its role, its name, the
/// text as it reads, the control it labels, its picture), but the caption of a box that has a
/// name of its own tells that name. A reader names a box by the captions that label it, before
/// the box's own name, which holds the caption's words with the unit shown beside the box
/// ("Moment krytyczny Mcr [kNm]", where the caption shows "Mcr"). Nothing shown changes.
class CaptionAccessible : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit CaptionAccessible(QLabel *label);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // QAccessibleImageInterface
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

} // namespace lm::design::widgets
