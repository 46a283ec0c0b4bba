#pragma once

#include <QDialog>

#include <string>

namespace lm::design {

/// LME_mi: a fixed picture that explains the free-flange coefficients, closed by its button.
class LME_mi : public QDialog
{
    Q_OBJECT

public:
    LME_mi(const std::string &contentFolder, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace lm::design
