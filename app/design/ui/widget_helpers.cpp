#include "app/design/ui/widget_helpers.h"

#include "app/design/gui/pictures.h"

namespace lm::design::widgets {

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

} // namespace lm::design::widgets
