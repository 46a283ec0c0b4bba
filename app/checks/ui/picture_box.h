#pragma once

#include <QImage>
#include <QWidget>

namespace lm::checks {

/// A white picture box that keeps its own image (a drawn sketch or an installed picture) and
/// shows it the same whether enabled or not, with an optional single-line border. A click
/// reaches `clicked` only while the box and its parents are enabled.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QSize size, QWidget *parent = nullptr);

    QImage &image() { return m_image; }

    const QImage &image() const { return m_image; }

    void setImage(const QImage &image);

    bool hasBorder() const { return m_border; }

    void setBorder(bool border);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_border = false;
};

} // namespace lm::checks
