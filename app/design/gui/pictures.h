#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <string>

namespace lm::design {

/// Path of the installed picture `name` ("ilsProfil_6") under the content folder.
std::string picturePath(const std::string &contentFolder, const std::string &name);

/// The installed SVG picture `name`, drawn at `size`; a null pixmap when it is missing or does
/// not read, so a lost picture leaves an empty box rather than stopping the program.
QPixmap loadPicture(const std::string &contentFolder, const std::string &name, QSize size);
QIcon loadPictureIcon(const std::string &contentFolder, const std::string &name, QSize size);

} // namespace lm::design
