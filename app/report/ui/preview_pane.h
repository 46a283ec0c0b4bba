#pragma once

#include "app/report/preview_text.h"

#include <QAccessible>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <functional>

class QLabel;

namespace lm::report {

/// Picture1, the preview's viewport, and Picture2, the picture in it. To a reader it is the
/// report's text: Tab reaches it (a click does not), the arrow keys move a caret through the
/// picture's texts, and its name tells which screen of the preview is in view. The window's own
/// keys go on to the window.
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget *parent = nullptr);

    /// Picture2.
    QLabel *picture() const { return m_picture; }

    /// The texts of the picture now shown, `toPicture` taking the metafile's device units to
    /// the picture's pixels. The caret goes to the start.
    void setText(PreviewText text, const QTransform &toPicture);

    const PreviewText &previewText() const { return m_text; }

    /// The reader's text: the picture's rows, one line each.
    const QString &text() const { return m_plain; }

    int caret() const { return m_caret; }

    /// Moves the caret to `offset` (held within the text), brings its line into view and tells
    /// a reader.
    void setCaret(int offset);

    /// The screen of the preview in view and their number, both from 1; a change is told.
    void setScreens(int current, int count);

    int screen() const { return m_screen; }

    int screenCount() const { return m_screenCount; }

    /// "Podgląd raportu, ekran 2 z 5".
    QString readerName() const;

    /// The box of the caret's line in this widget's coordinates; empty without text.
    QRect caretLineRect() const;

    /// Where the unit at `offset` stands, in this widget's coordinates.
    QRect characterRect(int offset) const;

    /// The unit whose cell holds `point` (this widget's coordinates), or -1.
    int offsetAt(QPoint point) const;

    /// Brings the line that holds `offset` into view.
    void showOffset(int offset);

    /// The window's keys have moved the view: the caret goes to the first line that begins in
    /// view, or to the first or the last line for Home and End.
    void followView(int key);

    /// Asked to bring the picture's pixel rows `top` to `bottom` into view.
    std::function<void(int top, int bottom)> bringIntoView;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// The line's box in this widget's coordinates.
    QRectF lineRect(std::size_t line) const;
    /// The line `followView(key)` moves the caret to; there are lines.
    std::size_t lineToFollow(int key) const;
    void moveCaret(int offset);
    void tell(QAccessibleEvent &event);

    QLabel *m_picture = nullptr;
    QWidget *m_focusFrame = nullptr;
    PreviewText m_text;
    QString m_plain;
    QTransform m_toPicture;
    int m_caret = 0;
    int m_screen = 1;
    int m_screenCount = 1;
};

} // namespace lm::report
