#include "shear_notice_window.h"

#include "app/checks/shear_notice.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "dialog_widgets.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lm::checks {

using namespace widgets;

LME_DuzeV::LME_DuzeV(design::DesignData &d,
                     design::TraceFiles &trace,
                     const std::string &contentFolder,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(d)
    , m_trace(trace)
{
    setObjectName(QStringLiteral("LME_DuzeV"));
    setWindowTitle(u8(kShearNoticeCaption));
    auto *notice = label(kShearNoticeText, QStringLiteral("Label1"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    setTextColour(notice, QColor(0, 0, 192));
    QFont big = notice->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    notice->setFont(big);
    m_cmdWroc = pictureButton("cmdWroc", contentFolder, "cmdWrocText");
    m_cmdKoniec = pictureButton("cmdKoniec", contentFolder, "cmdKoniec");
    describePictureButton(m_cmdWroc, "Wróć: przerwij obliczenia");
    describePictureButton(m_cmdKoniec, "Koniec: zapisz dane i zakończ program");
    connect(m_cmdWroc, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(m_cmdKoniec, &QPushButton::clicked, this, [this] { onEndClicked(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdWroc);
    buttons->addStretch();
    buttons->addWidget(m_cmdKoniec);
    auto *v = new QVBoxLayout(design::useOwnTitleBar(*this));
    v->addWidget(notice);
    v->addLayout(buttons);
    notice->setMinimumWidth(340);
    setTabOrder(m_cmdWroc, m_cmdKoniec);
    // Both doors leave the run (back to the main window, or out of the program): Enter in the
    // window presses neither. On a button it presses that button, so the notice opens on the back
    // door, which keeps the program and the member's input: an Enter pressed by habit never ends
    // the program.
    setForwardButton(*this, nullptr);
    m_cmdWroc->setFocus(Qt::OtherFocusReason);
    setFixedSize(sizeHint());
    design::CentreForm(this);
}

void LME_DuzeV::onBackClicked() noexcept
{
    ShearNoticeBack(m_d);
    m_answer = Answer::Back;
    m_closing = true;
    accept();
}

void LME_DuzeV::onEndClicked() noexcept
{
    // The files close here; whoever opened the notice saves the settings and ends the program.
    ShearNoticeEnd(m_trace);
    m_answer = Answer::End;
    m_closing = true;
    accept();
}

void LME_DuzeV::reject()
{
    // No close box: Escape leaves the notice open.
}

void LME_DuzeV::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

} // namespace lm::checks
