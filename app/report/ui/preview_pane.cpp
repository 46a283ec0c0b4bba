#include "app/report/ui/preview_pane.h"

#include "app/design/widgets/control_behaviour.h"
#include "app/report/ui/preview_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace lm::report {

namespace {

/// Over the picture while the pane has the keyboard focus: a frame round the pane, a frame round
/// the caret's row and the caret, so a keyboard user sees the line a reader is on. Nothing is
/// filled, and nothing is drawn without the focus.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(PreviewPane *parent)
        : QWidget(parent)
        , m_pane(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_pane->hasFocus())
            return;
        QPainter painter(this);
        const QColor mark = palette().color(QPalette::Active, QPalette::Highlight);
        const int w = kFrameWidth;
        painter.fillRect(QRect(0, 0, width(), w), mark);
        painter.fillRect(QRect(0, height() - w, width(), w), mark);
        painter.fillRect(QRect(0, w, w, height() - 2 * w), mark);
        painter.fillRect(QRect(width() - w, w, w, height() - 2 * w), mark);
        // The row's frame stands just outside its letters, so it hides none of them.
        if (const QRect row = m_pane->caretLineRect(); !row.isEmpty()) {
            painter.setPen(QPen(mark, 1));
            painter.drawRect(row.adjusted(-3, -1, 2, 0));
        }
        if (const QRect at = m_pane->characterRect(m_pane->caret()); at.height() > 0)
            painter.fillRect(QRect(at.left() - 1, at.top(), 2, at.height()), mark);
    }

private:
    static constexpr int kFrameWidth = 2;
    PreviewPane *m_pane;
};

