/*
 * Builds the main window, six tabs of inputs above a row of picture buttons, and decides what a
 * request to close it does. The constructor builds the widgets first and connects the handlers
 * afterwards, since these need the widgets to exist. Each tab builder fills a page, keeps its
 * widgets in members and hands the page to the tab widget. Values stay in the boxes as text until
 * a reader fetches them by index, so the array numbering set here is a contract with those
 * readers. Controls that are not offered at first are created all the same and hidden, so their
 * members can still be used.
 */
#include "main_window.h"

#include "app/design/gui/pictures.h"
#include "app/design/text_boxes.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/control_behaviour.h"
#include "app/design/widgets/widget_helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lm::design {

using namespace widgets;

namespace {

// The window's size is given in twips; the screen has 15 twips to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
// 11340 / 15 gives 756 pixels and 8145 / 15 gives 543, both without remainder. `buildWindow` uses
// them as the least size, not as the final one.
constexpr int kWindowWidth = 11340 / kTwipsPerPixel;
constexpr int kWindowHeight = 8145 / kTwipsPerPixel;

/// The row caption "N. schemat obc." of load scheme `row` (0-based), Label6(`index`).
QLabel *schemeLabel(int row, int index)
{
    // The caption comes from the row and the object name from the index, because three tabs share
    // one label array: the moments tab uses 0..5, the forces tab 12..17 and the segment tab
    // 18..23. Row 0 reads "1. schemat obc." on each of them.
    return named(new QLabel(QString::number(row + 1) + u8(". schemat obc.")),
                 indexed("Label6", index));
}

// A quantity keeps its colour in the heading and in the boxes below it. Red also serves MA and MB
// on the segment tab, as they are My moments too.
const QColor kAxialColour(192, 64, 0);
const QColor kMyColour(Qt::red);
const QColor kMzColour(Qt::blue);
const QColor kVzColour(Qt::magenta);
const QColor kDiagramColour(0, 128, 0);

} // namespace

// `CustomizeWindowHint` switches the usual decorations off and `WindowTitleHint` brings back the
// title bar alone, so no close button is asked for. The references to the data and the message
// boxes are kept, so both must outlive the window.
LM1::LM1(DesignData &data, MessageBoxes &messages, ProgramFolders folders, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(data)
    , m_messages(messages)
    , m_folders(std::move(folders))
{
    // The first window of the program: its options and those of every dialog after it are
    // worked by the keyboard and a reader as by a click.
    widgets::installControlBehaviour();
    setObjectName(QStringLiteral("LM1"));
    setWindowTitle(u8("Cienkościenne"));
    // A default, so the hook can be called even when the owner sets none. `exit(0)` makes the
    // event loop end with code 0 but returns at once, so code after the call still runs.
    m_hooks.endProgram = [] {
        QApplication::exit(0);
    };
    buildWindow();
    connectHandlers();
}

// Layouts and parents hand the widgets to Qt, which deletes them with the window; the member
// pointers do not own them.
LM1::~LM1() = default;

void LM1::buildWindow()
{
    m_LM1Zakl = named(new QTabWidget, QStringLiteral("LM1Zakl"));
    m_LM1Zakl->setAccessibleName(u8("Dane elementu"));
    m_LM1Zakl->addTab(buildGeneralTab(), u8("Dane ogólne"));
    m_LM1Zakl->addTab(buildSectionTab(), u8("Geometria przekroju"));
    m_LM1Zakl->addTab(buildMemberTab(), u8("Geometria elementu"));
    m_LM1Zakl->addTab(buildMomentsTab(), u8("Momenty zginające"));
    m_LM1Zakl->addTab(buildSegmentTab(), u8("Momenty My pomiędzy stężeniami"));
    m_LM1Zakl->addTab(buildForcesTab(), u8("Siły"));
    // Pages are counted from 0 in the order of the `addTab` calls, so 4 is the page of moments
    // between bracings; a tab inserted before it would shift this number. The handlers of
    // `connectHandlers` are not joined yet and do not see the change.
    m_LM1Zakl->setCurrentIndex(4);
    // A click on a tab gives the tab bar the keyboard focus; that focus change runs the layout.
    m_LM1Zakl->tabBar()->setFocusPolicy(Qt::StrongFocus);
    m_LM1Zakl->tabBar()->installEventFilter(this);

    const std::string &content = m_folders.contentFolder;
    const QSize buttonSize(64, 40);
    m_cmdExit = pictureButton(QStringLiteral("cmdExit"), content, "cmdExit", buttonSize);
    m_cmdAkcept = pictureButton(QStringLiteral("cmdAkcept"), content, "cmdAkcept", buttonSize);
    m_Command1 = pictureButton(QStringLiteral("Command1"), content, "Command1", buttonSize);
    m_cmdOblicz = pictureButton(QStringLiteral("cmdOblicz"), content, "cmdOblicz", buttonSize);
    // The buttons show pictures only: the tips and the spoken names say what each does.
    describePictureButton(m_cmdExit, "Zapisz dane i zakończ program");
    describePictureButton(m_cmdAkcept,
                          "Akceptuj dane przekroju: sprawdzenie wymiarów i charakterystyki "
                          "przekroju");
    describePictureButton(m_Command1, "Otwórz broszurę programu (PDF)");
    // The button starts disabled. `LaminaProgram::accept` passes `enableCalculate` to the section
    // window as its callback, which is the way from an accepted section to a run.
    disableCalculate();

    // A double-click does what a click does, so it advances the picture once more.
    m_Picture4 =
        named(new PictureSwitch([this] { CycleSignConvention(); }), QStringLiteral("Picture4(5)"));
    m_Picture4->setFixedSize(96, 96);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdExit);
    buttons->addWidget(m_cmdAkcept);
    buttons->addWidget(m_Command1);
    buttons->addWidget(m_cmdOblicz);
    // The stretch takes the free width, which keeps the buttons at the left and pushes the sign
    // convention picture to the right edge.
    buttons->addStretch();
    buttons->addWidget(m_Picture4);

    // Giving the layout `this` as parent installs it on the window, and the window becomes the
    // parent of what is added. Stretch 1 lets the tabs take the spare height while the button row
    // keeps its own.
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_LM1Zakl, 1);
    main->addLayout(buttons);

    // The hint is read once the tabs are filled, because it covers the largest page, not just the
    // one in front. Each direction takes the larger value: a hint of 700 by 600 would give 756 by
    // 600. The size is then fixed, so text that grows later gets no more room.
    const QSize hint = sizeHint();
    setFixedSize(std::max(hint.width(), kWindowWidth), std::max(hint.height(), kWindowHeight));
}

