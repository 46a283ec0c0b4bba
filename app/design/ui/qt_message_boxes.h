#pragma once

#include "app/design/message_box.h"

class QWidget;

namespace lm::design {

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
