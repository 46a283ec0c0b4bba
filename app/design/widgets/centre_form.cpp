/*
 * Centres a window, frame included, in the screen area that panels leave free; without a window or
 * a screen nothing moves.
 */
#include "app/design/widgets/centre_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lm::design {

void CentreForm(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // In an area 1920 wide starting at 0, a window 800 wide gets x = 560.
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

} // namespace lm::design
