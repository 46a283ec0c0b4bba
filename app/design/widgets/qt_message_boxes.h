#pragma once

#include "app/design/message_box.h"

class QString;
class QWidget;

namespace lm::design {

/// The least width of a message box whose caption is `caption`: the caption in the title font
/// and room for the title bar's icon and buttons, at most nine tenths of the screen.
int messageBoxCaptionWidth(const QString &caption);

/// The program's message boxes, shown as modal QMessageBox windows over `parent`.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget *parent = nullptr)
        : m_parent(parent)
    {}

    void setParent(QWidget *parent) { m_parent = parent; }

    using MessageBoxes::show;
    MessageResult show(const Message &message) override;

private:
    QWidget *m_parent;
};

} // namespace lm::design
