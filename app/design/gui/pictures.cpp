/*
 * Finds SVG pictures under the content folder and draws them into transparent pixmaps or icons,
 * with a null result when that fails.
 */
#include "app/design/gui/pictures.h"

#include "platform/atomic_file.h"

#include <QPainter>
#include <QSvgRenderer>

namespace lm::design {

std::string picturePath(const std::string &contentFolder, const std::string &name)
{
    // No slash is added after the folder, so it must bring its own: "content/" and "a" give
    // "content/pictures/a.svg".
    return contentFolder + "pictures/" + name + ".svg";
}

QPixmap loadPicture(const std::string &contentFolder, const std::string &name, QSize size)
{
    const std::string path = picturePath(contentFolder, name);
    if (!platform::fileExists(path))
        return {};
    QSvgRenderer renderer(QString::fromStdString(path));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    // Keep the drawing's proportions and centre it in the box.
    QSizeF drawn = renderer.defaultSize();
    // A 200 by 100 drawing in a 50 by 50 box becomes 50 by 25 and starts 12.5 down, which is why
    // sizes are floating-point here.
    drawn.scale(size, Qt::KeepAspectRatio);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF origin((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2);
    renderer.render(&painter, QRectF(origin, drawn));
    return pixmap;
}

QIcon loadPictureIcon(const std::string &contentFolder, const std::string &name, QSize size)
{
    QPixmap pixmap = loadPicture(contentFolder, name, size);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace lm::design
