#pragma once

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace lm::design::widgets {

// The small helpers every window of the program builds its controls with, so that each control
// carries its design name (`findChild` finds it) and every text has its encoding spelt out.

/// A UTF-8 text of the program as Qt shows it.
inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

inline QString u8(const std::string &text)
{
    return QString::fromStdString(text);
}

/// "Text1(0)": the object name of element `i` of a control array.
inline QString indexed(const char *name, int i)
{
    return u8(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

/// `widget` with its object name set.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(u8(name));
    return widget;
}

/// A caption; named when `name` is given.
inline QLabel *label(const char *text, const QString &name = {})
{
    auto *l = new QLabel(u8(text));
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

/// A right-aligned box for a number, `width` pixels wide.
inline QLineEdit *numberBox(const QString &name, int width = 70)
{
    auto *box = named(new QLineEdit, name);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}

/// The text of `w` (typed, captioned or on a button) in `colour`.
inline void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

/// A push button whose face is the installed picture `picture` drawn at `size` (the main
/// window's buttons are 64 x 40), with no caption.
QPushButton *pictureButton(const QString &name,
                           const std::string &contentFolder,
                           const char *picture,
                           QSize size = QSize(64, 40));

inline QPushButton *pictureButton(const char *name,
                                  const std::string &contentFolder,
                                  const char *picture,
                                  QSize size = QSize(64, 40))
{
    return pictureButton(u8(name), contentFolder, picture, size);
}

/// Says what a control whose face is a picture does, as it shows no words of its own: a picture
/// button, an option under a picture, a picture that is clicked. The tooltip, and the accessible
/// name a screen reader speaks, are both `whatItDoes`; without it a reader would speak nothing,
/// or the title of the frame the control stands in.
void describePictureButton(QWidget *control, const QString &whatItDoes);

inline void describePictureButton(QWidget *control, const char *whatItDoes)
{
    describePictureButton(control, u8(whatItDoes));
}

/// A control that a click presses though it is no button: a picture that turns to the next, a
/// sketch that is picked. A screen reader is told that it is a push button, with a Press action
/// that does what the click does; its name and description stay the control's own. A widget
/// class derives from this one besides QWidget.
class Pressable
{
public:
    Pressable();
    virtual ~Pressable() = default;

    /// Whether a click presses the control now; one that is never pressed is spoken as the
    /// plain widget it is.
    virtual bool isPressable() const = 0;

    /// What a click does (a press of a disabled control never comes here).
    virtual void press() = 0;

    /// For a control that is one of a set of choices (one of several sketches to pick, say),
    /// whether it is the chosen one: a reader is told it is an option, checked or not, whose one
    /// action is Toggle, in place of Press. Empty for a control that is no choice.
    virtual std::optional<bool> chosen() const { return std::nullopt; }

protected:
    /// Tells a reader that `control`, this one, became the chosen one or no longer is: call it
    /// whenever what `chosen()` returns changes.
    static void tellChosenChanged(QWidget *control);
};

/// A picture that a click changes (the next of a set of pictures, say). The keyboard reaches it
/// too: Tab gives it the focus, which it shows by a focus frame, and Space and Enter do what a
/// click does, as on a button. A click does not take the focus, so a mouse user sees the picture
/// alone as before. A screen reader presses it as a button.
class PictureSwitch : public QLabel, public Pressable
{
    Q_OBJECT

public:
    /// `onPress` runs for each press of a mouse button (a double-click is one more press),
    /// for Space, and for a screen reader's Press.
    explicit PictureSwitch(std::function<void()> onPress, QWidget *parent = nullptr);

    bool isPressable() const override { return true; }

    void press() override { m_onPress(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onPress;
};

/// What a reader says of the control of load scheme `row` (0-based) headed `column`: the row's
/// caption and the column's heading, "2. schemat obc.: My.1 [kNm]". The row's caption stands
/// beside every control of the row, so it labels none of them by itself.
inline QString inSchemeRow(int row, const QString &column)
{
    return QString::number(row + 1) + u8(". schemat obc.: ") + column;
}

inline QString inSchemeRow(int row, const char *column)
{
    return inSchemeRow(row, u8(column));
}

/// Gives `control`, which has no label beside it of its own (a list in a row of a table, say),
/// the spoken label `text`: an unseen label beside it, whose buddy it is. A screen reader on
/// Linux knows a list by the labels that label it, never by an accessible name (its name there is
/// its value), so a list needs such a label; the name is set too, for the other platforms. An
/// editable list is typed in its own line edit, which the reader speaks apart: that line edit is
/// given the name as well. Call it once `control` stands in its parent widget, and an editable
/// list once it is editable.
void labelOutOfSight(QWidget *control, const QString &text);

/// `caption` labels `box` for a reader, as its buddy (both stand in one layout, so they share a
/// parent). Qt would name the box by the caption's text as typed, its markup spelt out; the box
/// is named instead by the caption's words with the unit beside it ("Szerokość podpory ss [mm]"),
/// without the "=" that only lines the boxes up, and a caption with markup is spoken as it reads.
/// A reader names a box by its caption first: the caption tells the box's name
/// (text_interfaces.h). Call it again when the caption's words change.
void labelBox(QLineEdit *box, QLabel *caption, const QLabel *unit = nullptr);

/// Enter in `dialog` presses `forward` (the button that goes on: OK, Dalej) and nothing else;
/// with no `forward`, Enter presses no button. Every other push button loses the default role
/// Qt gives a dialog's buttons, so that Enter typed in a box never presses the button that
/// happens to come first (a back or exit door that would end the run and lose what was typed).
/// Enter on a button that has the focus presses that button all the same, as in every window
/// (control_behaviour.h). Call it when every button of the dialog exists.
void setForwardButton(QDialog &dialog, QPushButton *forward);

/// Makes `box` a one-line box in which at most `maxLength` characters are typed, said in its
/// tooltip: a pasted line break becomes a blank (any other control character too), so the value
/// stays one line. A longer value the program shows (a hand-written file's) is kept whole.
void oneLineBox(QLineEdit *box, int maxLength, const char *tooltip);

} // namespace lm::design::widgets
