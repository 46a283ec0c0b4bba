#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lm::checks {

class PictureBox;

/// LM_SkrB, the governing transverse load: per load scheme the load qz [kN/m] or Qz [kN] and
/// its eccentricity e from the web [mm], beside the section's picture. Left by OK only: no close
/// box, Escape does nothing.
class LM_SkrB : public QDialog
{
    Q_OBJECT

public:
    LM_SkrB(design::DesignData &d,
            design::MessageBoxes &messages,
            const std::string &contentFolder,
            QWidget *parent = nullptr);

    QLabel *rowLabel(int i) const { return m_Label6[i]; }

    QLabel *Label2(int i) const { return m_Label2[i]; }

    QLabel *Label1(int i) const { return m_Label1[i]; }

    QLineEdit *Text17(int i) const { return m_Text17[i]; }

    QLineEdit *Text16(int i) const { return m_Text16[i]; }

    PictureBox *Picture9() const { return m_Picture9; }

    QPushButton *cmdOK() const { return m_cmdOK; }

    /// The installed section picture shown ("ilsMe_1" for the channel).
    const std::string &sectionPicture() const { return m_sectionPicture; }

    /// OK: every shown row read and checked in order; the window closes unless a load on a
    /// scheme with end moments only is refused.
    void onOkClicked() noexcept;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadRows(const std::string &contentFolder);

    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    std::array<QLabel *, 6> m_Label6{};
    std::array<QLabel *, 6> m_Label2{};
    std::array<QLabel *, 6> m_Label1{};
    std::array<QLineEdit *, 6> m_Text17{};
    std::array<QLineEdit *, 6> m_Text16{};
    std::array<QLabel *, 3> m_Label22{};
    PictureBox *m_Picture9 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    std::string m_sectionPicture;
    bool m_closing = false;
};

} // namespace lm::checks
