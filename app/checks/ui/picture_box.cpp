#include "picture_box.h"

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
    m_border = border;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPoint(0, 0), m_image);
    if (m_border) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

} // namespace lm::checks
