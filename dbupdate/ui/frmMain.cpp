/*
 * Puts the update run on screen and turns the user's clicks into its start and its end. OnGo calls
 * RunUpdate, which holds the GUI thread until it returns and draws through the CUpdateDisplay
 * methods. Refresh is the one place where waiting clicks get through during that time, so a stop
 * is only recorded in m_stopping and then thrown as StopRun from Refresh, back up to OnGo.
 * closeEvent shares that flag, so closing the window by its frame ends the run in the same way as
 * Stop.
 */
#include "dbupdate/ui/frmMain.h"

#include "dbupdate/ProcessCode.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Thrown out of the run when the user stops it; every database it touched is left whole.
struct StopRun
{};

// The explicit hide keeps the label out of sight when its parent is shown; it appears once
// SetUnderWay is called for it.
QLabel *Label(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->hide();
    return label;
}

} // namespace

frmMain::frmMain(const QString &mainDir, const QString &password, QWidget *parent)
    : frmMain(CInstallation::InOneFolder(mainDir), password, parent)
{}

// The run gets this window while the buttons and bars are still null and the label maps are not
// yet constructed, so the CProcessCode constructor must not call back into the display.
frmMain::frmMain(const CInstallation &installation, const QString &password, QWidget *parent)
    : QWidget(parent), m_run(std::make_unique<CProcessCode>(*this, installation, password))
{
    setWindowTitle(QStringLiteral("JOV Database Update Program"));
    cmdGo = new QPushButton(QStringLiteral("&Go"), this);
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdDone = new QPushButton(QStringLiteral("&Done"), this);
    cmdStop->hide();
    cmdDone->hide();
    cmdDone->setEnabled(false);

    auto *fProgress = new QGroupBox(QStringLiteral("Update Progress"), this);
    progDatabase = new QProgressBar(fProgress);
    progTotal = new QProgressBar(fProgress);
    // Both bars take percentages: QProgressBar ignores a value outside 0 to 100 and keeps the one
    // it had.
    for (QProgressBar *bar : {progDatabase, progTotal}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    auto *Label1 = new QLabel(QStringLiteral("Overall Progress"), fProgress);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    m_phases[Phase::Initialize] = Label(QStringLiteral("Initializing"), fProgress);
    // lblUpdate and the map entry are the same label, so SetNextDBDisplay can change its text
    // while ShowPhase changes its weight.
    m_phases[Phase::Update] = lblUpdate = Label(QStringLiteral("Updating Databases"), fProgress);
    m_phases[Phase::Cleanup] = Label(QStringLiteral("Cleaning Up"), fProgress);
    m_phases[Phase::Done] = Label(QStringLiteral("Done"), fProgress);
    m_steps[Step::Read] = Label(QStringLiteral("Reading"), fProgress);
    m_steps[Step::Backup] = Label(QStringLiteral("Backing Up"), fProgress);
    m_steps[Step::Update] = Label(QStringLiteral("Updating"), fProgress);
    m_steps[Step::Clean] = Label(QStringLiteral("Cleaning"), fProgress);

    auto *grid = new QGridLayout(fProgress);
    int row = 0;
    // The map iterates in enumerator order, so Initialize, Update, Cleanup and Done land in rows 0
    // to 3; reordering the enum reorders the window.
    for (const auto &[phase, label] : m_phases)
        grid->addWidget(label, row++, 0);
    row = 0;
    for (const auto &[step, label] : m_steps)
        grid->addWidget(label, row++, 1);
    // Hidden labels take no room in the layout; the fixed minimum keeps both columns in place
    // while labels come and go. Row 4 is an empty gap between the labels and the bars.
    grid->setColumnMinimumWidth(0, 260);
    grid->setColumnMinimumWidth(1, 260);
    grid->setRowMinimumHeight(4, 8);
    grid->addWidget(progDatabase, 5, 0, 1, 2);
    grid->addWidget(Label1, 6, 0, 1, 2);
    grid->addWidget(progTotal, 7, 0, 1, 2);

    lblFolder = new QLabel(QStringLiteral("Projects folder: ") + QDir::toNativeSeparators(m_run->sMainDir), this);
    lblFolder->setWordWrap(true);
    lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFailure = new QLabel(this);
    lblFailure->setWordWrap(true);
    lblFailure->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblFolder);
    layout->addWidget(fProgress);
    layout->addWidget(lblFailure);
    layout->addLayout(buttons);

    connect(cmdGo, &QPushButton::clicked, this, &frmMain::OnGo);
    connect(cmdStop, &QPushButton::clicked, this, &frmMain::OnStop);
    // Done goes through closeEvent too, which asks nothing because the button is visible by then.
    connect(cmdDone, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because the header only forward-declares CProcessCode, and unique_ptr needs the
// complete type to delete it.
frmMain::~frmMain() = default;

// Shows the label in either case; underWay decides only the weight. A finished phase or step
// therefore stays visible in normal type until something hides it.
void frmMain::SetUnderWay(QLabel *label, bool underWay)
{
    QFont font = label->font();
    font.setBold(underWay);
    label->setFont(font);
    label->show();
}

void frmMain::ShowPhase(Phase phase, bool underWay)
{
    SetUnderWay(m_phases.at(phase), underWay);
}

void frmMain::ShowStep(Step step, bool underWay)
{
    SetUnderWay(m_steps.at(step), underWay);
}

void frmMain::SetStepCaption(Step step, const QString &caption)
{
    m_steps.at(step)->setText(caption);
}

// Ends in Refresh, so a pending stop can leave this method as StopRun before the named database is
// begun. For the second of five projects the label ends in "(2 of 5)".
void frmMain::SetNextDBDisplay(const QString &psDBName, short piCurrent, int projects)
{
    lblUpdate->setText(QStringLiteral("Updating Database: '%1' (%2 of %3)").arg(psDBName).arg(piCurrent).arg(projects));
    Refresh();
}

// The reset must come first, since it hides all four steps; after it only the reading step is
// shown again, in bold.
void frmMain::InitializeProcessLabels(const QString &psReadingLabel)
{
    ResetProcessLabels();
    m_steps.at(Step::Read)->setText(psReadingLabel);
    SetUnderWay(m_steps.at(Step::Read), true);
}

// Restores the captions that SetStepCaption may have changed for the previous database. The Read
// caption is left alone because InitializeProcessLabels supplies a new one.
void frmMain::ResetProcessLabels()
{
    for (const auto &[step, label] : m_steps)
        label->hide();
    m_steps.at(Step::Backup)->setText(QStringLiteral("Backing Up"));
    m_steps.at(Step::Update)->setText(QStringLiteral("Updating"));
    m_steps.at(Step::Clean)->setText(QStringLiteral("Cleaning"));
}

void frmMain::SetDatabaseProgress(int value)
{
    progDatabase->setValue(value);
}

void frmMain::SetTotalProgress(int value)
{
    progTotal->setValue(value);
}

// Exactly one of the three buttons is visible afterwards. Buttons::Done shows the button greyed
// out, and DoneEnabled lets it be clicked.
void frmMain::SetButtons(Buttons buttons)
{
    cmdGo->setVisible(buttons == Buttons::Go);
    cmdStop->setVisible(buttons == Buttons::Stop);
    cmdDone->setVisible(buttons == Buttons::Done || buttons == Buttons::DoneEnabled);
    cmdDone->setEnabled(buttons == Buttons::DoneEnabled);
}

// The flag is tested after the events are processed, so a click delivered by this very call
// already stops the run. The throw starts here, in the run's own call chain, because an exception
// must not travel out of a slot through Qt's event loop.
void frmMain::Refresh()
{
    repaint();
    QApplication::processEvents();
    if (m_stopping)
        throw StopRun{};
}

bool frmMain::AskYesNo(const QString &title, const QString &text)
{
    CMessageBox::Request request{text, CMessageBox::Buttons::YesNo, CMessageBox::Icon::Question,
                                 CMessageBox::Result::Yes, title};
    // Any answer other than Yes counts as no.
    return CMessageBox::Show(request, this) == CMessageBox::Result::Yes;
}

void frmMain::ShowMessage(const QString &title, const QString &text)
{
    CMessageBox::Show(
        CMessageBox::Request{text, CMessageBox::Buttons::Ok, CMessageBox::Icon::None, CMessageBox::Result::Ok, title},
        this);
}

QString frmMain::FindMasterDatabase(const QString &initialFolder)
{
    return QFileDialog::getOpenFileName(this, QString(), initialFolder, QStringLiteral("JOV Main Database (jov.mdb)"));
}

// Three ways out: a stopped run returns quietly because the window is already closing, a
// successful one leaves the window as the run set it, and a failed one falls through to the
// failure display.
void frmMain::OnGo()
{
    bool ok = false;
    try {
        ok = m_run->RunUpdate();
    } catch (const StopRun &) {
        return;
    }
    if (ok)
        return;
    // A run that could not go on ends here: its reason stays in the window and Done ends the
    // program.
    ShowPhase(Phase::Initialize, false);
    const QString reason = QStringLiteral("Updating Failed Because: \n") + m_run->sFailReason;
    if (!m_run->sFailReason.isEmpty()) {
        lblFailure->setText(reason.trimmed());
        lblFailure->show();
    }
    // Done becomes visible before the message appears, so closing the window from here on asks no
    // question. With an empty sFailReason the run ends without any message.
    SetButtons(Buttons::DoneEnabled);
    if (!m_run->sFailReason.isEmpty())
        ShowMessage(QStringLiteral("Updating Failed"), reason);
}

void frmMain::OnStop()
{
    // Taken up at the run's next step; the database under way keeps its original.
    m_stopping = true;
    // m_stopping is already set, so closeEvent accepts without asking. The run is still on the
    // call stack at this point and unwinds at its next Refresh.
    close();
}

// Asks only while Done is hidden and no stop is pending, that is before or during a run; a No
// keeps the window open and the run going.
void frmMain::closeEvent(QCloseEvent *event)
{
    if (!cmdDone->isVisible() && !m_stopping &&
        !AskYesNo(QStringLiteral("End JOVDBUpdate?"), QStringLiteral("Quit the JOV Database Update Program?"))) {
        event->ignore();
        return;
    }
    // Also set when the close came from the window frame; without it a run under way would go on
    // behind a closed window.
    m_stopping = true;
    event->accept();
}

// Spontaneous show events come from the window system, for example on restoring a minimized
// window. Skipping them, and placing only once, leaves the window where the user moved it.
void frmMain::showEvent(QShowEvent *event)
{
    // The updater is a program of its own: its one window places itself on the screen.
    if (!event->spontaneous() && !m_bPlaced) {
        m_bPlaced = true;
        CWindowPlacer::Place(*this, nullptr);
    }
    QWidget::showEvent(event);
}
