#pragma once

#include "app/checks/tube_mz_dialog.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lm::checks {

class PictureBox;

/// LM_MzRHS, the tube's weak-axis moments: per load scheme the Mz diagram type (A, B, C), Mz at
/// the ends and in the span and the load character. OK computes psi, Cmz and Mz,Ed of every
/// scheme; Back and the close box stop the run with nothing stored.
/// Enter presses OK; Escape does nothing, since it would drop what was typed.
class LM_MzRHS : public QDialog
{
    Q_OBJECT

public:
    LM_MzRHS(design::DesignData &d,
             design::MessageBoxes &messages,
             const std::string &contentFolder,
             QWidget *parent = nullptr);
    ~LM_MzRHS() override;

    QLabel *rowLabel(int i) const { return m_Label6[i]; }

    QComboBox *cmbRMz(int i) const { return m_cmbRMz[i]; }

    QLineEdit *Text1(int i) const { return m_Text1[i]; }

    QLineEdit *Text2(int i) const { return m_Text2[i]; }

    QLineEdit *Texts(int i) const { return m_Texts[i]; }

    QGroupBox *frmCharObcz(int i) const { return m_frmCharObcz[i]; }

    QRadioButton *optObc(int index) const { return m_optObc[index]; }

    QPushButton *cmdOK() const { return m_cmdOK; }

    QPushButton *cmdWroc() const { return m_cmdWroc; }

    /// The list of `row` changed, clicked or double-clicked: the type stored when its text names
    /// one ("b" or "B" names B, as the item does), then the row's span box and options set from
    /// the stored type. A text that names no type stays until the list is left (or OK pressed),
    /// which shows the stored type again.
    void onDiagramChanged(int row) noexcept;
    /// Option `index` (3 per row) clicked: the row's load character.
    void onLoadCharacterClicked(int index) noexcept;
    void onOkClicked() noexcept;
    void onBackClicked() noexcept;

    /// The close box: the run stops as by Back (CheckOk 0); the window closes, rejected.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Row `row`'s span box and options as the state says.
    void showRow(int row);
    /// Row `row`'s list shows the stored type (its item, or no text for none), whatever was typed.
    void showDiagram(int row);

    design::DesignData &m_d;
    TubeMzState m_state;
    design::MessageBoxes &m_messages;
    std::array<QLabel *, 6> m_Label6{};
    std::array<QComboBox *, 6> m_cmbRMz{};
    std::array<QLineEdit *, 6> m_Text1{};
    std::array<QLineEdit *, 6> m_Text2{};
    std::array<QLineEdit *, 6> m_Texts{};
    std::array<QGroupBox *, 6> m_frmCharObcz{};
    std::array<QRadioButton *, 18> m_optObc{};
    PictureBox *m_Picture6 = nullptr;
    PictureBox *m_Picture2 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdWroc = nullptr;
};

} // namespace lm::checks
