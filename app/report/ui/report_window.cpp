#include "app/report/ui/report_window.h"

#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "app/report/ui/engine_wait.h"
#include "app/report/ui/header_dialog_window.h"
#include "app/report/ui/report_icons.h"
#include "printengine/qt/emf_player.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lm::report {

namespace {

// The window's inner size and the toolbar's height in pixels (12000 x 7830 and 1080 twips at
// 15 twips a pixel, less the tool window's frame).
constexpr int kInnerWidth = 794;
constexpr int kInnerHeight = 496;
constexpr int kToolbarHeight = 72;
constexpr int kScrollChange = 10;
// At the end of the travel the report's bottom stands this far above the viewport's.
constexpr int kBottomSpare = 36;

struct ButtonFace
{
    ReportKey key;
    ReportIcon icon;
    const char *caption;
    const char *tooltip;
};

constexpr ButtonFace kFaces[] = {
    {ReportKey::Drukuj, ReportIcon::Printer, "Drukuj", "Drukuj raport na drukarce domyślnej"},
    {ReportKey::Drukujw, ReportIcon::PrinterDialog, "Drukuj…", "Wybierz drukarkę i drukuj raport"},
    {ReportKey::ZapiszEMF,
     ReportIcon::SaveEmf,
     "Zapisz EMF",
     "Zapisz strony raportu jako pliki EMF"},
    {ReportKey::Powrot, ReportIcon::Back, "Powrót", "Wróć do okna głównego"},
    {ReportKey::Naglowek,
     ReportIcon::Header,
     "Nagłówek",
     "Zmień nagłówki i numer pierwszej strony raportu"},
    {ReportKey::Exit, ReportIcon::Exit, "Koniec", "Zapisz ustawienia i zakończ program"},
};

QString u8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The window repaints while the engine runs, unless the caller waits its own way.
ReportEnvironment withRepaintingWait(ReportEnvironment env)
{
    if (!env.wait)
        env.wait = waitRepainting;
    return env;
}

} // namespace

ScrollRange previewScrollRange(int pictureHeight, int viewportHeight)
{
    ScrollRange range;
    const long long travel = static_cast<long long>(pictureHeight) - viewportHeight + kBottomSpare;
    range.enabled = viewportHeight < pictureHeight;
    if (travel <= 0)
        return range;
    if (travel <= kScrollLimit) {
        range.maximum = static_cast<int>(travel);
        return range;
    }
    range.maximum = kScrollLimit;
    range.pixelsPerStep = static_cast<double>(travel) / kScrollLimit;
    return range;
}

