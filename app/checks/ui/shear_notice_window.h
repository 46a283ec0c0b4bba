#pragma once

#include "app/design/design_data.h"
#include "app/design/trace_file.h"

#include <QDialog>

#include <string>

class QPushButton;

namespace lm::checks {

/// LME_DuzeV, the stop notice of the shear check: Back stops the run without a report, End
/// closes every file, and whoever opened the notice then ends the program. No close box; Escape
/// does nothing.
class LME_DuzeV : public QDialog
{
    Q_OBJECT

public:
    enum class Answer {
        Back,
        End
    };

    LME_DuzeV(design::DesignData &d,
              design::TraceFiles &trace,
              const std::string &contentFolder,
              QWidget *parent = nullptr);

    QPushButton *cmdWroc() const { return m_cmdWroc; }

    QPushButton *cmdKoniec() const { return m_cmdKoniec; }

    /// How the notice was left (Back until End is pressed).
    Answer answer() const { return m_answer; }

    void onBackClicked() noexcept;
    void onEndClicked() noexcept;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    design::DesignData &m_d;
    design::TraceFiles &m_trace;
    QPushButton *m_cmdWroc = nullptr;
    QPushButton *m_cmdKoniec = nullptr;
    Answer m_answer = Answer::Back;
    bool m_closing = false;
};

} // namespace lm::checks
