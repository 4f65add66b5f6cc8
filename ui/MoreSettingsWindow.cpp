/*
 * Builds the More Settings dialog (fixed piece, toy kit and colour flow groups, the RANDOM check
 * box and the kit picture) and keeps it in step with the document. Each handler copies the
 * document's extras or slider fields, changes one part and writes it back through setExtras() or
 * applyField(). The document's changed signal, for extras or settings, runs follow(), which writes
 * the document's state into every control with their signals blocked, so showing a value never
 * runs a handler again. The constructor builds every control before setUpOrder() and follow() read
 * them.
 */
#include "MoreSettingsWindow.h"

#include "DesignDocument.h"
#include "KitPicture.h"
#include "PieceCheck.h"
#include "PiecePath.h"
#include "Settings.h"
#include "SvgPathFile.h"
#include "ToyKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace rsx {

namespace {

// The settings key for the RANDOM choice, kept in openSettings() apart from the document.
const char *const kRandomPieceKey = "random/picksPiece";

// One row of the piece group: the minimum and maximum set both the slider's and the spin box's
// range.
struct RowInfo {
    const char *caption; // with its mnemonic
    const char *name;    // for a screen reader
    int minimum;
    int maximum;
    const char *suffix;
    // Points at the int field of PieceSettings this row edits, so rowChanged() and follow() reach
    // it by row index without a switch on the setting.
    int PieceSettings::*member;
};

// In PieceSetting's order; the ranges are the piece's own (DesignExtras.h).
const std::array<RowInfo, MoreSettingsWindow::kPieceSettings> kRows{{
    {"Strai&ght sides:", "Straight sides, percent of the large wheel", 0, 400, " %",
     &PieceSettings::straight},
    {"Second a&xis:", "Second axis, percent of the first", 20, 500, " %", &PieceSettings::aspect},
    {"Si&des:", "Number of sides", 3, 16, "", &PieceSettings::sides},
    {"Corner &roundness:", "Corner roundness, percent", 0, 100, " %", &PieceSettings::roundness},
    {"&Pull towards a star:", "Pull towards a star, percent", 0, 100, " %", &PieceSettings::pull},
    {"&Turn:", "Turn of the piece, degrees", 0, 359, "°", &PieceSettings::turn},
}};

// The form list's rows, in PieceForm's order.
const std::array<const char *, 5> kForms{"Circle", "Racetrack", "Oval", "Polygon or star", "Path"};

// Which settings each form takes, by PieceSetting.
bool takes(PieceForm form, MoreSettingsWindow::PieceSetting s)
{
    using S = MoreSettingsWindow::PieceSetting;
    // follow() casts the row index to PieceSetting, so kRows must keep the enum's order for each
    // row to be enabled by the right case.
    switch (s) {
    case S::Straight:
        return form == PieceForm::Racetrack;
    case S::Aspect:
        return form == PieceForm::Oval;
    case S::Sides:
    case S::Roundness:
    case S::Pull:
        return form == PieceForm::Polygon;
    case S::Turn:
        // A circle turned looks the same; it only moves the start, which
        // the classic rotation does already.
        return form != PieceForm::Circle;
    }
    // Reached only for a value outside the enum's cases.
    return false;
}

// The caption's mnemonic moves focus to `buddy`; the piece rows give the spin box, so Alt with the
// key lands on the number.
QLabel *buddyLabel(const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// An empty askPath is allowed; choosePath() then does nothing.
MoreSettingsWindow::MoreSettingsWindow(DesignDocument &document, PathQuestion askPath,
                                       QWidget *parent)
    : QDialog(parent), m_document(document), m_askPath(std::move(askPath))
{
    setWindowTitle(QStringLiteral("More Settings"));
    setObjectName(QStringLiteral("moreSettingsWindow"));
    // Not modal, so the main window stays usable while this is open.
    setModal(false);

    auto *left = new QVBoxLayout;
    left->addWidget(buildPiece());
    left->addWidget(buildKit());
    left->addWidget(buildFlow());
    // Read once from the settings here; each toggle writes the settings straight away, with no
    // change to the document.
    m_randomPiece = new QCheckBox(QStringLiteral("RANDOM also picks a pi&ece"));
    m_randomPiece->setAccessibleName(QStringLiteral("RANDOM also picks a piece"));
    m_randomPiece->setChecked(randomPicksPiece());
    connect(m_randomPiece, &QCheckBox::toggled, this, &MoreSettingsWindow::setRandomPicksPiece);
    left->addWidget(m_randomPiece);
    left->addStretch(1);

    m_picture = new KitPicture(m_document);
    auto *pictureBox = new QGroupBox(QStringLiteral("Kit picture"));
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->addWidget(m_picture, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    m_close = buttons->button(QDialogButtonBox::Close);
    m_close->setAccessibleName(QStringLiteral("Close"));
    // The Close button has the reject role, so pressing it closes the dialog through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(pictureBox, 1);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addWidget(buttons);

    // Must come after every build step and after m_randomPiece and m_close exist, since it reads
    // all those pointers.
    setUpOrder();
    // Enter in a number box sets the number; it presses no button.
    for (QPushButton *button : {m_openPath, m_kitUse, m_close})
        button->setAutoDefault(false);
    m_form->setFocus();
    // Connected before the first follow(), so the controls show the document both now and after
    // any later change.
    connect(&m_document, &DesignDocument::changed, this, [this](DesignDocument::Changes what) {
        if (what & (DesignDocument::Change::Extras | DesignDocument::Change::Settings))
            follow();
    });
    follow();
}

QWidget *MoreSettingsWindow::buildPiece()
{
    auto *box = new QGroupBox(QStringLiteral("Fixed piece"));
    auto *grid = new QGridLayout(box);
    // Row index equals the PieceForm value, as formChosen() casts the row straight back.
    m_form = new QComboBox;
    for (const char *form : kForms)
        m_form->addItem(QString::fromUtf8(form));
    m_form->setAccessibleName(QStringLiteral("Form of the fixed piece"));
    // activated fires only on a person's choice, not on follow()'s setCurrentIndex.
    connect(m_form, &QComboBox::activated, this, &MoreSettingsWindow::formChosen);
    grid->addWidget(buddyLabel(QStringLiteral("&Form:"), m_form), 0, 0);
    grid->addWidget(m_form, 0, 1, 1, 2);

    // Both controls of a row call rowChanged() with the same index; follow() then sets the twin
    // with its signals blocked, so the pair cannot call each other in a loop.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const RowInfo &info = kRows[i];
        Row &row = m_rows[i];
        row.member = info.member;
        row.slider = new QSlider(Qt::Horizontal);
        row.slider->setRange(info.minimum, info.maximum);
        row.slider->setAccessibleName(QString::fromUtf8(info.name));
        row.slider->setMinimumWidth(160);
        row.spin = new QSpinBox;
        row.spin->setRange(info.minimum, info.maximum);
        row.spin->setSuffix(QString::fromUtf8(info.suffix));
        row.spin->setAccessibleName(QString::fromUtf8(info.name));
        // Typing a number sets it once it is whole, not at each digit.
        row.spin->setKeyboardTracking(false);
        row.label = buddyLabel(QString::fromUtf8(info.caption), row.spin);
        // Grid row 0 holds the form, so the six setting rows take grid rows 1 to 6.
        const int at = static_cast<int>(i) + 1;
        grid->addWidget(row.label, at, 0);
        grid->addWidget(row.slider, at, 1);
        grid->addWidget(row.spin, at, 2);
        connect(row.slider, &QSlider::valueChanged, this, [this, i](int v) { rowChanged(i, v); });
        connect(row.spin, &QSpinBox::valueChanged, this, [this, i](int v) { rowChanged(i, v); });
    }

    m_openPath = new QPushButton(QStringLiteral("&Open Path…"));
    m_openPath->setAccessibleName(QStringLiteral("Open a path from an SVG file"));
    connect(m_openPath, &QPushButton::clicked, this, &MoreSettingsWindow::choosePath);
    m_pathName = new QLabel;
    m_pathName->setWordWrap(true);
    // One past the setting rows: grid row 7 for Open Path and the path's name.
    const int last = static_cast<int>(kRows.size()) + 1;
    grid->addWidget(m_openPath, last, 0);
    grid->addWidget(m_pathName, last, 1, 1, 2);
    return box;
}

QWidget *MoreSettingsWindow::buildKit()
{
    auto *box = new QGroupBox(QStringLiteral("Toy kit"));
    auto *form = new QFormLayout(box);
    // Each list's rows follow kitFixedPieces() and kitWheels(), and useKit() indexes those lists
    // by the current row.
    m_kitFixed = new QComboBox;
    for (const KitFixedPiece &piece : kitFixedPieces())
        m_kitFixed->addItem(QString::fromStdString(piece.name));
    m_kitFixed->setAccessibleName(QStringLiteral("Kit ring or racetrack, by its teeth"));
    m_kitWheel = new QComboBox;
    for (const KitWheel &wheel : kitWheels())
        m_kitWheel->addItem(QString::fromStdString(wheel.name));
    m_kitWheel->setAccessibleName(QStringLiteral("Kit wheel, by its teeth"));
    m_kitHole = new QSpinBox;
    m_kitHole->setAccessibleName(QStringLiteral("Kit wheel's hole, from its centre"));
    // The first addItem already changed the current index before this connect, so the call below
    // sets the hole range for the wheel shown at the start.
    connect(m_kitWheel, &QComboBox::currentIndexChanged, this, &MoreSettingsWindow::kitWheelChosen);
    kitWheelChosen();
    m_kitUse = new QPushButton(QStringLiteral("&Use these pieces"));
    m_kitUse->setAccessibleName(QStringLiteral("Use these kit pieces"));
    connect(m_kitUse, &QPushButton::clicked, this, &MoreSettingsWindow::useKit);
    form->addRow(buddyLabel(QStringLiteral("R&ing or track:"), m_kitFixed), m_kitFixed);
    form->addRow(buddyLabel(QStringLiteral("&Wheel:"), m_kitWheel), m_kitWheel);
    form->addRow(buddyLabel(QStringLiteral("&Hole:"), m_kitHole), m_kitHole);
    form->addRow(QString(), m_kitUse);
    return box;
}

QWidget *MoreSettingsWindow::buildFlow()
{
    auto *box = new QGroupBox(QStringLiteral("Colour along the curve"));
    auto *form = new QFormLayout(box);
    m_flowBy = new QComboBox;
    // Item order must match the FlowBy, FlowColours and FlowShape values, as flowChanged() casts
    // currentIndex() to them.
    m_flowBy->addItems({QStringLiteral("Off (the classic colours)"), QStringLiteral("Distance"),
                        QStringLiteral("Lap"), QStringLiteral("Curve of a series")});
    m_flowBy->setAccessibleName(QStringLiteral("Colour flows by"));
    m_flowColours = new QComboBox;
    m_flowColours->addItems({QStringLiteral("Palette"), QStringLiteral("Hues")});
    m_flowColours->setAccessibleName(QStringLiteral("Colours that flow"));
    m_flowShape = new QComboBox;
    m_flowShape->addItems({QStringLiteral("Saw-tooth"), QStringLiteral("There and back")});
    m_flowShape->setAccessibleName(QStringLiteral("Shape of the flow"));
    m_flowRepeats = new QSpinBox;
    m_flowRepeats->setRange(1, 100);
    m_flowRepeats->setKeyboardTracking(false);
    m_flowRepeats->setAccessibleName(QStringLiteral("Repeats of the flow"));
    m_flowPens = new QSpinBox;
    m_flowPens->setRange(2, 64);
    m_flowPens->setKeyboardTracking(false);
    m_flowPens->setAccessibleName(QStringLiteral("Pens the colours are grouped into"));
    // Every control runs the same flowChanged(), which rebuilds the whole flow from all five
    // controls at once.
    for (QComboBox *combo : {m_flowBy, m_flowColours, m_flowShape})
        connect(combo, &QComboBox::activated, this, &MoreSettingsWindow::flowChanged);
    for (QSpinBox *spin : {m_flowRepeats, m_flowPens})
        connect(spin, &QSpinBox::valueChanged, this, &MoreSettingsWindow::flowChanged);
    form->addRow(buddyLabel(QStringLiteral("Flows &by:"), m_flowBy), m_flowBy);
    form->addRow(buddyLabel(QStringLiteral("&Colours:"), m_flowColours), m_flowColours);
    form->addRow(buddyLabel(QStringLiteral("Sh&ape:"), m_flowShape), m_flowShape);
    form->addRow(buddyLabel(QStringLiteral("Repeat&s:"), m_flowRepeats), m_flowRepeats);
    form->addRow(buddyLabel(QStringLiteral("Pe&ns:"), m_flowPens), m_flowPens);
    return box;
}

// Down the left column, each piece setting's slider before its number, then
// the picture's Close.
void MoreSettingsWindow::setUpOrder()
{
    // The form first, then each row's slider before its spin box, then the rest down the window;
    // tabOrder() returns this list.
    m_order = {m_form};
    for (const Row &row : m_rows) {
        m_order.push_back(row.slider);
        m_order.push_back(row.spin);
    }
    const std::vector<QWidget *> rest{m_openPath,    m_kitFixed, m_kitWheel,    m_kitHole,
                                      m_kitUse,      m_flowBy,   m_flowColours, m_flowShape,
                                      m_flowRepeats, m_flowPens, m_randomPiece, m_close};
    m_order.insert(m_order.end(), rest.begin(), rest.end());
    // Strong focus so sliders, buttons and the check box all take Tab, whatever the platform's
    // default.
    for (QWidget *w : m_order)
        w->setFocusPolicy(Qt::StrongFocus);
    // Chains each widget to the next, pair by pair.
    for (std::size_t i = 1; i < m_order.size(); ++i)
        setTabOrder(m_order[i - 1], m_order[i]);
}

bool MoreSettingsWindow::randomPicksPiece()
{
    // False when the key has never been written.
    return openSettings()->value(QLatin1String(kRandomPieceKey), false).toBool();
}

void MoreSettingsWindow::setRandomPicksPiece(bool picks)
{
    openSettings()->setValue(QLatin1String(kRandomPieceKey), picks);
}

// A refused piece is dropped without a message and the document stays as it was.
void MoreSettingsWindow::setPiece(const PieceSettings &piece)
{
    // The controls' ranges are the piece's, so what they give is drawable.
    if (!pieceProblem(piece).empty())
        return;
    // Copy, change, write back: one setExtras() call per change, holding the other extras as they
    // are.
    DesignExtras extras = m_document.extras();
    extras.piece = piece;
    m_document.setExtras(extras);
}

void MoreSettingsWindow::setFlow(const ColourFlow &flow)
{
    DesignExtras extras = m_document.extras();
    extras.flow = flow;
    m_document.setExtras(extras);
}

void MoreSettingsWindow::formChosen(int row)
{
    PieceSettings piece = m_document.extras().piece;
    piece.form = static_cast<PieceForm>(row);
    // Choosing Circle also sets turn to 0, which follow() then shows in the disabled Turn row.
    if (piece.form == PieceForm::Circle)
        piece.turn = 0; // the classic circle
    // The document has not changed yet, so follow() puts the list back on the current form before
    // the question; if the file is cancelled or refused the list already shows the old form, and
    // if it is taken openPath() sets the form to Path.
    if (piece.form == PieceForm::Path && piece.path.empty()) {
        follow(); // the list goes back to the form there is
        choosePath();
        return;
    }
    setPiece(piece);
}

// E.g. 5 in the Sides spin box sets piece.sides to 5 through the row's member; follow() then moves
// the slider to 5, or puts both back if setPiece() refused the piece.
void MoreSettingsWindow::rowChanged(std::size_t row, int value)
{
    PieceSettings piece = m_document.extras().piece;
    piece.*(m_rows[row].member) = value;
    setPiece(piece);
    follow(); // the twin control shows the value even when nothing changed
}

// Each combo's current row is cast to its enum; repeats and pens are taken as the spin boxes hold
// them.
void MoreSettingsWindow::flowChanged()
{
    ColourFlow flow = m_document.extras().flow;
    flow.by = static_cast<FlowBy>(m_flowBy->currentIndex());
    flow.colours = static_cast<FlowColours>(m_flowColours->currentIndex());
    flow.shape = static_cast<FlowShape>(m_flowShape->currentIndex());
    flow.repeats = m_flowRepeats->value();
    flow.pens = m_flowPens->value();
    setFlow(flow);
}

// A nullopt answer, a cancel, changes nothing.
void MoreSettingsWindow::choosePath()
{
    if (!m_askPath)
        return;
    if (const std::optional<QString> file = m_askPath())
        openPath(*file);
}

// A reading problem is reported first; only a path read cleanly is checked by pieceProblem().
bool MoreSettingsWindow::openPath(const QString &file)
{
    const SvgPiecePath read = readSvgPiecePath(file, QString(), keepPieceOutline);
    PieceSettings piece = m_document.extras().piece;
    piece.form = PieceForm::Path;
    piece.path = read.data;
    // follow() shows this id as the path's name, or "A path" when it is empty.
    piece.pathId = read.id.toStdString();
    QString problem = read.problem;
    if (problem.isEmpty())
        problem = QString::fromStdString(pieceProblem(piece));
    if (!problem.isEmpty()) {
        // Shown through the document's questions; the document's extras are not touched on this
        // path.
        m_document.ask(problem, QStringLiteral("Open Path"), MsgButtons::Ok, MsgIcon::Exclamation,
                       MsgAnswer::Ok);
        return false;
    }
    setPiece(piece);
    return true;
}

// E.g. a wheel with 12 holes gives a range of 1 to 12 shown as "5 of 12"; a current index of -1 is
// read as the first wheel.
void MoreSettingsWindow::kitWheelChosen()
{
    const auto &wheels = kitWheels();
    const int at = std::max(0, m_kitWheel->currentIndex());
    const int holes = wheels[static_cast<std::size_t>(at)].holes;
    m_kitHole->setRange(1, holes);
    m_kitHole->setSuffix(QStringLiteral(" of %1").arg(holes));
}

// The sliders through the document, as a person would move them, so the
// panel's rules run; then the piece.
void MoreSettingsWindow::useKit()
{
    const auto &fixed = kitFixedPieces()[static_cast<std::size_t>(m_kitFixed->currentIndex())];
    const auto &wheel = kitWheels()[static_cast<std::size_t>(m_kitWheel->currentIndex())];
    // Worked out from the chosen pieces, hole and current piece; nullopt leaves everything as it
    // was.
    const std::optional<KitSettings> s =
        kitSettings(fixed, wheel, m_kitHole->value(), m_document.extras().piece);
    if (!s)
        return;
    // Kept so that all three sliders can go back if any one is refused.
    const DesignParameters before = m_document.design();
    FieldValue v;
    v.number = s->largeWheel;
    // The three fields in order; && skips the later ones once one fails.
    bool set = m_document.applyField(Field::LargeWheel, v);
    v.number = s->smallWheel;
    set = set && m_document.applyField(Field::SmallWheel, v);
    v.number = s->holeNumber;
    set = set && m_document.applyField(Field::HoleNumber, v);
    if (!set) {
        // Nothing half set: the sliders go back as they were.
        for (Field f : {Field::LargeWheel, Field::SmallWheel, Field::HoleNumber})
            m_document.applyField(f, fieldValueOf(before, f));
        m_document.ask(QStringLiteral("The sliders cannot take these kit pieces."),
                       QStringLiteral("Toy kit"), MsgButtons::Ok, MsgIcon::Exclamation,
                       MsgAnswer::Ok);
        return;
    }
    // The piece changes only once all three sliders took their values.
    setPiece(s->piece);
}

void MoreSettingsWindow::follow()
{
    const DesignExtras &extras = m_document.extras();
    const PieceSettings &piece = extras.piece;
    {
        // Scoped, so the form's signals come back at the end of this block.
        const QSignalBlocker quiet(m_form);
        m_form->setCurrentIndex(static_cast<int>(piece.form));
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        const int value = piece.*(row.member);
        // Values are shown in every row; takes() only decides which rows are enabled.
        const bool used = takes(piece.form, static_cast<PieceSetting>(i));
        const QSignalBlocker quietSlider(row.slider);
        const QSignalBlocker quietSpin(row.spin);
        row.slider->setValue(value);
        row.spin->setValue(value);
        row.slider->setEnabled(used);
        row.spin->setEnabled(used);
        row.label->setEnabled(used);
    }
    // The path's name shows only for a Path piece.
    m_pathName->setText(piece.form != PieceForm::Path ? QString()
                        : piece.pathId.empty()        ? QStringLiteral("A path")
                                                      : QString::fromStdString(piece.pathId));

    const ColourFlow &flow = extras.flow;
    // Blocked by hand around the three settings and unblocked just after, to the same effect as
    // the scoped blockers above.
    for (QComboBox *combo : {m_flowBy, m_flowColours, m_flowShape})
        combo->blockSignals(true);
    m_flowBy->setCurrentIndex(static_cast<int>(flow.by));
    m_flowColours->setCurrentIndex(static_cast<int>(flow.colours));
    m_flowShape->setCurrentIndex(static_cast<int>(flow.shape));
    for (QComboBox *combo : {m_flowBy, m_flowColours, m_flowShape})
        combo->blockSignals(false);
    for (QSpinBox *spin : {m_flowRepeats, m_flowPens})
        spin->blockSignals(true);
    m_flowRepeats->setValue(flow.repeats);
    m_flowPens->setValue(flow.pens);
    for (QSpinBox *spin : {m_flowRepeats, m_flowPens})
        spin->blockSignals(false);
    // Classic colours disable the four flow details; Flows by stays enabled so the flow can be
    // turned back on.
    const bool flowing = !flow.isClassic();
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_flowColours, m_flowShape, m_flowRepeats, m_flowPens})
        w->setEnabled(flowing);
}

} // namespace rsx
