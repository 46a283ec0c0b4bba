#include "dialog_widgets.h"

#include "app/design/ui/pictures.h"

namespace lm::checks::widgets {

QPushButton *pictureButton(const char *name, const std::string &contentFolder, const char *picture)
{
    auto *b = named(new QPushButton, name);
    const QSize size(64, 40);
    b->setIcon(design::loadPictureIcon(contentFolder, picture, size));
    b->setIconSize(size);
    b->setFixedSize(size + QSize(10, 10));
    return b;
}

QLabel *symbolLabel(const char *symbol, const char *index, const char *after)
{
    auto *l = new QLabel(u8(symbol) + u8("<sub>") + u8(index) + u8("</sub>") + u8(after));
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace lm::checks::widgets