QWidget *LM1::buildGeneralTab()
{
    auto *tab = new QWidget;
    auto *g = new QGridLayout(tab);
    // `row` is advanced by the last widget placed on a grid line, so a line can be inserted
    // without renumbering those after it. Hidden widgets use up a line number too, but take no
    // space on the screen.
    int row = 0;
    for (int i = 0; i < 2; ++i) {
        m_txtNaz_proj[i] = named(new QLineEdit, indexed("txtNaz_proj", i));
        // Index 0 is given the limit of 40 characters and index 1 that of 60. The tips spell the
        // same numbers out in words for the user, so a limit and its tip have to be changed
        // together.
        oneLineBox(m_txtNaz_proj[i],
                   i == 0 ? kHeaderLine1MaxLength : kHeaderLine2MaxLength,
                   i == 0 ? kHeaderLine1Tip : kHeaderLine2Tip);
        QLabel *caption = label(i == 0 ? "Nagłówek 1" : "Nagłówek 2");
        caption->setBuddy(m_txtNaz_proj[i]);
        g->addWidget(caption, row, 0);
        g->addWidget(m_txtNaz_proj[i], row++, 1, 1, 3);
    }
    m_lblNr_strony = label("Numer pierwszej strony obliczeń");
    m_txtNr_strony = numberBox(QStringLiteral("txtNr_strony"));
    m_lblNr_strony->setBuddy(m_txtNr_strony);
    // Caption and box are hidden rather than left out: `readInputs` still reads the text of this
    // box for the run.
    m_lblNr_strony->hide();
    m_txtNr_strony->hide();
    g->addWidget(m_lblNr_strony, row, 0);
    g->addWidget(m_txtNr_strony, row++, 1);

    m_icbProfil = named(new QComboBox, QStringLiteral("icbProfil"));
    m_icbProfil->setPlaceholderText(u8("Wybór profilu"));
    m_icbProfil->setToolTip(u8("Wybór kształtu profilu"));
    m_icbProfil->setIconSize(QSize(40, 32));
    m_icbProfil->setMinimumWidth(260);
    // From here on this window sees the events of the list, including the change of parent when it
    // is laid out a few lines below. Widgets created further down do not exist at that moment, so
    // the filter must not count on them.
    m_icbProfil->installEventFilter(this);
    QLabel *profileCaption = label("Profil:");
    profileCaption->setBuddy(m_icbProfil);
    g->addWidget(profileCaption, row, 0);
    g->addWidget(m_icbProfil, row++, 1, 1, 2);

    m_cmbStal = named(new QComboBox, QStringLiteral("cmbStal"));
    // Shown while the current index is -1, the state that `accept` passes on as no steel selected.
    m_cmbStal->setPlaceholderText(u8("Wybór gatunku stali"));
    QLabel *steelCaption = label("Stal:");
    steelCaption->setBuddy(m_cmbStal);
    g->addWidget(steelCaption, row, 0);
    g->addWidget(m_cmbStal, row++, 1, 1, 2);

    m_chkPromienie = named(new QCheckBox(u8("Wszystkie promienie w przekroju są jednakowe")),
                           QStringLiteral("chkPromienie"));
    g->addWidget(m_chkPromienie, row++, 0, 1, 3);

    // Radio buttons exclude each other among the children of one parent, so every group box is a
    // choice of its own. The first option is checked here because Qt would otherwise leave both
    // unchecked.
    auto *techno = new QGroupBox(u8("Technologia formowania profilu"));
    auto *tl = new QVBoxLayout(techno);
    m_optTechno[0] = named(new QRadioButton(u8("Walcowanie (k=7)")), indexed("optTechno", 0));
    m_optTechno[1] = named(new QRadioButton(u8("Inny sposób (k=5)")), indexed("optTechno", 1));
    m_optTechno[0]->setChecked(true);
    tl->addWidget(m_optTechno[0]);
    tl->addWidget(m_optTechno[1]);
    g->addWidget(techno, row, 0, 1, 2);

    auto *bezp = new QGroupBox(u8("Stateczność miejscowa obliczana z warunkiem"));
    auto *bl = new QGridLayout(bezp);
    m_optBezp[0] = named(new QRadioButton(u8("σmax = fyb")), indexed("optBezp", 0));
    m_optBezp[1] = named(new QRadioButton(u8("σmax < fyb")), indexed("optBezp", 1));
    m_optBezp[0]->setChecked(true);
    bl->addWidget(m_optBezp[0], 0, 0);
    bl->addWidget(label("(siły wewn. wg. teorii I lub II rzędu)"), 0, 1);
    bl->addWidget(m_optBezp[1], 1, 0);
    bl->addWidget(label("(siły wewn. wg. teorii II rzędu)"), 1, 1);
    // Stands on the same grid line as the technology box, which is why that call leaves `row`
    // alone and this one advances it.
    g->addWidget(bezp, row++, 2, 1, 2);

    m_Text1 = numberBox(QStringLiteral("Text1"), 40);
    // One load scheme is the starting count. It is written before `connectHandlers` runs, so a
    // handler joined there does not react to it.
    m_Text1->setText(QStringLiteral("1"));
    QLabel *countCaption = label("Liczba przypadków (schematów) obciążenia:");
    countCaption->setBuddy(m_Text1);
    g->addWidget(countCaption, row, 0, 1, 2);
    g->addWidget(m_Text1, row++, 2, Qt::AlignLeft);

    auto *lang = new QGroupBox(u8("Język wyników"));
    auto *ll = new QHBoxLayout(lang);
    // The position in this list is the index of the button, so the empty place at 1 keeps English
    // at 2, French at 3 and German at 4. `m_Jezyk[1]` gets no widget here, and code that walks the
    // array has to skip it.
    const std::array<const char *, 5> languages{
        "Polski", nullptr, "Angielski", "Francuski", "Niemiecki"};
    for (int k = 0; k < 5; ++k) {
        if (!languages[k])
            continue;
        m_Jezyk[k] = named(new QRadioButton(u8(languages[k])), indexed("Jezyk", k));
        ll->addWidget(m_Jezyk[k]);
    }
    m_Jezyk[0]->setChecked(true);
    // Hiding takes the two options out of sight; disabling also makes `click()` and shortcuts do
    // nothing on them. Checking them with `setChecked` would still work, so code that sets the
    // language must keep to the ones offered.
    for (int k : {3, 4}) {
        m_Jezyk[k]->hide();
        m_Jezyk[k]->setEnabled(false);
    }
    g->addWidget(lang, row++, 0, 1, 2);

    m_chkPokaz =
        named(new QCheckBox(u8("Wyświetlaj wyniki pośrednie (stopień wykorzystania przekroju)")),
              QStringLiteral("chkPokaz"));
    m_chkPokaz->hide();
    m_chkPokaz->setEnabled(false);
    g->addWidget(m_chkPokaz, row++, 0, 1, 3);
    // The empty line after the last one takes the spare height, so the rows stay together at the
    // top instead of spreading over the page.
    g->setRowStretch(row, 1);
    g->setColumnStretch(3, 1);
    return tab;
}