QString toQString(const std::u16string &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace

PreviewPane::PreviewPane(QWidget *parent)
    : QWidget(parent)
{
    installPreviewAccessibleFactory();
    setObjectName(QStringLiteral("Picture1"));
    // A reader's way in is Tab; a click on the picture gives no focus, so the mouse sees no
    // focus frame.
    setFocusPolicy(Qt::TabFocus);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture2"));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_focusFrame = new FocusFrame(this);
    m_focusFrame->raise();
}

void PreviewPane::setText(PreviewText text, const QTransform &toPicture)
{
    const QString old = m_plain;
    m_text = std::move(text);
    m_plain = toQString(m_text.text());
    m_toPicture = toPicture;
    m_caret = 0;
    m_focusFrame->update();
    QAccessibleTextUpdateEvent changed(this, 0, old, m_plain);
    tell(changed);
}

void PreviewPane::setCaret(int offset)
{
    moveCaret(offset);
    showOffset(m_caret);
}

void PreviewPane::moveCaret(int offset)
{
    const int held = std::clamp(offset, 0, static_cast<int>(m_plain.size()));
    if (held == m_caret)
        return;
    m_caret = held;
    m_focusFrame->update();
    QAccessibleTextCursorEvent moved(this, m_caret);
    tell(moved);
}

void PreviewPane::setScreens(int current, int count)
{
    if (current == m_screen && count == m_screenCount)
        return;
    m_screen = current;
    m_screenCount = count;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    tell(renamed);
}

void PreviewPane::tell(QAccessibleEvent &event)
{
    design::widgets::tellReader(event);
}

QString PreviewPane::readerName() const
{
    return QStringLiteral("Podgląd raportu, ekran %1 z %2").arg(m_screen).arg(m_screenCount);
}

QRectF PreviewPane::lineRect(std::size_t line) const
{
    if (line >= m_text.lines().size())
        return {};
    const print::UnitBox &box = m_text.lines()[line].box;
    const QRectF inPicture =
        m_toPicture.mapRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
    return inPicture.translated(m_picture->pos());
}

QRect PreviewPane::caretLineRect() const
{
    if (m_text.lines().empty())
        return {};
    return lineRect(m_text.lineAt(static_cast<std::size_t>(m_caret))).toAlignedRect();
}

QRect PreviewPane::characterRect(int offset) const
{
    if (m_plain.isEmpty() || offset < 0)
        return {};
    const print::UnitBox box = m_text.cell(static_cast<std::size_t>(offset));
    const QRectF inPicture =
        m_toPicture.mapRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
    return inPicture.translated(m_picture->pos()).toAlignedRect();
}

int PreviewPane::offsetAt(QPoint point) const
{
    // Lines turned out of view stand beyond the viewport, where the picture shows none.
    if (!rect().contains(point))
        return -1;
    for (int i = 0; i < m_plain.size(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

void PreviewPane::showOffset(int offset)
{
    if (!bringIntoView || m_text.lines().empty())
        return;
    const QRectF line = lineRect(m_text.lineAt(static_cast<std::size_t>(std::max(offset, 0))))
                            .translated(-m_picture->pos());
    bringIntoView(static_cast<int>(std::floor(line.top())),
                  static_cast<int>(std::ceil(line.bottom())));
}

void PreviewPane::followView(int key)
{
    if (m_text.lines().empty())
        return;
    moveCaret(static_cast<int>(m_text.lines()[lineToFollow(key)].start));
}

std::size_t PreviewPane::lineToFollow(int key) const
{
    const std::vector<PreviewLine> &lines = m_text.lines();
    std::size_t to = 0;
    if (key == Qt::Key_End) {
        to = lines.size() - 1;
    } else if (key != Qt::Key_Home) {
        // The first line whose top the viewport shows; the last one when none begins in it.
        to = lines.size() - 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lineRect(i).top() >= 0) {
                to = i;
                break;
            }
        }
    }
    return to;
}

void PreviewPane::keyPressEvent(QKeyEvent *event)
{
    const bool byWord = event->modifiers() & Qt::ControlModifier;
    const auto caret = static_cast<std::size_t>(m_caret);
    const std::vector<PreviewLine> &lines = m_text.lines();
    switch (event->key()) {
    case Qt::Key_Left:
        if (caret == 0)
            break;
        if (byWord)
            setCaret(static_cast<int>(m_text.wordSpan(caret - 1).start));
        else
            setCaret(static_cast<int>(caret >= 2 && m_text.characterSpan(caret - 2).end == caret
                                          ? caret - 2
                                          : caret - 1));
        break;
    case Qt::Key_Right:
        if (byWord)
            setCaret(static_cast<int>(m_text.wordSpan(caret).end));
        else
            setCaret(static_cast<int>(m_text.characterSpan(caret).end));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (lines.empty())
            break;
        const std::size_t line = m_text.lineAt(caret);
        const bool up = event->key() == Qt::Key_Up;
        if ((up && line == 0) || (!up && line + 1 >= lines.size()))
            break;
        // The same column of the line above or below, held within its length.
        const std::size_t column = caret - lines[line].start;
        const PreviewLine &to = lines[up ? line - 1 : line + 1];
        setCaret(static_cast<int>(to.start + std::min(column, to.length)));
        break;
    }
    default:
        // PgUp, PgDn, Home, End and the rest are the window's.
        event->ignore();
        return;
    }
    event->accept();
}

void PreviewPane::focusInEvent(QFocusEvent *event)
{
    // The caret stands where the reader is: in view, wherever the view was turned to before.
    // It moves untold: the focus tells a reader the caret's line, where a move told before the
    // focus would be presented in its place and the focus said not at all.
    if (!m_text.lines().empty()) {
        const QRectF line = lineRect(m_text.lineAt(static_cast<std::size_t>(m_caret)));
        if (line.top() < 0 || line.bottom() > height())
            m_caret = static_cast<int>(m_text.lines()[lineToFollow(Qt::Key_PageDown)].start);
    }
    QWidget::focusInEvent(event);
    m_focusFrame->update();
}

void PreviewPane::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusFrame->update();
}

void PreviewPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_focusFrame->setGeometry(rect());
}

} // namespace lm::report
