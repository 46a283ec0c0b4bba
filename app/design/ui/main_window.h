#pragma once

#include "app/design/design_data.h"
#include "app/design/main_window_rules.h"
#include "app/design/message_box.h"
#include "app/design/settings_file.h"
#include "app/design/trace_file.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lm::design {

/// Where the main window reads its installed contents and writes its files; all end in "/".
struct ProgramFolders
{
    std::string programFolder;      ///< LM.cfg, Istal.txt, trace files, sketches
    std::string contentFolder;      ///< pictures/, language tables
    std::string temporaryDirectory; ///< the session's private temporary folder
};

/// What the main window hands to the rest of the program. Each hook may be left empty.
struct MainWindowHooks
{
    /// The accept button (cmdAkcept) after the main window has prepared it.
    std::function<void()> accept;
    /// The calculate button (cmdOblicz).
    std::function<void()> calculate;
    /// The brochure button (Command1).
    std::function<void()> brochure;
    /// Ends the program once the settings are saved; the default quits the application.
    std::function<void()> endProgram;
    /// Shows a modal window of the main window (GM8, LME_mi); the default runs it with exec().
    /// Tests put a driver here that fills and closes the window instead.
    std::function<void(QDialog &)> showModal;
};

/// The main window LM1: all input of one member on six tabs, the layout procedures that keep
/// the controls in line with the design data, and the four buttons below the tabs. Controls carry
/// their design names as object names ("Text6(13)" for element 13 of the array Text6).
class LM1 : public QWidget
{
    Q_OBJECT

public:
    LM1(DesignData &data,
        MessageBoxes &messages,
        ProgramFolders folders,
        QWidget *parent = nullptr);
    ~LM1() override;

    /// The window's load step: lists, LM.cfg, every box, the language tables, the layout.
    void startUp();

    MainWindowHooks &hooks() { return m_hooks; }

    DesignData &data() { return m_d; }

    MessageBoxes &messages() { return m_messages; }

    const ProgramFolders &folders() const { return m_folders; }

    TraceFiles &traceFiles() { return m_traceFiles; }

    // Layout procedures.
    void SetupProfileInputs();
    void ApplyLoadSchemeLayout();
    void ShowMomentDiagramCombos();
    void LayoutMomentInputs(int r);
    void UpdateLengthScopeCaption();
    void ShowRadiusInputs();
    void CycleSignConvention();

    /// The calculation run's layout pass (SetupProfileInputs, ApplyLoadSchemeLayout), every
    /// refusal said; false when a member box was refused, which then has the focus and keeps
    /// its text.
    bool applyLayoutForRun();
    /// Before acceptance: the member boxes (length, factors, spacing) checked as the layout
    /// takes them; false when one is refused (said, with the focus on it, its text kept).
    bool acceptMemberBoxes();

    /// Whether a failed save of LM.cfg is told, or was told already in the same press.
    enum class SaveTelling {
        Tell,
        AlreadyTold
    };
    /// The exit button: LM.cfg written, every file closed, the program ended. The report's end
    /// button has saved and told its failure just before: `AlreadyTold` saves without a second
    /// message for the one press.
    void exitProgram(SaveTelling telling = SaveTelling::Tell);
    /// Takes into the design data, silently, the boxes' values that LM.cfg keeps from it.
    void takeTypedValues();
    /// Saves LM.cfg from the design data and the boxes SaveSettings reads; false when it failed
    /// (SaveSettings has then told the user why, through `messages` when given).
    bool saveSettings(MessageBoxes *messages = nullptr);
    /// The boxes SaveSettings reads, as they stand.
    SettingsBoxes settingsBoxes() const;
    /// Enables the calculate button: only the section window's OK calls this.
    void enableCalculate();
    void disableCalculate();
    /// Shows `dialog` modally through the hook, else with exec().
    void showModal(QDialog &dialog);
    /// SetSteelGrade: steel fields from cmbStal; the user steel opens GM8 and disables cmdOblicz.
    void setSteelGrade();
    /// GM8 shown modally, then cmdOblicz disabled.
    void showUserSteelDialog();
    /// The Mz box of row r (0..5) shows `MomentZEnd1` of scheme r + 1 as start-up fills it.
    void showMomentZ(int r);

    /// How many box changes were taken as a reader's (neither a keystroke nor the program's own
    /// write) since the window was made: what the program writes itself adds none.
    int readerEditsTaken() const { return m_readerEditsTaken; }

