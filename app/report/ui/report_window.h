#pragma once

#include "app/calc/run_dialogs.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/trace_file.h"
#include "app/report/report_session.h"
#include "app/report/ui/preview_pane.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QScrollBar;
class QToolBar;

namespace lm::report {

/// What the report window hands back to the program. Each hook may be left empty.
struct ReportWindowHooks
{
    /// SaveSettings with the main window's boxes; false when LM.cfg could not be written (the
    /// reason already shown).
    std::function<bool()> saveSettings;
    /// Shows the header dialog modally; the default runs it with exec(). Tests fill and close it.
    std::function<void(QDialog &)> showModal;
};

/// LME_Wyniki: the report as a scrollable preview, and the toolbar that prints it, saves it as
/// EMF pages, edits its header and leaves to the main window or out of the program. It has no
/// close box: only "Powrot" and "Exit" leave it.
class LME_Wyniki : public QDialog
{
    Q_OBJECT

public:
    LME_Wyniki(design::DesignData &d,
               ReportEnvironment env,
               design::MessageBoxes &messages,
               design::TraceFiles &trace,
               ReportWindowHooks hooks = {},
               QWidget *parent = nullptr);

    /// Form.Load: centred, the caption, the composed report previewed and laid out. Showing the
    /// window runs it when it has not run yet.
    void load();

    /// tlbWyniki.ButtonClick by the button's key; any other key does nothing.
    void buttonClick(const std::string &key);

    /// How the window was left ("Exit": EndProgram).
    calc::ReportAnswer answer() const { return m_answer; }

    QToolBar *tlbWyniki() const { return m_toolbar; }

    QAction *button(ReportKey key) const;

    /// The viewport, which a reader is told as the report's text.
    PreviewPane *Picture1() const { return m_picture1; }

    QLabel *Picture2() const { return m_picture2; }

    QScrollBar *VScroll1() const { return m_scroll; }

    /// The horizontal scroll bar below the viewport, shown when the picture is wider than it.
    QScrollBar *HScroll1() const { return m_hscroll; }

    /// The preview's picture as drawn (null when there is none).
    const QImage &previewImage() const { return m_image; }

    /// The metafile the picture was drawn from (empty when there is none).
    const std::string &previewMetafile() const { return m_metafile; }

    ReportSession &session() { return m_session; }

    /// Neither Escape nor the window manager closes it.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onScrolled(int value) noexcept;
    void onScrolledAcross(int value) noexcept;

private:
    void showPreview(const std::optional<std::string> &emf);
    void layOutPreview();
    void placePicture();
    /// PgUp's and PgDn's travel on the scroll bar: a viewport less one step.
    int pageTravel() const;
    /// Tells the preview which screen of it is in view.
    void tellScreens();
    /// Scrolls the least that brings the picture's pixel rows `top` to `bottom` into view.
    void showPictureRows(int top, int bottom);
    void leave(calc::ReportAnswer answer);
    void showHeaderDialog();

    design::DesignData &m_d;
    design::MessageBoxes &m_messages;
    design::TraceFiles &m_trace;
    ReportWindowHooks m_hooks;
    ReportSession m_session;
    QToolBar *m_toolbar = nullptr;
    QAction *m_buttons[6] = {};
    PreviewPane *m_picture1 = nullptr;
    QLabel *m_picture2 = nullptr;
    QScrollBar *m_scroll = nullptr;
    QScrollBar *m_hscroll = nullptr;
    QImage m_image;
    std::string m_metafile;
    /// Picture2's travel per step of the scroll bar: 1 unless the travel exceeds 16 bits.
    double m_scrollScale = 1.0;
    calc::ReportAnswer m_answer = calc::ReportAnswer::Back;
    bool m_leaving = false;
    bool m_loaded = false;
};

/// The largest value of the 16-bit scroll bar.
inline constexpr int kScrollLimit = 32767;

/// The scroll bar's range for a picture `pictureHeight` high in a viewport `viewportHeight`
/// high: the travel, with 36 pixels to spare below the picture's end, and the pixels one step
/// moves; a travel beyond 32767 is spread over 32767 steps instead of wrapping.
struct ScrollRange
{
    int maximum = 0;
    double pixelsPerStep = 1.0;
    bool enabled = false;
};

ScrollRange previewScrollRange(int pictureHeight, int viewportHeight);

} // namespace lm::report
