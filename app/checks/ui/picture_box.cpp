/*
 * Implements a small image widget that can also act as one option in a set. Mouse and Space both
 * end in press(), which emits clicked; the owner answers by calling setBorder, so the box never
 * marks itself as chosen.
 */
#include "picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace lm::checks {

PictureBox::PictureBox(QSize size, QWidget *parent)
    : QWidget(parent)
    , m_image(size, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    setFixedSize(size);
}

void PictureBox::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PictureBox::setBorder(bool border)
{
    // Owners may set the border on each refresh, so a screen reader is told only of real changes:
    // moving the pick from box 0 to box 2 reports those two.
    const bool changed = border != m_border;
    m_border = border;
    update();
    if (changed && m_pickable)
        tellChosenChanged(this);
}

void PictureBox::setKeyboardPickable()
{
    m_pickable = true;
    // Tab only: a click picks the box without giving it the focus, so a mouse user never sees
    // the focus frame.
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPoint(0, 0), m_image);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
    if (m_border) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        // Inside the border, so a picked box that has the focus shows both.
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    // Keypad arrows carry KeypadModifier, so it is masked out; other modifiers leave the key to
    // the window.
    if (focusPolicy() == Qt::NoFocus
        || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Holding Space down picks once.
        if (!event->isAutoRepeat())
            press();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusSibling(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusSibling(1);
        break;
    default:
        // Enter and the rest belong to the window.
        QWidget::keyPressEvent(event);
    }
}

void PictureBox::focusSibling(int step)
{
    if (!parentWidget())
        return;
    const QList<PictureBox *> boxes =
        parentWidget()->findChildren<PictureBox *>(Qt::FindDirectChildrenOnly);
    // Follows child order without wrapping round. Boxes that are not pickable, such as the scheme
    // sketch, are stepped over; if none is left, the focus stays.
    for (qsizetype i = boxes.indexOf(this) + step; i >= 0 && i < boxes.size(); i += step) {
        PictureBox *box = boxes[i];
        if ((box->focusPolicy() & Qt::TabFocus) && box->isEnabled() && box->isVisible()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Picks as the button goes down, not on release.
    if (event->button() == Qt::LeftButton)
        press();
    QWidget::mousePressEvent(event);
}

} // namespace lm::checks
