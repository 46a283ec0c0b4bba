#pragma once

#include "app/design/widgets/widget_helpers.h"

#include <QImage>
#include <QWidget>

namespace lm::checks {

/// A white picture box that keeps its own image (a drawn sketch or an installed picture) and
/// shows it the same whether enabled or not, with an optional single-line border. A click
/// reaches `clicked` only while the box and its parents are enabled. A pickable box takes the
/// focus by Tab (never by a click), shows it by a focus frame, and Space reaches `clicked` as a
/// click does; the arrow keys move the focus to the pickable box before or after it among its
/// siblings. A pickable box is one of a set to pick from, whose border shows the one picked: a
/// screen reader knows it as an option, checked while it has the border, whose one action,
/// Toggle, reaches `clicked` too. (A reader calls an action by its place among the actions told;
/// Press is told for none of the boxes.)
class PictureBox : public QWidget, public design::widgets::Pressable
{
    Q_OBJECT

public:
    explicit PictureBox(QSize size, QWidget *parent = nullptr);

    QImage &image() { return m_image; }

    const QImage &image() const { return m_image; }

    void setImage(const QImage &image);

    bool hasBorder() const { return m_border; }

    void setBorder(bool border);

    /// Lets the keyboard and a screen reader reach and pick the box (see above); Enter is left
    /// to the window.
    void setKeyboardPickable();

    bool isPressable() const override { return m_pickable; }

    void press() override { emit clicked(); }

    std::optional<bool> chosen() const override
    {
        return m_pickable ? std::optional<bool>(m_border) : std::nullopt;
    }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Moves the focus to the nearest pickable sibling box `step` places on (-1 or 1).
    void focusSibling(int step);

    QImage m_image;
    bool m_border = false;
    bool m_pickable = false;
};

} // namespace lm::checks
