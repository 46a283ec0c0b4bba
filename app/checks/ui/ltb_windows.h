#pragma once

#include "app/checks/ltb_dialog.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lm::checks {

class PictureBox;

/// The three lateral-torsional buckling windows: the title line, the frame "Zwichrzenie" with
/// the three methods and the Mcr and kc boxes, the kc information button, and Back and OK; the
/// frame below offers the Table 6.6 sketches (LM_CorMom, LM_CorMomSt) or the bracing options
/// (LM_CorMSt). Every click goes through the dialog's core logic (app/checks/ltb_dialog.h),
/// which commits at once what the click commits. No close box; Escape does nothing (the window
/// is left by OK or Back only).
class LtbWindowBase : public QDialog
{
    Q_OBJECT

public:
    QLabel *Label6() const { return m_Label6; }

    QGroupBox *Frame2() const { return m_Frame2; }

    QRadioButton *optMCr(int i) const { return m_optMCr[i]; }

    QLineEdit *Text1(int i) const { return m_Text1[i]; }

    QPushButton *cmdkc() const { return m_cmdkc; }

    QPushButton *cmdWroc() const { return m_cmdWroc; }

    QPushButton *cmdOK() const { return m_cmdOK; }

    const LtbDialogState &state() const { return m_state; }

    /// Method option i clicked (0 Mcr typed, 1 kc typed, 2 kc chosen).
    void onMethodClicked(int i) noexcept;
    /// OK: closes unless the method's check refuses (its message then shown once).
    void onOkClicked() noexcept;
    /// Back: the run stops; nothing is undone.
    void onBackClicked() noexcept;
    /// The information box on kc.
    void onKcInfoClicked() noexcept;

    void reject() override;

protected:
    LtbWindowBase(design::DesignData &d,
                  design::MessageBoxes &messages,
                  const std::string &contentFolder,
                  LtbWindow window,
                  const char *lastMethod,
                  QWidget *parent);

    /// Lays the window out around `frame2` (Frame2, built by the subclass) and fixes its size
    /// from the design's size in twips.
    void layOut(QGroupBox *frame2, QSize designTwips, const std::vector<QWidget *> &frame2Tabs);
    /// The controls as the state says: texts, the chosen method, what is enabled.
    virtual void showState();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    LtbDialogState m_state;
    /// The captions of Frame2 that tell what to do there, told to a reader with the title line.
    std::vector<QLabel *> m_instructions;

private:
    /// The texts the user typed into the state, so a click does not lose them.
    void takeTypedTexts();
    void closeWith(bool goOn);

    QLabel *m_Label6 = nullptr;
    QGroupBox *m_Frame1 = nullptr;
    QGroupBox *m_Frame2 = nullptr;
    std::array<QRadioButton *, 3> m_optMCr{};
    QLabel *m_Label3 = nullptr;
    QLabel *m_Label4 = nullptr;
    QLabel *m_Label5 = nullptr;
    std::array<QLineEdit *, 2> m_Text1{};
    QPushButton *m_cmdkc = nullptr;
    QPushButton *m_cmdWroc = nullptr;
    QPushButton *m_cmdOK = nullptr;
    bool m_closing = false;
};

/// LM_CorMom (member not braced) and LM_CorMomSt (braced, concentrated load): one window, two
/// titles. Method 2 picks kc from four Table 6.6 sketches chosen for the scheme's diagram; the
/// scheme's own moment sketch is drawn beside them.
class LM_CorMom : public LtbWindowBase
{
    Q_OBJECT

public:
    /// `braced` false: LM_CorMom, "Pręt niestężony"; true: LM_CorMomSt, "Pręt stężony".
    LM_CorMom(design::DesignData &d,
              design::MessageBoxes &messages,
              const std::string &contentFolder,
              bool braced,
              QWidget *parent = nullptr);

    PictureBox *Picture1() const { return m_Picture1; }

    PictureBox *Picture2(int p) const { return m_Picture2[p]; }

    /// The installed picture shown at position p ("imlRmwz1_3").
    const std::string &sketchPicture(int p) const { return m_sketchPicture[p]; }

    /// The sketch at position p clicked (taken only under method 2).
    void onSketchClicked(int p) noexcept;

protected:
    void showState() override;

private:
    void drawSchemeSketch();
    void showTable66Sketches(const std::string &contentFolder);

    PictureBox *m_Picture1 = nullptr;
    std::array<PictureBox *, 4> m_Picture2{};
    std::array<std::string, 4> m_sketchPicture;
};

/// LM_CorMSt: braced member under a distributed load; method 2 takes kc of one brace (0.800) or
/// of more braces (0.902).
class LM_CorMSt : public LtbWindowBase
{
    Q_OBJECT

public:
    LM_CorMSt(design::DesignData &d,
              design::MessageBoxes &messages,
              const std::string &contentFolder,
              QWidget *parent = nullptr);

    QRadioButton *optkcRG(int i) const { return m_optkcRG[i]; }

    /// Bracing option i clicked: kc 0.800 (one brace) or 0.902 (more).
    void onBracingClicked(int i) noexcept;

protected:
    void showState() override;

private:
    std::array<QRadioButton *, 2> m_optkcRG{};
};

/// The name of the installed picture of a Table 6.6 sketch ("imlRmwz1_3").
std::string table66PictureName(const TableSketch &sketch);

} // namespace lm::checks
