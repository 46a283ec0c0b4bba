#include "tube_mz_window.h"

#include "app/design/gui/pictures.h"
#include "app/design/widgets/centre_form.h"
#include "dialog_widgets.h"
#include "picture_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lm::checks {

using namespace widgets;

namespace {

QImage installedImage(const std::string &contentFolder, const char *name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawPixmap(0, 0, design::loadPicture(contentFolder, name, size));
    return image;
}

} // namespace

LM_MzRHS::LM_MzRHS(design::DesignData &d,
                   design::MessageBoxes &messages,
                   const std::string &contentFolder,
                   QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_d(d)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("LM_MzRHS"));
    setWindowTitle(u8(kTubeMzCaption));

    auto *instruction = label("Dla każdego z wyświetlonych schematów obciążenia wybierz z "
                              "rozwijanej listy oznaczenie szkicu odwzorowującego przebieg "
                              "momentów zginających Mz na długości elementu.",
                              QStringLiteral("Label1"));
    instruction->setWordWrap(true);
    m_Picture6 = named(new PictureBox(QSize(225, 84)), "Picture6");
    m_Picture6->setImage(installedImage(contentFolder, "Picture6", QSize(225, 84)));
    m_Picture2 = named(new PictureBox(QSize(225, 84)), "Picture2");
    m_Picture2->setImage(installedImage(contentFolder, "Picture2Mz", QSize(225, 84)));
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_Picture6);
    pictures->addWidget(m_Picture2);

    auto *g = new QGridLayout;
    g->addWidget(symbolLabel("M", "z.1", "     [kNm]"), 0, 2, Qt::AlignCenter);
    g->addWidget(symbolLabel("M", "z.2", "     [kNm]"), 0, 3, Qt::AlignCenter);
    g->addWidget(symbolLabel("M", "z.s", "     [kNm]"), 0, 4, Qt::AlignCenter);
    for (int i = 0; i < 6; ++i) {
        m_Label6[i] =
            named(new QLabel(QString::number(i + 1) + u8(". schemat obc.")), indexed("Label6", i));
        m_cmbRMz[i] = named(new QComboBox, indexed("cmbRMz", i));
        m_cmbRMz[i]->setEditable(true);
        // Enter in the list's text goes on to OK; it never adds a diagram type to the list.
        m_cmbRMz[i]->setInsertPolicy(QComboBox::NoInsert);
        // Nor does it accept a completion: the list's completer would take the Enter of a text
        // that Tab selected whole, and Enter would press nothing.
        m_cmbRMz[i]->setCompleter(nullptr);
        m_cmbRMz[i]->addItems({u8("A"), u8("B"), u8("C")});
        m_cmbRMz[i]->setFixedWidth(48);
        m_Text1[i] = numberBox(indexed("Text1", i));
        m_Text2[i] = numberBox(indexed("Text2", i));
        m_Texts[i] = numberBox(indexed("Texts", i));
        // The moment boxes are spoken by their scheme and their column's heading.
        m_Text1[i]->setAccessibleName(inSchemeRow(i, "Mz.1 [kNm]"));
        m_Text2[i]->setAccessibleName(inSchemeRow(i, "Mz.2 [kNm]"));
        m_Texts[i]->setAccessibleName(inSchemeRow(i, "Mz.s [kNm]"));
        QSizePolicy keep = m_Texts[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_Texts[i]->setSizePolicy(keep);
        m_frmCharObcz[i] = named(new QGroupBox, indexed("frmCharObcz", i));
        auto *options = new QHBoxLayout(m_frmCharObcz[i]);
        options->setContentsMargins(6, 0, 6, 0);
        // Each row's options are one choice of their own.
        auto *group = new QButtonGroup(m_frmCharObcz[i]);
        // The options have no captions: the picture above the column shows the three cases.
        const std::array<const char *, 3> characters{
            "tylko momenty na końcach Mz", "obciążenie ciągłe qy", "obciążenie skupione Qy"};
        for (int k = 0; k < 3; ++k) {
            const int index = 3 * i + k;
            m_optObc[index] = named(new QRadioButton, indexed("optObc", index));
            describePictureButton(m_optObc[index], inSchemeRow(i, characters[k]));
            group->addButton(m_optObc[index]);
            options->addWidget(m_optObc[index]);
            connect(m_optObc[index], &QRadioButton::clicked, this, [this, index] {
                onLoadCharacterClicked(index);
            });
        }
        g->addWidget(m_Label6[i], 1 + i, 0);
        g->addWidget(m_cmbRMz[i], 1 + i, 1);
        g->addWidget(m_Text1[i], 1 + i, 2, Qt::AlignCenter);
        g->addWidget(m_Text2[i], 1 + i, 3, Qt::AlignCenter);
        g->addWidget(m_Texts[i], 1 + i, 4, Qt::AlignCenter);
        g->addWidget(m_frmCharObcz[i], 1 + i, 5);
        connect(
            m_cmbRMz[i], &QComboBox::currentIndexChanged, this, [this, i] { onDiagramChanged(i); });
        connect(m_cmbRMz[i], &QComboBox::editTextChanged, this, [this, i] { onDiagramChanged(i); });
        connect(m_cmbRMz[i]->lineEdit(), &QLineEdit::editingFinished, this, [this, i] {
            showDiagram(i);
        });
    }

    m_cmdWroc = pictureButton("cmdWroc", contentFolder, "cmdWrocText");
    m_cmdOK = pictureButton("cmdOK", contentFolder, "cmdAkcept");
    describePictureButton(m_cmdWroc, "Wróć: przerwij obliczenia");
    describePictureButton(m_cmdOK, "Akceptuj momenty Mz i kontynuuj obliczenia");
    connect(m_cmdWroc, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdWroc);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);

    auto *v = new QVBoxLayout(this);
    v->addWidget(instruction);
    v->addLayout(pictures);
    v->addLayout(g);
    v->addLayout(buttons);
    // A list is otherwise spoken by its value, the same "A" in many rows. The unseen label
    // must stand beside the list, so it is made once the list has its parent.
    for (int i = 0; i < 6; ++i)
        labelOutOfSight(m_cmbRMz[i], inSchemeRow(i, "typ wykresu momentów Mz"));

    QWidget *previous = nullptr;
    for (int i = 0; i < 6; ++i)
        for (QWidget *w : {static_cast<QWidget *>(m_cmbRMz[i]),
                           static_cast<QWidget *>(m_Text1[i]),
                           static_cast<QWidget *>(m_Text2[i]),
                           static_cast<QWidget *>(m_Texts[i]),
                           static_cast<QWidget *>(m_optObc[3 * i]),
                           static_cast<QWidget *>(m_optObc[3 * i + 1]),
                           static_cast<QWidget *>(m_optObc[3 * i + 2])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, m_cmdWroc);
    setTabOrder(m_cmdWroc, m_cmdOK);
    setForwardButton(*this, m_cmdOK);

    // Form.Load
    m_state = LoadTubeMzDialog(m_d);
    for (int i = 0; i < 6; ++i) {
        const TubeMzRow &row = m_state.rows[static_cast<std::size_t>(i)];
        showDiagram(i);
        m_Text1[i]->setText(QString::fromStdString(row.end1Text));
        m_Text2[i]->setText(QString::fromStdString(row.end2Text));
        m_Texts[i]->setText(QString::fromStdString(row.spanText));
        // Only a shown row keeps the place of its hidden span box.
        QSizePolicy keep = m_Texts[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(row.visible);
        m_Texts[i]->setSizePolicy(keep);
        for (QWidget *w : {static_cast<QWidget *>(m_Label6[i]),
                           static_cast<QWidget *>(m_cmbRMz[i]),
                           static_cast<QWidget *>(m_Text1[i]),
                           static_cast<QWidget *>(m_Text2[i]),
                           static_cast<QWidget *>(m_frmCharObcz[i])})
            w->setVisible(row.visible);
        if (row.visible)
            showRow(i);
        else
            m_Texts[i]->hide();
    }
    setFixedSize(sizeHint());
    design::CentreForm(this);
}

LM_MzRHS::~LM_MzRHS()
{
    // The lists are deleted after this object: a list's line edit that loses the focus then
    // would call into what is no longer an LM_MzRHS.
    for (QComboBox *list : m_cmbRMz) {
        disconnect(list, nullptr, this, nullptr);
        disconnect(list->lineEdit(), nullptr, this, nullptr);
    }
}

void LM_MzRHS::showRow(int i)
{
    const TubeMzRow &row = m_state.rows[static_cast<std::size_t>(i)];
    m_Texts[i]->setVisible(row.spanVisible);
    // A row may show no option selected: the group lets go of its choice for the moment.
    QButtonGroup *group = m_optObc[3 * i]->group();
    group->setExclusive(false);
    for (int k = 0; k < 3; ++k) {
        QRadioButton *option = m_optObc[3 * i + k];
        option->setChecked(row.characterSelected[static_cast<std::size_t>(k)]);
        option->setEnabled(row.characterEnabled[static_cast<std::size_t>(k)]);
    }
    group->setExclusive(true);
}

void LM_MzRHS::showDiagram(int row)
{
    QComboBox *list = m_cmbRMz[row];
    const int type = m_state.rows[static_cast<std::size_t>(row)].type;
    const bool known = type >= 0 && type < list->count();
    const QString text = known ? list->itemText(type) : QString();
    const QSignalBlocker block(list);
    if (known && list->currentIndex() != type)
        list->setCurrentIndex(type);
    if (list->currentText() != text)
        list->setEditText(text);
}

void LM_MzRHS::onDiagramChanged(int row) noexcept
{
    // A letter typed in either case is the item it names, as if picked from the drop-down, and
    // the list shows that item at once; any other text leaves the type as it was.
    if (const std::optional<int> type =
            ReadTubeMzDiagram(m_cmbRMz[row]->currentText().toStdString())) {
        ChooseTubeMzDiagram(m_d, m_state, row, *type);
        showDiagram(row);
    } else {
        UpdateLoadCharacterOptions(m_d, m_state, row);
    }
    showRow(row);
}

void LM_MzRHS::onLoadCharacterClicked(int index) noexcept
{
    ChooseTubeMzLoadCharacter(m_d, m_state, index / 3, index % 3);
    showRow(index / 3);
}

void LM_MzRHS::onOkClicked() noexcept
{
    // OK may come while a list is being typed in (Enter there), before the list is left.
    for (int i = 0; i < 6; ++i)
        showDiagram(i);
    std::array<std::array<std::string, 3>, 6> texts;
    for (int i = 0; i < 6; ++i)
        texts[static_cast<std::size_t>(i)] = {m_Text1[i]->text().toStdString(),
                                              m_Text2[i]->text().toStdString(),
                                              m_Texts[i]->text().toStdString()};
    if (AcceptTubeMz(m_d, texts, m_messages))
        accept();
}

void LM_MzRHS::onBackClicked() noexcept
{
    BackTubeMz(m_d);
    QDialog::reject();
}

void LM_MzRHS::reject()
{
    CloseTubeMz(m_d);
    QDialog::reject();
}

void LM_MzRHS::keyPressEvent(QKeyEvent *event)
{
    // Escape would stop the run like the close box and lose the moments typed for every scheme,
    // and a keyboard user often presses it twice, the first closing a list's drop-down: only the
    // close box, Back and OK leave the window.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace lm::checks
