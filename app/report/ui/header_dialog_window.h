#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lm::report {

/// BEX_Tytul: the first page number and the two header lines of the report. It has no close box:
/// only its OK leaves it, and only with a page number it can take.
class BEX_Tytul : public QDialog
{
    Q_OBJECT

public:
    BEX_Tytul(design::DesignData &d, design::MessageBoxes &messages, QWidget *parent = nullptr);

    QLineEdit *Text2() const { return m_text2; }

    QLineEdit *Text1(int i) const { return m_text1[i]; }

    QPushButton *Command2() const { return m_command2; }

    QPushButton *Command3() const { return m_command3; }

    QPushButton *cmdOK() const { return m_ok; }

    /// Escape does not close it either.
    void reject() override {}

private slots:
    void onOkClicked() noexcept;

private:
    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text1[2] = {nullptr, nullptr};
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace lm::report
