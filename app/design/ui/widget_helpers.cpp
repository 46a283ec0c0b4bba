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

void setForwardButton(QDialog &dialog, QPushButton *forward)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (forward)
        forward->setDefault(true);
}

} // namespace lm::design::widgets