QWidget *LM1::buildSectionTab()
{
    auto *tab = new QWidget;
    auto *outer = new QVBoxLayout(tab);
    m_Label13 = named(label("Proszę wpisywać wymiary zewnętrzne (gabarytowe), a nie osiowe."),
                      QStringLiteral("Label13"));
    m_Label13->setAlignment(Qt::AlignCenter);
    m_Label13->setFrameShape(QFrame::Box);
    m_Label13->setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(255,0,0); background: rgb(255,255,192); font-size: 12pt; }"));
    outer->addWidget(m_Label13);
    // What the page asks for is said with its tab (tab_bar_accessible.h).
    tab->setAccessibleDescription(m_Label13->text());

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    m_Picture1 = named(new QLabel, QStringLiteral("Picture1"));
    // This is also the size of the bitmap that `saveProfileSketch` writes, as it copies the label
    // and not the picture. Changing it changes the sketch in the report.
    m_Picture1->setFixedSize(300, 300);
    m_Picture1->setAlignment(Qt::AlignCenter);
    body->addWidget(m_Picture1);

    auto *g = new QGridLayout;
    body->addLayout(g, 1);
    int row = 0;
    // Each box is heard with its caption and unit; the captions of the profile's dimensions are
    // given with the profile (SetupProfileInputs), and their boxes named anew.
    auto addRow = [&](QLabel *caption, QLineEdit *box, QLabel *unit) {
        labelBox(box, caption, unit);
        g->addWidget(caption, row, 0);
        g->addWidget(box, row, 1);
        g->addWidget(unit, row, 2);
        ++row;
    };
    // Rows h, b, D, E, F, the spare dimension, then the lip c.
    for (int i = 0; i < 7; ++i) {
        // Captions other than that of index 0 start empty. `accept` copies all seven boxes by
        // index whether their rows are shown or not, so the numbering must not follow what is
        // visible: the lip c stays at 6 even while 5 is hidden.
        m_Label4[i] = named(new QLabel, indexed("Label4", i));
        m_Text4[i] = numberBox(indexed("Text4", i));
        m_unit4[i] = label("mm");
        addRow(m_Label4[i], m_Text4[i], m_unit4[i]);
    }
    m_Label4[0]->setText(u8("Wysokość h "));
    // A grid has no object for a row, so caption, box and unit are hidden one by one; the row
    // closes up when all three are gone.
    m_Label4[5]->hide();
    m_Text4[5]->hide();
    m_unit4[5]->hide();

    m_Text2 = numberBox(QStringLiteral("Text2"));
    addRow(label("Grubość blachy t"), m_Text2, label("mm"));
    m_Label3[0] = named(label("Promień r"), indexed("Label3", 0));
    m_Text3[0] = numberBox(indexed("Text3", 0));
    m_unit3[0] = label("mm");
    addRow(m_Label3[0], m_Text3[0], m_unit3[0]);

    // The angle's row keeps the grid of the others: caption, box, unit, with the symbol at the
    // end of the caption's cell, just before the box.
    m_Text14 = numberBox(QStringLiteral("Text14"));
    // The order matters, because the lines below pick by position: 0 is the caption, 1 the symbol
    // and 2 the unit.
    m_angleLabels = {label("Kąt odgięcia"), label("α"), label("°")};
    // Caption and symbol are two labels here, so the buddy and the spoken name are set by hand
    // instead of through `addRow`.
    m_angleLabels[0]->setBuddy(m_Text14);
    m_Text14->setAccessibleName(u8("Kąt odgięcia α [°]"));
    g->addWidget(m_angleLabels[0], row, 0, Qt::AlignLeft);
    g->addWidget(m_angleLabels[1], row, 0, Qt::AlignRight);
    g->addWidget(m_Text14, row, 1);
    g->addWidget(m_angleLabels[2], row++, 2);

    // Starts at 1 because the radius without a number already has index 0 and its row above the
    // angle. Together they fill `Text3` 0..5, the six boxes that `accept` reads.
    for (int i = 1; i <= 5; ++i) {
        m_Label3[i] = named(new QLabel(u8("Promień r") + QString::number(i)), indexed("Label3", i));
        m_Text3[i] = numberBox(indexed("Text3", i));
        m_unit3[i] = label("mm");
        addRow(m_Label3[i], m_Text3[i], m_unit3[i]);
    }
    g->setRowStretch(row, 1);
    // Room to spare goes to an empty last column, so boxes and units stand where they stand for
    // every profile, whichever rows it shows.
    g->setColumnMinimumWidth(0, 200);
    g->setColumnStretch(3, 1);
    return tab;
}

