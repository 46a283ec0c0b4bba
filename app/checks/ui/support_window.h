#pragma once

#include "app/checks/support_dialog.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/trace_file.h"

#include <QDialog>

#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lm::checks {

class PictureBox;

/// The support dialogs LME_Podpar0 (open profiles) and LME_Podpar (the tube, with the support's
/// kind and the shear beside an intermediate support): the data of support point
/// CurrentSupport and its web crippling. Next computes and closes, Skip leaves the point
/// unchecked, Exit stops the run. No close box; Escape does nothing.
class SupportDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Answer {
        Next,
        Skip,
        Exit
    };

    QLabel *Label3() const { return m_Label3; }

    QLineEdit *Text1() const { return m_Text1; } ///< bearing length ss, mm

    QLineEdit *Text2() const { return m_Text2; } ///< moment M, kNm

    QLineEdit *Text3() const { return m_Text3; } ///< force F, kN

    QLineEdit *Text4() const { return m_Text4; } ///< tube: shear V, kN

    QLineEdit *Text5() const { return m_Text5; } ///< end distance c, mm

    QLineEdit *Text6() const { return m_Text6; } ///< symbol

    QRadioButton *optKategoria(int kind) const { return m_optKategoria[kind]; }

    QPushButton *cmdExit() const { return m_cmdExit; }

    QPushButton *cmdPomin() const { return m_cmdPomin; }

    QPushButton *cmdDalej() const { return m_cmdDalej; }

    Answer answer() const { return m_answer; }

    void onNextClicked() noexcept;
    void onSkipClicked() noexcept;
    void onExitClicked() noexcept;
    /// Tube: the support's kind (1 end, 2 intermediate) clicked.
    void onKindClicked(int kind) noexcept;

    void reject() override;

protected:
    SupportDialog(design::DesignData &d,
                  design::MessageBoxes &messages,
                  design::TraceFiles &trace,
                  const std::string &contentFolder,
                  bool tube,
                  QWidget *parent);

    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    /// The kind and the V and c controls as the state says.
    void showKind();
    void closeWith(Answer answer);

    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    design::TraceFiles &m_trace;
    bool m_tube = false;
    SupportDialogState m_state;
    QLabel *m_Label3 = nullptr;
    QLineEdit *m_Text1 = nullptr;
    QLineEdit *m_Text2 = nullptr;
    QLineEdit *m_Text3 = nullptr;
    QLineEdit *m_Text4 = nullptr;
    QLineEdit *m_Text5 = nullptr;
    QLineEdit *m_Text6 = nullptr;
    std::array<QWidget *, 4> m_shearControls{};
    std::array<QWidget *, 3> m_endDistanceControls{};
    std::array<QRadioButton *, 3> m_optKategoria{};
    PictureBox *m_Picture1 = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QPushButton *m_cmdPomin = nullptr;
    QPushButton *m_cmdDalej = nullptr;
    Answer m_answer = Answer::Skip;
    bool m_closing = false;
};

/// LME_Podpar0: a support point of an open profile (codes 6, 7, 10, 14, 15).
class LME_Podpar0 : public SupportDialog
{
    Q_OBJECT

public:
    LME_Podpar0(design::DesignData &d,
                design::MessageBoxes &messages,
                design::TraceFiles &trace,
                const std::string &contentFolder,
                QWidget *parent = nullptr)
        : SupportDialog(d, messages, trace, contentFolder, false, parent)
    {}
};

/// LME_Podpar: a support point of the tube (code 12).
class LME_Podpar : public SupportDialog
{
    Q_OBJECT

public:
    LME_Podpar(design::DesignData &d,
               design::MessageBoxes &messages,
               design::TraceFiles &trace,
               const std::string &contentFolder,
               QWidget *parent = nullptr)
        : SupportDialog(d, messages, trace, contentFolder, true, parent)
    {}
};

} // namespace lm::checks
