#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <QDialog>

#include <array>
#include <string>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lm::checks {

/// What the three lateral-torsional buckling windows share: the title line, the frame
/// "Zwichrzenie" with the three methods and the Mcr and kc boxes, the kc information button,
/// Back and OK. No close box; Escape does nothing (the window is left by OK or Back only).
class LtbDialog : public QDialog
{
    Q_OBJECT

public:
    QLabel *Label6() const { return m_Label6; }

    QRadioButton *optMCr(int i) const { return m_optMCr[i]; }

    QLineEdit *Text1(int i) const { return m_Text1[i]; }

    QPushButton *cmdkc() const { return m_cmdkc; }

    QPushButton *cmdWroc() const { return m_cmdWroc; }

    QPushButton *cmdOK() const { return m_cmdOK; }

    /// The method option i clicked (0 Mcr typed, 1 kc typed, 2 kc chosen).
    virtual void onMethodClicked(int i) noexcept = 0;
    /// OK: the method's check, then ContinueCalculation -1 and the window closes.
    virtual void onOkClicked() noexcept = 0;
    /// Back: ContinueCalculation 0, the window closes; nothing is undone.
    void onBackClicked() noexcept;
    /// The information box on kc.
    void onKcInfoClicked() noexcept;

    void reject() override;

protected:
    LtbDialog(design::DesignData &d,
              design::MessageBoxes &messages,
              const std::string &contentFolder,
              const char *objectName,
              const char *title,
              const char *lastMethod,
              QWidget *parent);

    /// Frame1 with its rows, to be placed by the subclass.
    QGroupBox *Frame1() const { return m_Frame1; }

    /// The row of Back (left) and OK (right).
    QLayout *buttonRow() const { return m_buttons; }

    /// The boxes of methods 0 and 1 enabled for `method`, the rest disabled.
    void enableMethodInputs(int method);
    /// Shows kc of the scheme in the kc box ("#0.000" or "0.000"), which stays disabled.
    void showKc(const char *pattern);
    /// Closes the window after OK or Back.
    void closeWith(bool goOn);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    int m_s = 0; ///< CurrentScheme, clamped to 1..6

private:
    void setCaption();

    QLabel *m_Label6 = nullptr;
    QGroupBox *m_Frame1 = nullptr;
    std::array<QRadioButton *, 3> m_optMCr{};
    QLabel *m_Label3 = nullptr;
    QLabel *m_Label4 = nullptr;
    QLabel *m_Label5 = nullptr;
    std::array<QLineEdit *, 2> m_Text1{};
    QPushButton *m_cmdkc = nullptr;
    QPushButton *m_cmdWroc = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QLayout *m_buttons = nullptr;
    bool m_closing = false;
};

class PictureBox;

/// LM_CorMom (member not braced) and LM_CorMomSt (braced, concentrated load): one window, two
/// titles. Method 2 picks kc from four Table 6.6 sketches chosen for the scheme's diagram; the
/// scheme's own moment sketch is drawn beside them.
class LM_CorMom : public LtbDialog
{
    Q_OBJECT

public:
    /// `braced` false: LM_CorMom, "Pręt nie stężony"; true: LM_CorMomSt, "Pręt stężony".
    LM_CorMom(design::DesignData &d,
              design::MessageBoxes &messages,
              const std::string &contentFolder,
              bool braced,
              QWidget *parent = nullptr);

    QGroupBox *Frame2() const { return m_Frame2; }

    PictureBox *Picture1() const { return m_Picture1; }

    PictureBox *Picture2(int p) const { return m_Picture2[p]; }

    int chosenSketch() const { return m_chosenSketch; }

    float sketchKc(int p) const { return m_sketchKc[p]; }

    /// The installed picture shown at position p ("imlRmwz1_3").
    const std::string &sketchPicture(int p) const { return m_sketchPicture[p]; }

    void onMethodClicked(int i) noexcept override;
    void onOkClicked() noexcept override;
    /// The sketch at position p clicked (only under method 2).
    void onSketchClicked(int p) noexcept;

private:
    void drawSchemeSketch();
    void setUpTable66Sketches(const std::string &contentFolder);

    QGroupBox *m_Frame2 = nullptr;
    PictureBox *m_Picture1 = nullptr;
    std::array<PictureBox *, 4> m_Picture2{};
    int m_chosenSketch = -1;
    std::array<float, 4> m_sketchKc{};
    std::array<std::string, 4> m_sketchPicture;
};

/// LM_CorMSt: braced member under a distributed load; method 2 takes kc of one brace (0.800) or
/// of more braces (0.902).
class LM_CorMSt : public LtbDialog
{
    Q_OBJECT

public:
    LM_CorMSt(design::DesignData &d,
              design::MessageBoxes &messages,
              const std::string &contentFolder,
              QWidget *parent = nullptr);

    QGroupBox *Frame2() const { return m_Frame2; }

    QRadioButton *optkcRG(int i) const { return m_optkcRG[i]; }

    void onMethodClicked(int i) noexcept override;
    void onOkClicked() noexcept override;
    /// Bracing option i clicked: kc 0.800 (one brace) or 0.902 (more).
    void onBracingClicked(int i) noexcept;

private:
    QGroupBox *m_Frame2 = nullptr;
    std::array<QRadioButton *, 2> m_optkcRG{};
};

} // namespace lm::checks