QWidget *LM1::buildMemberTab()
{
    auto *tab = new QWidget;
    auto *g = new QGridLayout(tab);
    int row = 0;

    m_Label7[0] = named(label("Długość elementu"), indexed("Label7", 0));
    m_Text10 = numberBox(indexed("Text10", 0));
    QLabel *lengthUnit = label("mm");
    labelBox(m_Text10, m_Label7[0], lengthUnit);
    auto *lengthRow = new QHBoxLayout;
    lengthRow->addWidget(m_Label7[0]);
    lengthRow->addWidget(m_Text10);
    lengthRow->addWidget(lengthUnit);
    lengthRow->addStretch();
    g->addLayout(lengthRow, row++, 0, 1, 2);

    // Builds the line of one μ factor: index 0 goes into the box of plane xz and index 1 into that
    // of plane xy. The axis label is left empty here, so the spoken name is written out and does
    // not depend on it.
    auto muRow = [&](int k, QGridLayout *layout, int r) {
        auto *mu = label("μ");
        m_Label10[k] = named(new QLabel, indexed("Label10", k));
        m_Label10[k]->setAlignment(Qt::AlignBottom);
        m_Text11[k] = numberBox(indexed("Text11", k), 60);
        // Its caption is two labels, μ and the axis: the box is named by both at once.
        m_Text11[k]->setAccessibleName(k == 0 ? u8("μy") : u8("μz"));
        auto *h = new QHBoxLayout;
        // Without spacing the letter and its axis label read as one symbol with a subscript; the 6
        // pixels further on set the box apart again.
        h->setSpacing(0);
        h->addWidget(mu);
        h->addWidget(m_Label10[k]);
        h->addSpacing(6);
        h->addWidget(m_Text11[k]);
        h->addStretch();
        layout->addLayout(h, r, 0);
    };
    auto *xz = new QGroupBox(u8("W płaszczyźnie xz"));
    auto *xzl = new QGridLayout(xz);
    muRow(0, xzl, 0);
    auto *xy = new QGroupBox(u8("W płaszczyźnie xy"));
    auto *xyl = new QGridLayout(xy);
    muRow(1, xyl, 0);
    m_Label25 = named(new QLabel, QStringLiteral("Label25"));
    xyl->addWidget(m_Label25, 0, 1);
    m_chkStezenia =
        named(new QCheckBox(u8("Są stężenia przeciw zwichrzeniu (w płaszczyźnie słabszej osi)")),
              QStringLiteral("chkStezenia"));
    xyl->addWidget(m_chkStezenia, 1, 0, 1, 2);
    g->addWidget(xz, row, 0);
    g->addWidget(xy, row++, 1);

    m_Label7[4] = named(label("Rozstaw stężeń przeciw zwichrzeniu (w płaszczyźnie xy, "
                              "tj. płaszczyźnie słabszej osi przekroju)"),
                        indexed("Label7", 4));
    m_Label7[4]->setWordWrap(true);
    m_Text12 = numberBox(QStringLiteral("Text12"));
    m_Label8_3 = named(label("mm"), indexed("Label8", 3));
    labelBox(m_Text12, m_Label7[4], m_Label8_3);
    // The caption wraps, so it is the one given the stretch: it takes the free width, and the box
    // and unit keep their natural size at the right.
    auto *spacing = new QHBoxLayout;
    spacing->addWidget(m_Label7[4], 1);
    spacing->addWidget(m_Text12);
    spacing->addWidget(m_Label8_3);
    g->addLayout(spacing, row++, 0, 1, 2);

    auto *flange = new QGridLayout;
    m_Label20_2 = named(label("Schemat podparcia półek profilu:"), indexed("Label20", 2));
    m_icbSchemat = named(new QComboBox, QStringLiteral("icbSchemat"));
    m_icbSchemat->setPlaceholderText(u8("Wybierz schemat"));
    m_icbSchemat->setIconSize(QSize(120, 36));
    m_cmbSchemat = named(new QComboBox, QStringLiteral("cmbSchemat"));
    m_cmbSchemat->hide();
    m_Label20_2->setBuddy(m_icbSchemat);
    flange->addWidget(m_Label20_2, 0, 0);
    flange->addWidget(m_icbSchemat, 1, 0);
    // Both lists are placed in the same cell, so they would cover each other if shown together.
    // This one starts hidden; whoever shows it has to hide the other.
    flange->addWidget(m_cmbSchemat, 1, 0);
    m_Label21[2] = named(label("Wartości współczynników do obliczenia momentu Mfz'' od obciążenia "
                               "pasów (można skorzystać z automatu"),
                         indexed("Label21", 2));
    // Continues the sentence begun in the label before it, closing its bracket, so the two have to
    // be reworded, shown and hidden together.
    m_Label21[3] =
        named(label("wybierając z listy schemat podparcia półek)"), indexed("Label21", 3));
    m_Label21[2]->setWordWrap(true);
    flange->addWidget(m_Label21[2], 2, 0, 1, 3);
    flange->addWidget(m_Label21[3], 3, 0, 1, 3);
    m_Label1[2] = named(label("dla obc. ciągłego"), indexed("Label1", 2));
    m_Label1[1] = named(label("dla obc. skupionego"), indexed("Label1", 1));
    for (int i = 0; i < 2; ++i) {
        m_Text15[i] = numberBox(indexed("Text15", i));
        // A starting text with a number in it, so the run gets "0.00" and not an empty string when
        // neither coefficient has been touched.
        m_Text15[i]->setText(QStringLiteral("0.00"));
        m_Text15[i]->setAccessibleDescription(
            u8("Współczynnik do obliczenia momentu Mfz'' od obciążenia pasów"));
    }
    // The numbers run against each other: caption 2, for the continuous load, belongs to box 0,
    // and caption 1, for the concentrated load, to box 1. Pairing them by equal index would swap
    // the meaning of the coefficients.
    m_Label1[2]->setBuddy(m_Text15[0]);
    m_Label1[1]->setBuddy(m_Text15[1]);
    auto *coefs = new QHBoxLayout;
    coefs->addWidget(m_Label1[2]);
    coefs->addWidget(m_Text15[0]);
    coefs->addSpacing(12);
    coefs->addWidget(m_Label1[1]);
    coefs->addWidget(m_Text15[1]);
    coefs->addStretch();
    flange->addLayout(coefs, 4, 0, 1, 3);
    g->addLayout(flange, row, 0);

    auto *support = new QGroupBox(u8("Zamocowanie elementu"));
    auto *sl = new QGridLayout(support);
    m_optPodparcie[0] = named(new QRadioButton(u8("Poprzez półkę")), indexed("optPodparcie", 0));
    m_optPodparcie[1] = named(new QRadioButton(u8("Poprzez środnik")), indexed("optPodparcie", 1));
    m_optPodparcie[1]->setChecked(true);
    m_Picture5 = named(new QLabel, QStringLiteral("Picture5"));
    // `saveSupportSketch` writes a bitmap of this size, 150 by 100. It centres the picture as the
    // alignment below does, so the report shows what the window shows.
    m_Picture5->setFixedSize(150, 100);
    m_Picture5->setAlignment(Qt::AlignCenter);
    m_chkSpraw_podp =
        named(new QCheckBox(u8("Sprawdź nośność na podporze")), QStringLiteral("chkSpraw_podp"));
    sl->addWidget(m_optPodparcie[0], 0, 0);
    sl->addWidget(m_optPodparcie[1], 1, 0);
    sl->addWidget(m_Picture5, 0, 1, 3, 1);
    sl->addWidget(m_chkSpraw_podp, 2, 0);
    g->addWidget(support, row++, 1);

    m_cmdWspolmi = pictureButton(
        QStringLiteral("cmdWspolmi"), m_folders.contentFolder, "cmdWspolmi", QSize(40, 30));
    describePictureButton(m_cmdWspolmi,
                          "Pokaż rysunek objaśniający współczynniki do obliczenia momentu Mfz''");
    m_chkUsztywPolki =
        named(new QCheckBox(u8("Pas górny usztywniony tarczą")), QStringLiteral("chkUsztywPolki"));
    // Out of sight at first, yet the run can tick it through `tickSheetingRestraint`, since the
    // checked state does not depend on being visible.
    m_chkUsztywPolki->hide();
    auto *last = new QHBoxLayout;
    last->addWidget(m_cmdWspolmi);
    last->addWidget(m_chkUsztywPolki);
    last->addStretch();
    g->addLayout(last, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    return tab;
}

QWidget *LM1::buildMomentsTab()
{
    auto *tab = new QWidget;
    auto *g = new QGridLayout(tab);
    g->setVerticalSpacing(2);
    // Columns: row caption, diagram type, My end 1, My end 2, My span, load character, Mz.
    m_Picture6 = named(new QLabel, indexed("Picture6", 0));
    m_Picture6->setFixedSize(150, 56);
    m_Picture2 = named(new QLabel, indexed("Picture2", 0));
    m_Picture2->setFixedSize(150, 56);
    // The picture stands in column 5, right above the options without captions that it explains,
    // so the two have to stay in the same column.
    g->addWidget(m_Picture6, 0, 1, 1, 2);
    g->addWidget(m_Picture2, 0, 5);

    // Two lists for the same three columns: the first goes into rich text headings with a real
    // subscript, the second is plain text for the spoken names of the boxes. Position c means the
    // same column in both.
    const std::array<const char *, 3> mySubscripts{"y.1", "y.2", "y.s"};
    const std::array<const char *, 3> myColumns{"My.1 [kNm]", "My.2 [kNm]", "My.s [kNm]"};
    for (int i = 0; i < 3; ++i) {
        m_Label15[i] = named(new QLabel(u8("M<sub>") + u8(mySubscripts[i]) + u8("</sub> [kNm]")),
                             indexed("Label15", i));
        setTextColour(m_Label15[i], kMyColour);
        g->addWidget(m_Label15[i], 1, 2 + i, Qt::AlignCenter);
    }
    // The subscript belongs to the M, before the unit, as in the My headings.
    m_Label15[4] = named(new QLabel(u8("M<sub>z, max</sub> [kNm]")), indexed("Label15", 4));
    // This heading has index 4 and the three My headings 0..2; this builder makes no label for
    // index 3.
    setTextColour(m_Label15[4], kMzColour);
    g->addWidget(m_Label15[4], 1, 6, Qt::AlignCenter);
    m_Label16 = named(new QLabel, QStringLiteral("Label16"));
    setTextColour(m_Label16, kMzColour);
    g->addWidget(m_Label16, 2, 6, Qt::AlignCenter);
    auto *diagramHead = label("Typ");
    setTextColour(diagramHead, kDiagramColour);
    g->addWidget(diagramHead, 1, 1, Qt::AlignCenter);

    for (int r = 0; r < 6; ++r) {
        const int gr = 3 + r;
        m_Label6[r] = schemeLabel(r, r);
        g->addWidget(m_Label6[r], gr, 0);
        m_cmbRMx[r] = named(new QComboBox, indexed("cmbRMx", r));
        m_cmbRMx[r]->setFixedWidth(50);
        setTextColour(m_cmbRMx[r], kDiagramColour);
        g->addWidget(m_cmbRMx[r], gr, 1);
        // A list is otherwise spoken by its value, the same "A" in many rows.
        labelOutOfSight(m_cmbRMx[r], inSchemeRow(r, "typ wykresu momentów My"));
        for (int c = 0; c < 3; ++c) {
            // The boxes are numbered down the columns: 0..5 are the moments at end 1, 6..11 those
            // at end 2 and 12..17 those in the span. The third scheme at end 2 has r = 2 and c =
            // 1, which gives box 8.
            const int k = r + 6 * c;
            m_Text6[k] = numberBox(indexed("Text6", k));
            m_Text6[k]->setAccessibleName(inSchemeRow(r, myColumns[c]));
            setTextColour(m_Text6[k], kMyColour);
            g->addWidget(m_Text6[k], gr, 2 + c);
        }
        // A frame for each scheme keeps its three options exclusive among themselves. With the
        // page as their common parent, all 18 would form one group and just one scheme could have
        // a choice.
        m_frmCharObcy[r] = named(new QGroupBox, indexed("frmCharObcy", r));
        m_frmCharObcy[r]->setFlat(true);
        auto *fl = new QHBoxLayout(m_frmCharObcy[r]);
        fl->setContentsMargins(2, 0, 2, 0);
        // The options have no captions: the picture above the column shows the three cases.
        const std::array<const char *, 3> characters{". schemat obc.: tylko momenty na końcach M",
                                                     ". schemat obc.: obciążenie ciągłe qz",
                                                     ". schemat obc.: obciążenie skupione Qz"};
        for (int j = 0; j < 3; ++j) {
            // These run along the rows, unlike the moment boxes: the third scheme with a
            // continuous load has r = 2 and j = 1, which gives option 7. No option is checked
            // here.
            const int k = 3 * r + j;
            m_optObc[k] = named(new QRadioButton, indexed("optObc", k));
            describePictureButton(m_optObc[k], QString::number(r + 1) + u8(characters[j]));
            fl->addWidget(m_optObc[k]);
        }
        g->addWidget(m_frmCharObcy[r], gr, 5);
        m_Text7[r] = numberBox(indexed("Text7", r));
        m_Text7[r]->setAccessibleName(inSchemeRow(r, "Mz, max [kNm]"));
        setTextColour(m_Text7[r], kMzColour);
        g->addWidget(m_Text7[r], gr, 6);
    }
    m_Label14[0] = named(label("Dla każdego z wyświetlonych schematów obciążenia wybierz z "
                               "rozwijanej listy oznaczenie szkicu odwzorowującego przebieg "
                               "momentów zginających My na długości elementu."),
                         indexed("Label14", 0));
    m_Label14[0]->setWordWrap(true);
    tab->setAccessibleDescription(m_Label14[0]->text());
    g->addWidget(m_Label14[0], 9, 0, 1, 7);
    g->setRowStretch(10, 1);
    return tab;
}

QWidget *LM1::buildSegmentTab()
{
    auto *tab = new QWidget;
    auto *h = new QHBoxLayout(tab);
    auto *g = new QGridLayout;
    h->addLayout(g);
    for (int c = 0; c < 2; ++c) {
        // The subscript of the segment's end belongs to the M, before the unit.
        m_Label17[c] =
            named(new QLabel(c == 0 ? u8("M<sub>A</sub> [kNm]") : u8("M<sub>B</sub> [kNm]")),
                  indexed("Label17", c));
        setTextColour(m_Label17[c], kMyColour);
        g->addWidget(m_Label17[c], 0, 1 + c, Qt::AlignCenter);
    }
    for (int r = 0; r < 6; ++r) {
        m_Label6[r + 18] = schemeLabel(r, r + 18);
        g->addWidget(m_Label6[r + 18], 1 + r, 0);
        for (int c = 0; c < 2; ++c) {
            // Numbered down the columns as on the moments tab: 0..5 are MA and 6..11 are MB, so MB
            // of the third scheme is box 8. `readInputs` copies all twelve in this order, with
            // their enabled states.
            const int k = r + 6 * c;
            m_Text13[k] = numberBox(indexed("Text13", k));
            m_Text13[k]->setAccessibleName(inSchemeRow(r, c == 0 ? "MA [kNm]" : "MB [kNm]"));
            // An untouched box thus passes "0" to the run and not an empty string.
            m_Text13[k]->setText(QStringLiteral("0"));
            setTextColour(m_Text13[k], kMyColour);
            g->addWidget(m_Text13[k], 1 + r, 1 + c);
        }
    }
    m_Label14[2] = named(label("Dla każdego z wyświetlonych schematów obciążenia podaj momenty "
                               "zginające wzgl. mocnej osi (My) na końcach odcinka pomiędzy "
                               "stężeniami."),
                         indexed("Label14", 2));
    m_Label14[2]->setWordWrap(true);
    tab->setAccessibleDescription(m_Label14[2]->text());
    g->addWidget(m_Label14[2], 7, 0, 1, 3);
    g->setRowStretch(8, 1);

    m_Picture8 = named(new QLabel, QStringLiteral("Picture8"));
    m_Picture8->setFixedSize(360, 200);
    // A child of the larger picture that is in no layout, so it lies on top of it, and its place
    // has to be set by hand, counted from that picture's upper left corner.
    m_Picture9 = named(new QLabel(m_Picture8), QStringLiteral("Picture9"));
    m_Picture9->setAlignment(Qt::AlignCenter);
    // The place is a share of the larger picture, whose fixed size must therefore be set first:
    // 0.43 of 360 is cut to 154 and 0.7 of 200 is 140. The size comes from twips by whole
    // division, 520 / 15 = 34 and 200 / 15 = 13.
    m_Picture9->setGeometry(static_cast<int>(0.43 * m_Picture8->width()),
                            static_cast<int>(0.7 * m_Picture8->height()),
                            520 / kTwipsPerPixel,
                            200 / kTwipsPerPixel);
    h->addWidget(m_Picture8, 0, Qt::AlignTop);
    return tab;
}

QWidget *LM1::buildForcesTab()
{
    auto *tab = new QWidget;
    auto *g = new QGridLayout(tab);
    auto *nHead = label("N [kN]");
    auto *vHead = label("Vz [kN]");
    setTextColour(nHead, kAxialColour);
    setTextColour(vHead, kVzColour);
    g->addWidget(nHead, 0, 1, Qt::AlignCenter);
    g->addWidget(vHead, 0, 2, Qt::AlignCenter);
    for (int r = 0; r < 6; ++r) {
        m_Label6[r + 12] = schemeLabel(r, r + 12);
        g->addWidget(m_Label6[r + 12], 1 + r, 0);
        // Both columns are indexed by the scheme alone, so `Text5[2]` and `Text9[2]` are the axial
        // and the shear force of the third scheme.
        m_Text5[r] = numberBox(indexed("Text5", r));
        m_Text5[r]->setAccessibleName(inSchemeRow(r, "N [kN]"));
        m_Text5[r]->setToolTip(u8("Siła podłużna "));
        setTextColour(m_Text5[r], kAxialColour);
        g->addWidget(m_Text5[r], 1 + r, 1);
        m_Text9[r] = numberBox(indexed("Text9", r));
        m_Text9[r]->setAccessibleName(inSchemeRow(r, "Vz [kN]"));
        m_Text9[r]->setToolTip(u8("Siła poprzeczna"));
        setTextColour(m_Text9[r], kVzColour);
        g->addWidget(m_Text9[r], 1 + r, 2);
    }
    g->setRowStretch(7, 1);
    g->setColumnStretch(3, 1);
    return tab;
}

// A close request is accepted only while `m_exiting` is set. The exit has to set that flag before
// it closes the window for good; otherwise its own close would be refused and the exit would start
// again.
void LM1::closeEvent(QCloseEvent *event)
{
    // The window has no close box; a window manager that offers one anyway gets what the exit
    // button does, so the input is saved.
    if (m_exiting) {
        event->accept();
        return;
    }
    // Refused before the exit starts, so this event does not hide the window by itself; what
    // happens to it is left to `exitProgram`.
    event->ignore();
    exitProgram();
}

} // namespace lm::design
