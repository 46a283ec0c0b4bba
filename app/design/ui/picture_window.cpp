/*
 * Builds a fixed-size dialog with one picture above one button, whose click accepts the dialog. It
 * edits no data; the content folder is used only while the pictures are loaded.
 */
#include "picture_window.h"

#include "app/design/gui/pictures.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "app/design/widgets/widget_helpers.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lm::design {

LME_mi::LME_mi(const std::string &contentFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("LME_mi"));
    setWindowTitle(QStringLiteral("Lamina E"));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(loadPicture(contentFolder, "LME_mi", QSize(640, 400)));
    picture->setFixedSize(640, 400);
    auto *back = new QPushButton;
    back->setObjectName(QStringLiteral("cmdWroc"));
    back->setIcon(loadPictureIcon(contentFolder, "cmdWroc", QSize(64, 40)));
    back->setIconSize(QSize(64, 40));
    back->setFixedSize(74, 50);
    widgets::describePictureButton(back, "Wróć: zamknij rysunek");
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    // The label and button are created without a parent; adding them to this layout hands them to
    // the dialog's widget tree, which deletes them.
    auto *layout = new QVBoxLayout(useOwnTitleBar(*this));
    layout->addWidget(picture);
    layout->addWidget(back, 0, Qt::AlignRight);
    // Taken after both widgets are in the layout, so the hint covers them; centring follows
    // because it needs the final size.
    setFixedSize(sizeHint());
    CentreForm(this);
}

void LME_mi::closeEvent(QCloseEvent *event)
{
    // Without a close box the window's own button leaves it; a close forced by the window
    // manager's keys does the same.
    event->accept();
}

} // namespace lm::design
