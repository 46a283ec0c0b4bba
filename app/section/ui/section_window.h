#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/section/gross_section.h"
#include "app/section/gui/section_sketch.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <string>

class QLabel;

namespace lm::section {

/// The section window LM2 ("Właściwości przekroju"): the gross section's properties in its
/// labels and the drawing in `Picture1`. Its OK (`cmdOK`) writes the traces of the wall model,
/// saves the drawing as `LMrysrob.bmp`, calls `enableCalculate` and closes; it is the only way
/// out (no close box, Esc does nothing).
class SectionWindow : public QDialog
{
    Q_OBJECT
public:
    SectionWindow(design::DesignData &dd,
                  const GrossSectionResult &result,
                  std::string programFolder,
                  design::MessageBoxes &messages,
                  std::function<void()> enableCalculate,
                  QWidget *parent = nullptr);

    const QImage &sketch() const { return m_sketch; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onOkClicked() noexcept;

private:
    QLabel *addLabel(const char *name, const std::string &text);

    design::DesignData &m_dd;
    std::string m_folder;
    design::MessageBoxes &m_messages;
    std::function<void()> m_enableCalculate;
    QImage m_sketch;
    bool m_closing = false;
};

/// Loads the section window: computes the gross section (its messages through `messages`) and,
/// while `ShowSectionWindow` is still -1, shows LM2 modally over `parent`. Returns true when the
/// window was shown (and closed by its OK).
bool LoadSectionWindow(design::DesignData &dd,
                       design::MessageBoxes &messages,
                       const std::string &programFolder,
                       std::function<void()> enableCalculate,
                       QWidget *parent = nullptr);

} // namespace lm::section
