// The user's edits of the main window, however they come: keystrokes, a list's choice, a tick, a
// change of page by a click, by the keys or by a screen reader, and a reader's text put into a box.
// The program's own writes (`ProgramWrite`) are none of them.

#include "app/design/main_window_tables.h"
#include "main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace lm::design {

void LM1::watchUserEdits()
{
    // A keystroke's edit comes as textEdited, then textChanged; a reader's text (Qt's accessible
    // text interface sets the box's text) and the program's own as textChanged alone.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        m_boxTexts[box] = box->text();
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString &text) {
            m_typedEdit = std::make_pair(box, text);
            onBoxEdited(box);
        });
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString &text) {
            const QString before = std::exchange(m_boxTexts[box], text);
            const bool typed =
                m_typedEdit == std::make_pair(static_cast<const QLineEdit *>(box), text);
            m_typedEdit.reset();
            if (!typed && m_programWrites == 0)
                takeReaderText(box, before);
        });
    }

    // The lists and ticks the acceptance reads, changed by a click, the keys or a reader alike.
    for (QComboBox *list : {m_icbProfil, m_cmbStal})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (m_programWrites == 0)
                onAcceptedInputChanged();
        });
    for (QAbstractButton *tick : {static_cast<QAbstractButton *>(m_chkPromienie),
                                  static_cast<QAbstractButton *>(m_optTechno[0]),
                                  static_cast<QAbstractButton *>(m_optTechno[1])})
        connect(tick, &QAbstractButton::toggled, this, [this] {
            if (m_programWrites == 0)
                onAcceptedInputChanged();
        });
    // The acceptance holds the web and the bends to the support check's limits only while the
    // check is ticked: ticking it asks for a new acceptance.
    connect(m_chkSpraw_podp, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked && m_programWrites == 0)
            onAcceptedInputChanged();
    });
    // The tube's wall limit depends on how it bears on its supports.
    for (QRadioButton *support : m_optPodparcie)
        connect(support, &QRadioButton::toggled, this, [this] {
            if (m_programWrites == 0 && isTubeCode(m_d.ProfileType))
                onAcceptedInputChanged();
        });

    connect(m_LM1Zakl, &QTabWidget::currentChanged, this, [this] {
        if (m_programWrites == 0)
            onPageChanged();
    });
}

void LM1::onBoxEdited(QLineEdit *box) noexcept
{
    for (std::size_t i = 0; i < m_txtNaz_proj.size(); ++i)
        if (box == m_txtNaz_proj[i])
            m_headerLineAtEdit[i] = i == 0 ? m_d.ReportHeaderLine1 : m_d.ReportHeaderLine2;
    for (std::size_t k = 0; k < m_Text11.size(); ++k)
        if (box == m_Text11[k])
            m_Text11WarnedText[k].reset();
    // An edited member box is a new input: its refusal is said again.
    m_saidRefusals.erase(box);

    const auto in = [box](const auto &boxes) {
        return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
    };
    if (box == m_Text2 || box == m_Text14 || in(m_Text3) || in(m_Text4))
        onAcceptedInputChanged();
}

void LM1::takeReaderText(QLineEdit *box, const QString &before) noexcept
{
    // The reader's text is made the edit a keystroke or a paste would have made: the part that
    // differs replaced, so the box's validator cuts it as it cuts typing, the box is modified,
    // and the edit's handlers run. It is an action of the reader's own.
    const UserAction action(*this);
    ++m_readerEditsTaken;
    const QString after = box->text();
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString inserted = after.mid(head, after.size() - head - tail);
    const int removed = static_cast<int>(before.size() - head - tail);
    {
        const ProgramWrite own(*this);
        box->setText(before);
    }
    if (removed > 0)
        box->setSelection(static_cast<int>(head), removed);
    else
        box->setCursorPosition(static_cast<int>(head));
    box->insert(inserted);
    // A box that is not the window's focus is changed by a reader alone: the text is taken as
    // typing it and then leaving the box takes it. The focused box is left later.
    if (box != focusWidget())
        onControlLeft(box);
}

void LM1::onControlLeft(const QObject *control) noexcept
{
    if (control == m_icbProfil)
        onProfileFocusLost();
    else if (control == m_Text1)
        onSchemeCountFocusLost();
    else if (control == m_Text12)
        onBracingSpacingFocusLost();
}

void LM1::onAcceptedInputChanged() noexcept
{
    // The calculation follows the section and steel of the last acceptance: changed since, what
    // the window shows is no longer what it would compute. Once only: a reader is told of the
    // button's change, not again at every keystroke.
    if (m_cmdOblicz->isEnabled())
        disableCalculate();
}

void LM1::onPageChanged() noexcept
{
    // However the page changes (a click, Ctrl+Tab, Ctrl+Shift+Tab, the arrows on the tab bar, a
    // reader's Press on a tab), what was typed on the page left takes effect.
    ApplyLoadSchemeLayout();
}

} // namespace lm::design