LME_Wyniki::LME_Wyniki(design::DesignData &d,
                       ReportEnvironment env,
                       design::MessageBoxes &messages,
                       design::TraceFiles &trace,
                       ReportWindowHooks hooks,
                       QWidget *parent)
    : QDialog(parent)
    , m_d(d)
    , m_messages(messages)
    , m_trace(trace)
    , m_hooks(std::move(hooks))
    , m_session(d, withRepaintingWait(std::move(env)), messages)
{
    setObjectName(QStringLiteral("LME_Wyniki"));
    // No control box, minimise or maximise button: no frame of the window manager, which might
    // add them anyway, but a title bar of its own in the toolbar's band, right of the buttons.
    QLabel *titleBar = design::makeOwnTitleBar(*this);
    setFixedSize(kInnerWidth, kInnerHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tlbWyniki"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(36, 36));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setGeometry(0, 0, kInnerWidth, kToolbarHeight);
    for (std::size_t i = 0; i < std::size(kFaces); ++i) {
        const ButtonFace &face = kFaces[i];
        QAction *action =
            m_toolbar->addAction(reportIcon(face.icon), QString::fromUtf8(face.caption));
        action->setObjectName(QString::fromLatin1(reportKeyName(face.key)));
        action->setToolTip(QString::fromUtf8(face.tooltip));
        const std::string key = reportKeyName(face.key);
        connect(action, &QAction::triggered, this, [this, key] { buttonClick(key); });
        m_buttons[static_cast<std::size_t>(face.key)] = action;
        // The toolbar is the only way out: Tab and the arrow keys reach its buttons in their
        // order. A click gives no focus, so the mouse sees no focus frame.
        m_toolbar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    }
    const int buttonsWidth = m_toolbar->sizeHint().width();
    titleBar->setParent(m_toolbar);
    titleBar->setAlignment(Qt::AlignCenter);
    titleBar->setWordWrap(true);
    titleBar->setGeometry(buttonsWidth, 0, kInnerWidth - buttonsWidth, kToolbarHeight);

    // After the toolbar: Tab reaches the preview after the last button.
    m_picture1 = new PreviewPane(this);
    m_picture1->setAutoFillBackground(true);
    m_picture1->setPalette(white);
    m_picture1->bringIntoView = [this](int top, int bottom) {
        showPictureRows(top, bottom);
    };
    m_picture2 = m_picture1->picture();
    m_picture2->setAutoFillBackground(true);
    m_picture2->setPalette(white);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_scroll->setSingleStep(kScrollChange);
    m_scroll->setPageStep(kScrollChange);
    // The window's own keys scroll the preview; no bar takes the keyboard from it.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAccessibleName(QStringLiteral("Przewijanie podglądu w pionie"));
    connect(m_scroll, &QScrollBar::valueChanged, this, &LME_Wyniki::onScrolled);
    // The page is wider than the viewport on most screens: the frame's right side must be
    // reachable.
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setSingleStep(kScrollChange);
    m_hscroll->setFocusPolicy(Qt::NoFocus);
    m_hscroll->setAccessibleName(QStringLiteral("Przewijanie podglądu w poziomie"));
    connect(m_hscroll, &QScrollBar::valueChanged, this, &LME_Wyniki::onScrolledAcross);
    layOutPreview();
    // The window holds the focus itself when it opens, not its first button: an Enter pressed by
    // habit prints nothing.
    setFocus(Qt::OtherFocusReason);
}

// The mouse wheel over the preview (the picture labels leave it to the window) moves the
// scroll bar as a wheel over the bar itself does.
void LME_Wyniki::wheelEvent(QWheelEvent *event)
{
    if (!m_scroll->isEnabled()) {
        event->ignore();
        return;
    }
    // A notch is 120 eighths of a degree; it moves the bar by the desktop's lines per notch.
    const int notches = event->angleDelta().y() / 120;
    m_scroll->setValue(m_scroll->value()
                       - notches * QApplication::wheelScrollLines() * m_scroll->singleStep());
    event->accept();
}

// PgUp and PgDn turn the preview by a viewport less one step, so the line at its edge stays in
// sight; Home and End go to the report's top and its end.
void LME_Wyniki::keyPressEvent(QKeyEvent *event)
{
    const int page = pageTravel();
    int target = 0;
    switch (event->key()) {
    case Qt::Key_PageDown:
        target = m_scroll->value() + page;
        break;
    case Qt::Key_PageUp:
        target = m_scroll->value() - page;
        break;
    case Qt::Key_Home:
        target = m_scroll->minimum();
        break;
    case Qt::Key_End:
        target = m_scroll->maximum();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button with the focus takes Enter itself, as in every window; the window itself,
        // which has the focus as it opens, presses nothing.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    // A picture that fits has a disabled bar: the keys leave it in place, as the wheel does.
    if (m_scroll->isEnabled())
        m_scroll->setValue(target);
    // A reader in the preview reads on from the view the key turned to.
    if (m_picture1->hasFocus())
        m_picture1->followView(event->key());
    event->accept();
}

int LME_Wyniki::pageTravel() const
{
    return std::max(
        1,
        static_cast<int>((m_picture1->height() - kScrollChange) / std::max(m_scrollScale, 1e-9)));
}

// The preview has no pages of its own (the engine draws it in one piece): a reader is told
// the screens PgDn turns through, the first at the top, the last at the end of the travel.
void LME_Wyniki::tellScreens()
{
    if (!m_scroll->isEnabled() || m_scroll->maximum() <= 0) {
        m_picture1->setScreens(1, 1);
        return;
    }
    const int page = pageTravel();
    const int count = 1 + (m_scroll->maximum() + page - 1) / page;
    const int current = 1 + (m_scroll->value() + page - 1) / page;
    m_picture1->setScreens(std::min(current, count), count);
}

void LME_Wyniki::showPictureRows(int top, int bottom)
{
    if (!m_scroll->isEnabled())
        return;
    const double scale = std::max(m_scrollScale, 1e-9);
    const int shownTop = static_cast<int>(std::lround(m_scroll->value() * m_scrollScale));
    const int viewport = m_picture1->height();
    int target = m_scroll->value();
    if (top < shownTop)
        target = static_cast<int>(std::floor(top / scale));
    else if (bottom > shownTop + viewport)
        target = static_cast<int>(std::ceil((bottom - viewport) / scale));
    m_scroll->setValue(target);
}

QAction *LME_Wyniki::button(ReportKey key) const
{
    return m_buttons[static_cast<std::size_t>(key)];
}

void LME_Wyniki::load()
{
    m_loaded = true;
    design::CentreForm(this);
    m_picture2->clear();
    m_image = QImage();
    setWindowTitle(u8(reportWindowCaption(m_d)));
    showPreview(m_session.makePreview(false));
}

void LME_Wyniki::showPreview(const std::optional<std::string> &emf)
{
    m_image = QImage();
    m_metafile = emf.value_or(std::string());
    // The picture at its natural size on this screen: millimetres at the screen's pixels.
    const double pixelsPerMm = logicalDpiY() / 25.4;
    if (emf) {
        platform::Result<QImage> image = print::renderEmfToImage(*emf, pixelsPerMm);
        if (image)
            m_image = std::move(image.value());
        else
            m_messages.show(kReportMessageTitle,
                            "Nie można narysować podglądu raportu:\r\n" + image.error(),
                            design::MessageIcon::Critical);
    }
    if (m_image.isNull()) {
        m_picture2->clear();
        m_picture2->resize(0, 0);
        m_picture1->setText({}, {});
    } else {
        m_picture2->setPixmap(QPixmap::fromImage(m_image));
        m_picture2->resize(m_image.size());
        // The texts of the records the picture was drawn from, where it drew them.
        m_picture1->setText(PreviewText::fromMetafile(m_metafile),
                            print::emfToImageTransform(m_metafile, pixelsPerMm));
    }
    layOutPreview();
}

void LME_Wyniki::layOutPreview()
{
    const int scrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int viewportWidth = width() - scrollWidth;
    // The horizontal bar takes its band below the viewport only when the picture needs it.
    const bool across = m_picture2->width() > viewportWidth;
    const int viewportHeight = height() - kToolbarHeight - (across ? scrollWidth : 0);
    m_picture1->setGeometry(0, kToolbarHeight, viewportWidth, viewportHeight);
    m_scroll->setGeometry(viewportWidth, kToolbarHeight, scrollWidth, viewportHeight);
    const ScrollRange range = previewScrollRange(m_picture2->height(), viewportHeight);
    m_scrollScale = range.pixelsPerStep;
    {
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, range.maximum);
        m_scroll->setValue(0);
        m_scroll->setEnabled(range.enabled);
    }
    {
        const QSignalBlocker quiet(m_hscroll);
        m_hscroll->setGeometry(0, kToolbarHeight + viewportHeight, viewportWidth, scrollWidth);
        m_hscroll->setRange(0, across ? m_picture2->width() - viewportWidth : 0);
        m_hscroll->setPageStep(std::max(1, viewportWidth));
        m_hscroll->setValue(0);
        m_hscroll->setVisible(across);
    }
    placePicture();
}

void LME_Wyniki::placePicture()
{
    m_picture2->move(-m_hscroll->value(),
                     -static_cast<int>(std::lround(m_scroll->value() * m_scrollScale)));
    tellScreens();
}

void LME_Wyniki::onScrolled(int) noexcept
{
    placePicture();
}

void LME_Wyniki::onScrolledAcross(int) noexcept
{
    placePicture();
}

void LME_Wyniki::buttonClick(const std::string &key)
{
    const std::optional<ReportKey> which = reportKeyFromName(key);
    if (!which)
        return;
    switch (*which) {
    case ReportKey::Drukuj:
        m_session.runPrintJob(EngineJob::DefaultPrinter);
        break;
    case ReportKey::Drukujw:
        m_session.runPrintJob(EngineJob::PrintDialog);
        break;
    case ReportKey::ZapiszEMF:
        m_session.runPrintJob(EngineJob::EmfPages);
        break;
    case ReportKey::Naglowek:
        showHeaderDialog();
        break;
    case ReportKey::Powrot:
        leave(calc::ReportAnswer::Back);
        break;
    case ReportKey::Exit:
        leave(calc::ReportAnswer::EndProgram);
        break;
    }
}

void LME_Wyniki::showHeaderDialog()
{
    {
        BEX_Tytul dialog(m_d, m_messages, this);
        if (m_hooks.showModal)
            m_hooks.showModal(dialog);
        else
            dialog.exec();
    }
    m_picture2->clear();
    m_image = QImage();
    // The new header may change the picture's height: the scroll range follows it.
    showPreview(m_session.makePreview(true));
}

void LME_Wyniki::leave(calc::ReportAnswer answer)
{
    if (m_hooks.saveSettings)
        m_hooks.saveSettings();
    m_trace.closeAll();
    m_answer = answer;
    m_leaving = true;
    hide();
    done(QDialog::Accepted);
}

void LME_Wyniki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded)
        load();
}

void LME_Wyniki::closeEvent(QCloseEvent *event)
{
    if (m_leaving)
        event->accept();
    else
        event->ignore();
}

} // namespace lm::report