    // Controls other parts of the program read.
    QLineEdit *txtNaz_proj(int i) const { return m_txtNaz_proj[i]; }

    QLineEdit *txtNr_strony() const { return m_txtNr_strony; }

    QLineEdit *Text2() const { return m_Text2; }

    QLineEdit *Text3(int i) const { return m_Text3[i]; }

    QLineEdit *Text4(int i) const { return m_Text4[i]; }

    QLineEdit *Text5(int i) const { return m_Text5[i]; }

    QLineEdit *Text6(int i) const { return m_Text6[i]; }

    QLineEdit *Text7(int i) const { return m_Text7[i]; }

    QLineEdit *Text9(int i) const { return m_Text9[i]; }

    QLineEdit *Text13(int i) const { return m_Text13[i]; }

    QLineEdit *Text14() const { return m_Text14; }

    QLineEdit *Text15(int i) const { return m_Text15[i]; }

    QComboBox *cmbStal() const { return m_cmbStal; }

    QCheckBox *chkSpraw_podp() const { return m_chkSpraw_podp; }

    QCheckBox *chkStezenia() const { return m_chkStezenia; }

    QCheckBox *chkUsztywPolki() const { return m_chkUsztywPolki; }

    QRadioButton *optBezp(int i) const { return m_optBezp[i]; }

    QPushButton *cmdOblicz() const { return m_cmdOblicz; }

    QTabWidget *LM1Zakl() const { return m_LM1Zakl; }

    QLabel *Picture1() const { return m_Picture1; }

