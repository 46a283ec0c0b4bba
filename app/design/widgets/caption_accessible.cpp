/*
 * Tells an accessibility client what a QLabel shows, what it is called and which widget it labels.
 * The name is sought in a fixed order, the first that is not empty winning: the accessible name of
 * a buddy QLineEdit, the label's own accessible name, its shown text, then Qt's answer. The buddy
 * also supplies the relation that leads from the caption to its control.
 */
#include "app/design/widgets/caption_accessible.h"

#include "app/design/widgets/mnemonic_text.h"

#include <QLineEdit>
#include <QTextDocument>

namespace lm::design::widgets {

CaptionAccessible::CaptionAccessible(QLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{}

void *CaptionAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Offered for a text label too; its image size is then empty.
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role CaptionAccessible::role() const
{
    if (!label()->pixmap().isNull() || !label()->picture().isNull())
        return QAccessible::Graphic;
    if (label()->movie())
        return QAccessible::Animation;
    return QAccessibleWidget::role();
}

QAccessible::State CaptionAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

QString CaptionAccessible::text(QAccessible::Text t) const
{
    QString told;
    if (t == QAccessible::Name) {
        // Asked anew each time: a box may be named, or a caption given to it, at any time.
        if (const auto *box = qobject_cast<const QLineEdit *>(label()->buddy()))
            told = box->accessibleName();
        if (told.isEmpty())
            told = widget()->accessibleName();
        if (told.isEmpty()) {
            const QString shown = label()->text();
            // Rich text is reduced to its plain words, so that markup is not read aloud. Under
            // AutoText the content decides.
            if (label()->textFormat() == Qt::RichText
                || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
                QTextDocument document;
                document.setHtml(shown);
                told = document.toPlainText();
            } else {
                told = shown;
            }
            // A caption with a buddy marks the buddy's mnemonic: the marker is not read.
            if (label()->buddy())
                told = withoutMnemonicMarker(told);
        }
    }
    return told.isEmpty() ? QAccessibleWidget::text(t) : told;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
CaptionAccessible::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    // The pair says what the other object is to this label: the buddy is the one labelled. Without
    // a buddy the query gives null and nothing is added.
    if (match & QAccessible::Labelled) {
        if (QAccessibleInterface *labelled =
                QAccessible::queryAccessibleInterface(label()->buddy()))
            related.append({labelled, QAccessible::Labelled});
    }
    return related;
}

QString CaptionAccessible::imageDescription() const
{
    return widget()->toolTip();
}

QSize CaptionAccessible::imageSize() const
{
    // The pixmap's own size, not the label's.
    return label()->pixmap().size();
}

QPoint CaptionAccessible::imagePosition() const
{
    // A label showing a QPicture or a movie has no pixmap, so it gets the null point too.
    if (label()->pixmap().isNull())
        return QPoint();
    // The label's own top left corner on the screen, where it shows the picture.
    return label()->mapToGlobal(QPoint(0, 0));
}

} // namespace lm::design::widgets
