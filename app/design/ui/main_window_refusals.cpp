// One refusal for one action: a wrong text in a member box is told at most once in one action of
// the user, however many of the window's checks read the box in it (the rule of the box left,
// the layout passes of the tab bar's focus and of the page change, the acceptance, the run).

#include "app/design/widgets/reader_press.h"
#include "main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace lm::design {

namespace {

constexpr MemberBox kMemberBoxes[] = {MemberBox::SchemeCount,
                                      MemberBox::Length,
                                      MemberBox::FactorY,
                                      MemberBox::FactorZ,
                                      MemberBox::Spacing};

} // namespace

LM1::UserAction::UserAction(LM1 &window, std::optional<unsigned> continued)
    : m_window(window)
{
    if (m_window.m_actionDepth++ == 0)
        m_window.m_action = continued ? *continued : ++m_window.m_actionCount;
}

LM1::UserAction::~UserAction()
{
    --m_window.m_actionDepth;
}

MemberBoxFlags LM1::saidRefusals(bool inAnyAction) const
{
    MemberBoxFlags said{};
    for (const MemberBox box : kMemberBoxes) {
        const QLineEdit *shown = memberBox(box);
        const auto it = m_saidRefusals.find(shown);
        flag(said, box) = it != m_saidRefusals.end() && it->second.text == shown->text()
                          && (inAnyAction || it->second.action == m_action);
    }
    return said;
}

void LM1::rememberRefusals(const MemberBoxFlags &read,
                           const MemberBoxFlags &refused,
                           const MemberBoxFlags &keptBack)
{
    for (const MemberBox box : kMemberBoxes) {
        if (!flag(read, box))
            continue;
        const QLineEdit *shown = memberBox(box);
        // A refusal kept back keeps the action that said it.
        if (!flag(refused, box))
            m_saidRefusals.erase(shown);
        else if (!flag(keptBack, box))
            m_saidRefusals[shown] = SaidRefusal{shown->text(), m_action};
    }
}

void LM1::sayBoxRule(MemberBox box,
                     const QString &text,
                     bool textKept,
                     const std::vector<Message> &said)
{
    if (said.empty())
        return;
    QLineEdit *shown = memberBox(box);
    const auto it = m_saidRefusals.find(shown);
    if (it != m_saidRefusals.end() && it->second.text == text && it->second.action == m_action)
        return;
    // A text the rule leaves in the box is the one it refused; one it replaced is gone.
    if (textKept)
        m_saidRefusals[shown] = SaidRefusal{text, m_action};
    for (const Message &m : said)
        m_messages.show(m);
}

void LM1::followPress(const QWidget *button, const QEvent *event)
{
    if (!m_pressOnto || m_pressOnto->button != button)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press that moved the focus reaches the button after the move; any later press
        // begins an action of its own.
        if (m_pressOnto->pressed)
            m_pressOnto.reset();
        else
            m_pressOnto->pressed = true;
        break;
    case QEvent::MouseButtonRelease:
        // Released off the button, the press clicks nothing.
        if (!button->rect().contains(static_cast<const QMouseEvent *>(event)->position().toPoint()))
            m_pressOnto.reset();
        break;
    case QEvent::KeyPress:
        m_pressOnto.reset();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_pressOnto.reset();
        break;
    }
    default:
        break;
    }
}

void LM1::notePressOnto()
{
    QWidget *onto = QApplication::focusWidget();
    if (onto == m_cmdAkcept || onto == m_cmdOblicz)
        m_pressOnto = PressOnto{onto, m_action};
}

std::optional<unsigned> LM1::clickContinues(const QWidget *button)
{
    const std::optional<PressOnto> press = std::exchange(m_pressOnto, std::nullopt);
    // A reader's press moves the focus and clicks at once, with no press of the mouse between.
    if (press && press->button == button
        && (press->pressed || widgets::readerPressClicking(button)))
        return press->action;
    return std::nullopt;
}

} // namespace lm::design
