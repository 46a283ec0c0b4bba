#include "app/design/widgets/widget_helpers.h"

#include "app/design/gui/pictures.h"
#include "app/design/text_boxes.h"
#include "app/design/widgets/control_behaviour.h"

#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QValidator>

#include <algorithm>

namespace lm::design::widgets {

namespace {

/// Keeps a box's value one line and its typing within a length. Not QLineEdit's own maximum
/// length, which would also cut a longer value the program puts into the box (from a
/// hand-written settings file): such a value stays whole, and an edit may shorten it but never
/// lengthen it.
class OneLineValidator : public QValidator
{
public:
    OneLineValidator(QLineEdit *box, int maxLength)
        : QValidator(box)
        , m_box(box)
        , m_maxLength(maxLength)
        , m_shown(static_cast<int>(box->text().size()))
    {
        connect(box, &QLineEdit::textChanged, this, [this] {
            m_shown = static_cast<int>(m_box->text().size());
        });
    }

    State validate(QString &input, int &pos) const override
    {
        const std::string before = input.toStdString();
        const std::string after = OneLineText(before);
        if (after != before) {
            // A CR LF pair before the cursor became one blank.
            const std::string head = OneLineText(input.left(pos).toStdString());
            input = QString::fromStdString(after);
            pos = static_cast<int>(QString::fromStdString(head).size());
        }
        // setText leaves the box unmodified: the program's value is taken whole. What an edit
        // adds beyond the limit is cut from the end of what it added, before the cursor, as a
        // box's maximum length cuts a paste.
        if (!m_box->isModified())
            return Acceptable;
        const int limit = std::max(m_maxLength, m_shown);
        const int excess = static_cast<int>(input.size()) - limit;
        if (excess > 0 && pos == 0) {
            // A value given whole, validated with the cursor at its start (as a screen reader
            // sets a box), keeps what typing it would keep: its beginning.
            input.truncate(limit);
            return Acceptable;
        }
        if (excess > 0) {
            const int cut = std::min(excess, pos);
            input.remove(pos - cut, cut);
            pos -= cut;
            if (input.size() > limit)
                return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    int m_maxLength;
    int m_shown; ///< the length of the box's value before the edit being validated
};

} // namespace

Pressable::Pressable()
{
    // A reader asks for the control's interface once it exists: ours must be there first.
    installControlBehaviour();
}

void Pressable::tellChosenChanged(QWidget *control)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    tellReader(event);
}

void oneLineBox(QLineEdit *box, int maxLength, const char *tooltip)
{
    box->setToolTip(u8(tooltip));
    box->setValidator(new OneLineValidator(box, maxLength));
}

QPushButton *pictureButton(const QString &name,
                           const std::string &contentFolder,
                           const char *picture,
                           QSize size)
{
    auto *b = named(new QPushButton, name);
    b->setIcon(loadPictureIcon(contentFolder, picture, size));
    b->setIconSize(size);
    b->setFixedSize(size + QSize(10, 10));
    return b;
}

void describePictureButton(QWidget *control, const QString &whatItDoes)
{
    control->setToolTip(whatItDoes);
    control->setAccessibleName(whatItDoes);
}

PictureSwitch::PictureSwitch(std::function<void()> onPress, QWidget *parent)
    : QLabel(parent)
    , Pressable()
    , m_onPress(std::move(onPress))
{
    setFocusPolicy(Qt::TabFocus);
}

void PictureSwitch::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    press();
}

void PictureSwitch::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    press();
}

void PictureSwitch::keyPressEvent(QKeyEvent *event)
{
    // Space alone, as it presses a button (Enter, taken for every window's buttons, never comes
    // here).
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        press();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureSwitch::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(1, 1, -1, -1);
    frame.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void labelOutOfSight(QWidget *control, const QString &text)
{
    // The relation is found among the control's siblings only.
    auto *caption = new QLabel(text, control->parentWidget());
    caption->setTextFormat(Qt::PlainText);
    caption->hide();
    caption->setBuddy(control);
    control->setAccessibleName(text);
    // The keyboard stands in an editable list's line edit, whose siblings are the list's parts
    // only: it is known by its name alone.
    if (auto *list = qobject_cast<QComboBox *>(control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(text);
}

void labelBox(QLineEdit *box, QLabel *caption, const QLabel *unit)
{
    QString words = caption->text();
    if (caption->textFormat() == Qt::RichText
        || (caption->textFormat() == Qt::AutoText && Qt::mightBeRichText(words))) {
        words = QTextDocumentFragment::fromHtml(words).toPlainText().simplified();
        caption->setAccessibleName(words);
    }
    words = words.simplified();
    if (words.endsWith(QLatin1Char('=')))
        words = words.chopped(1).trimmed();
    // A caption with no words (a row not in use) names nothing, not even its unit.
    if (unit && !words.isEmpty())
        words += u8(" [") + unit->text() + QLatin1Char(']');
    box->setAccessibleName(words);
    caption->setBuddy(box);
}

void setForwardButton(QDialog &dialog, QPushButton *forward)
{
    // Enter on a focused button still presses that button.
    installControlBehaviour();
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (forward)
        forward->setDefault(true);
}

} // namespace lm::design::widgets
