#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QPushButton;

namespace lm::design {

/// GM8, the user-steel dialog: name, fyb and fu of the user's own steel, kept in Istal.txt in
/// the program folder. It leaves only when fyb < fu; what it accepts it leaves in SteelName,
/// YieldStrength and UltimateStrength.
class GM8 : public QDialog
{
    Q_OBJECT

public:
    GM8(DesignData &designData,
        MessageBoxes &messages,
        std::string programFolder,
        const std::string &contentFolder,
        QWidget *parent = nullptr);

    QLineEdit *Text1() const { return m_Text1; }

    QLineEdit *Text2(int i) const { return m_Text2[i]; }

    QPushButton *cmdZapisz() const { return m_cmdZapisz; }

    QPushButton *cmdOK() const { return m_cmdOK; }

    /// The save button: the three values into the design data and into Istal.txt.
    void onSaveClicked() noexcept;
    /// The OK button: closes the dialog unless fyb >= fu.
    void onOkClicked() noexcept;

    /// Escape: what a close forced by the window manager does, the OK button.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadUserSteel();

    DesignData &m_d;
    MessageBoxes &m_messages;
    std::string m_programFolder;
    QLineEdit *m_Text1 = nullptr;
    std::array<QLineEdit *, 2> m_Text2{};
    QPushButton *m_cmdZapisz = nullptr;
    QPushButton *m_cmdOK = nullptr;
    bool m_accepted = false;
};

} // namespace lm::design