    QLabel *Picture5() const { return m_Picture5; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    QWidget *buildGeneralTab();
    QWidget *buildSectionTab();
    QWidget *buildMemberTab();
    QWidget *buildMomentsTab();
    QWidget *buildSegmentTab();
    QWidget *buildForcesTab();
    void fillLists();
    void connectHandlers();
    void loadSettingsFile();

    /// The program's own changes of the window's boxes, lists, ticks and pages, while one of
    /// these lives: they are none of the user's edits, and run no edit handler.
    class ProgramWrite
    {
    public:
        explicit ProgramWrite(LM1 &window)
            : m_window(window)
        {
            ++m_window.m_programWrites;
        }

        ~ProgramWrite() { --m_window.m_programWrites; }

        ProgramWrite(const ProgramWrite &) = delete;
        ProgramWrite &operator=(const ProgramWrite &) = delete;

    private:
        LM1 &m_window;
    };

    /// The window's work for one action of the user (a click, a key, a reader's request) while
    /// one of these lives: a refusal said in it is not said again in it. The outermost begins
    /// an action, or goes on with `continued` (a click, with the press that moved the focus onto
    /// its button); those inside it belong to it. What one key sets off in turn (the focus
    /// leaving a box, then the page changing) may begin two: the page change's layout pass says
    /// no refusal said before for the same text, in any action.
    class UserAction
    {
    public:
        explicit UserAction(LM1 &window, std::optional<unsigned> continued = std::nullopt);
        ~UserAction();

        UserAction(const UserAction &) = delete;
        UserAction &operator=(const UserAction &) = delete;

    private:
        LM1 &m_window;
    };

    // One refusal for one action (main_window_refusals.cpp).
    /// The member boxes whose refusal was said for the text they show: in this action, or in
    /// any when `inAnyAction`.
    MemberBoxFlags saidRefusals(bool inAnyAction) const;
    /// After a check read the boxes of `read`: each refused and not `keptBack` is remembered as
    /// said for its text in this action, each not refused is forgotten.
    void rememberRefusals(const MemberBoxFlags &read,
                          const MemberBoxFlags &refused,
                          const MemberBoxFlags &keptBack);
    /// Says the messages `said` of the rule of `box` as it was left holding `text`, unless its
    /// refusal was said for that text in this action; `textKept`: the rule left the text in the
    /// box, so they refused it.
    void
    sayBoxRule(MemberBox box, const QString &text, bool textKept, const std::vector<Message> &said);
    /// Follows the press of the mouse that moved the focus onto `button` (accept, calculate)
    /// through the button's events, to its click.
    void followPress(const QWidget *button, const QEvent *event);
    /// The focus moved by the mouse, or by a reader's press as the mouse moves it, in this
    /// action: onto the accept or calculate button, the click that follows is this action too.
    void notePressOnto();
    /// The action a click of `button` goes on with: that of the press that moved the focus onto
    /// it, if this click is that press's (the mouse's, or a reader's).
    std::optional<unsigned> clickContinues(const QWidget *button);

    // The user's edits, however they come (main_window_edits.cpp).
    /// Connects every box, the accepted lists and ticks and the page tabs to the handlers below.
    void watchUserEdits();
    /// A box's text changed by the user, typed or given by a reader.
    void onBoxEdited(QLineEdit *box) noexcept;
    /// A text that a reader put into `box` (it held `before`), taken as the same edit typed.
    void takeReaderText(QLineEdit *box, const QString &before) noexcept;
    /// What leaving `control` takes over (the profile, the scheme count, the bracing spacing).
    void onControlLeft(const QObject *control) noexcept;
    /// An input that the acceptance takes over changed: the calculation waits for a new one.
    void onAcceptedInputChanged() noexcept;
    /// The page shown changed by the user: the layout pass.
    void onPageChanged() noexcept;

    // Handlers.
    void onProfileFocusLost() noexcept;
    void onSchemeCountFocusLost() noexcept;
    void onBracingSpacingFocusLost() noexcept;
    void onBracingClicked() noexcept;
    void onSingleSpanSchemeClicked() noexcept;
    void onMultiSpanSchemeClicked() noexcept;
    void onSupportClicked(int k) noexcept;
    void onLanguageClicked(int k) noexcept;
    void onLoadCharacterClicked(int k) noexcept;
    void onDiagramTypeClicked(int k) noexcept;
    void onCoefficientsPictureClicked() noexcept;
    void onAcceptClicked() noexcept;
    void onCalculateClicked() noexcept;
    void onBrochureClicked() noexcept;

    // Helpers.
    QString format(float value, const char *pattern) const;
    /// The boxes and ticks the layout rules read, as they stand; and shown again after the rules.
    LayoutControls layoutControls() const;
    void showLayoutControls(const LayoutControls &controls);
    /// The member box `box` names; nothing for None.
    QLineEdit *memberBox(MemberBox box) const;
    /// Shows the member tab and puts the focus on `box`, its text selected.
    void focusMemberBox(MemberBox box);
    /// What the bracing check box shows of its choice: captions, enabled boxes, the list.
    void showBracingChoice(bool braced);
    void fillSteelList();
    void loadLanguageTables();
    void showCoefficients();
    void showFlangeSupportList(bool braced);
    /// The flange-support caption labels the list that is shown.
    void labelShownFlangeSupportList();
    void enableSegmentMoments(bool braced);
    void drawBracingSpacing();
    void showPicture(QLabel *label, const std::string &file);
    /// Picture4 shows sign-convention picture Nr_znaku + 1, its name and tip saying which.
    void showSignConvention();
    void setTubeControlsEnabled(bool enabled);
    void selectLanguage(int k);
    void selectSupport(int k);
    static void setChecked(QRadioButton *button, bool checked);

    DesignData &m_d;
    MessageBoxes &m_messages;
    ProgramFolders m_folders;
    MainWindowHooks m_hooks;
    TraceFiles m_traceFiles;
    bool m_inLayout = false;
    bool m_exiting = false;
    /// How many `ProgramWrite`s are alive.
    int m_programWrites = 0;
    int m_readerEditsTaken = 0;
    /// The action under way, how many have begun, and how many `UserAction`s are alive.
    unsigned m_action = 0;
    unsigned m_actionCount = 0;
    int m_actionDepth = 0;

    /// What a member box's refusal was last said for: the box's text, and in which action.
    struct SaidRefusal
    {
        QString text;
        unsigned action = 0;
    };

    /// Each member box whose refusal was said; an edit of the box forgets it.
    std::map<const QLineEdit *, SaidRefusal> m_saidRefusals;

    /// A mouse press that moved the focus onto the accept or calculate button: its action, and
    /// whether the press has reached the button (after the focus moved).
    struct PressOnto
    {
        const QWidget *button = nullptr;
        unsigned action = 0;
        bool pressed = false;
    };

    std::optional<PressOnto> m_pressOnto;
    /// Each box's text before its latest change, so that a reader's change is known as an edit.
    std::map<const QLineEdit *, QString> m_boxTexts;
    /// The box and text of the keystroke's edit whose textChanged comes next.
    std::optional<std::pair<const QLineEdit *, QString>> m_typedEdit;

    QTabWidget *m_LM1Zakl = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QPushButton *m_cmdAkcept = nullptr;
    QPushButton *m_Command1 = nullptr;
    QPushButton *m_cmdOblicz = nullptr;
    QLabel *m_Picture4 = nullptr;

    // "Dane ogólne"
    std::array<QLineEdit *, 2> m_txtNaz_proj{};
    /// Each header line as the design data held it when the user last edited its box.
    std::array<std::optional<std::string>, 2> m_headerLineAtEdit;
    QLineEdit *m_txtNr_strony = nullptr;
    QLabel *m_lblNr_strony = nullptr;
    QComboBox *m_icbProfil = nullptr;
    QComboBox *m_cmbStal = nullptr;
    QCheckBox *m_chkPromienie = nullptr;
    std::array<QRadioButton *, 2> m_optTechno{};
    std::array<QRadioButton *, 2> m_optBezp{};
    QLineEdit *m_Text1 = nullptr;
    std::array<QRadioButton *, 5> m_Jezyk{}; ///< element 1 does not exist
    QCheckBox *m_chkPokaz = nullptr;

    // "Geometria przekroju"
    QLabel *m_Label13 = nullptr;
    QLabel *m_Picture1 = nullptr;
    std::array<QLineEdit *, 7> m_Text4{};
    std::array<QLabel *, 7> m_Label4{};
    std::array<QLabel *, 7> m_unit4{};
    QLineEdit *m_Text2 = nullptr;
    std::array<QLineEdit *, 6> m_Text3{};
    std::array<QLabel *, 6> m_Label3{};
    std::array<QLabel *, 6> m_unit3{};
    QLineEdit *m_Text14 = nullptr;
    std::array<QLabel *, 3> m_angleLabels{}; ///< "Kąt odgięcia", α, "°"

    // "Geometria elementu"
    QLineEdit *m_Text10 = nullptr; ///< Text10(0)
    std::array<QLabel *, 5> m_Label7{};
    std::array<QLineEdit *, 2> m_Text11{};
    /// The text of each factor box that its warning was shown for, until the box is edited.
    std::array<std::optional<QString>, 2> m_Text11WarnedText;
    /// The member box the last layout pass refused; the run's pass says a refusal said before
    /// (`m_sayRefusals`), once in its action.
    MemberBox m_refusedBox = MemberBox::None;
    bool m_sayRefusals = false;
    std::array<QLabel *, 2> m_Label10{};
    QLabel *m_Label25 = nullptr;
    QCheckBox *m_chkStezenia = nullptr;
    QLineEdit *m_Text12 = nullptr;
    QLabel *m_Label8_3 = nullptr;
    QComboBox *m_icbSchemat = nullptr;
    QComboBox *m_cmbSchemat = nullptr;
    QLabel *m_Label20_2 = nullptr;
    std::array<QLineEdit *, 2> m_Text15{};
    std::array<QLabel *, 3> m_Label1{};  ///< elements 1 and 2
    std::array<QLabel *, 4> m_Label21{}; ///< elements 2 and 3
    std::array<QRadioButton *, 2> m_optPodparcie{};
    QLabel *m_Picture5 = nullptr;
    QCheckBox *m_chkSpraw_podp = nullptr;
    QPushButton *m_cmdWspolmi = nullptr;
    QCheckBox *m_chkUsztywPolki = nullptr;

    // "Momenty zginające", "Momenty My pomiędzy stężeniami", "Siły"
    std::array<QLabel *, 24> m_Label6{};
    std::array<QComboBox *, 6> m_cmbRMx{};
    std::array<QLineEdit *, 18> m_Text6{};
    std::array<QGroupBox *, 6> m_frmCharObcy{};
    std::array<QRadioButton *, 18> m_optObc{};
    std::array<QLineEdit *, 6> m_Text7{};
    std::array<QLabel *, 5> m_Label15{}; ///< element 4: the Mz heading, its subscript in it
    QLabel *m_Label16 = nullptr;
    std::array<QLabel *, 3> m_Label14{};
    QLabel *m_Picture6 = nullptr; ///< Picture6(0)
    QLabel *m_Picture2 = nullptr; ///< Picture2(0)
    std::array<QLineEdit *, 12> m_Text13{};
    std::array<QLabel *, 2> m_Label17{}; ///< the segment's end moments, their subscripts in them
    QLabel *m_Picture8 = nullptr;
    QLabel *m_Picture9 = nullptr;
    std::array<QLineEdit *, 6> m_Text5{};
    std::array<QLineEdit *, 6> m_Text9{};
};

} // namespace lm::design
