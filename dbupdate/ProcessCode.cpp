/*
 * Drives one update run from start to summary: it finds the master template and its companions,
 * pairs them with the databases of each project folder, and has CDBCode bring them up to date
 * while the display shows progress. RunUpdate fixes the order: InitializeRun settles the paths,
 * EnumerateDatabases fills goTemplateDir and gcoImplementationDirs, UpdateDatabases works through
 * those lists, and SummaryText reads the outcome back from them. Companions are matched to
 * templates by index, so both lists must keep the same order until the run ends. A project is
 * updated only while its locks are held, and as one unit. Failures of single databases are kept as
 * text in their records and do not stop the run.
 */
#include "dbupdate/ProcessCode.h"

#include "dbupdate/Paths.h"
#include "dbupdate/UpdateDisplay.h"
#include "platform/base/InstallationPaths.h"
#include "platform/base/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Phase = CUpdateDisplay::Phase;
using Buttons = CUpdateDisplay::Buttons;

QString NameOf(const fs::path &path)
{
    return FromPath(path.filename());
}

// The entries of a folder in name order, so that a run always takes them in the same order.
std::vector<fs::directory_entry> Entries(const fs::path &folder)
{
    // A folder that cannot be read gives an empty list, and an error midway ends the list with
    // what was read so far; neither is reported to the caller.
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return NameOf(a.path()).compare(NameOf(b.path()), Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// The entry of the folder with this name whatever its letter case; the exact name first.
fs::path Lookup(const fs::path &folder, const QString &name, bool directory)
{
    // The exact name is tried without listing the folder, and it must win: on a case-sensitive
    // file system "bin" and "Bin" can stand side by side. An error in the test counts as not found
    // and leads on to the scan.
    const fs::path exact = folder / ToPath(name);
    std::error_code error;
    if (directory ? fs::is_directory(exact, error) : fs::is_regular_file(exact, error))
        return exact;
    for (const auto &entry : Entries(folder))
        if ((directory ? entry.is_directory(error) : entry.is_regular_file(error)) &&
            NameOf(entry.path()).compare(name, Qt::CaseInsensitive) == 0)
            return entry.path();
    // An empty path is how callers learn that nothing matched, so they test empty() before using
    // the result.
    return {};
}

} // namespace

CInstallation CInstallation::InOneFolder(const QString &mainDir)
{
    const fs::path bin = Lookup(ToPath(mainDir), QStringLiteral("bin"), true);
    // With no such folder the path is still filled in with the expected name, so that
    // InitializeRun can tell the user where the master was looked for.
    return {mainDir, FromPath(bin.empty() ? ToPath(mainDir) / "bin" : bin), mainDir};
}

CInstallation CInstallation::FromSettings(const QString &programDir)
{
    return {programDir, CInstallationPaths::BinPath(programDir), CInstallationPaths::BaseDirectory()};
}

CProcessCode::CProcessCode(CUpdateDisplay &display, const CInstallation &installation, const QString &password)
    : sProgramDir(installation.programDir), sMainDir(installation.projectsDir), sBinDir(installation.binDir),
      m_display(display), m_db(display, password)
{
    // A missing master leaves the path where it should be rather than an empty one. The
    // constructor reports nothing; InitializeRun finds that no regular file is there and asks the
    // user.
    const fs::path master = Lookup(ToPath(sBinDir), QStringLiteral("jov.mdb"), false);
    sMainMDB = FromPath(master.empty() ? ToPath(sBinDir) / "jov.mdb" : master);
}

CProcessCode::CProcessCode(CUpdateDisplay &display, const QString &mainDir, const QString &password)
    : CProcessCode(display, CInstallation::InOneFolder(mainDir), password)
{}

// The total is kept unrounded and only the displayed figure is rounded and capped at 100, since
// callers add fractional steps to m_total. From 10 with steps of 6.67 the display shows 17, 23 and
// 30; adding to the rounded figures would drift.
void CProcessCode::SetTotal(double value)
{
    m_total = value;
    m_display.SetTotalProgress(static_cast<int>(std::lround(std::min(value, 100.0))));
}

// Returns true when the run reached its end, not when every database was updated: the result of
// UpdateDatabases is not looked at, and failures show in the summary. False means that the user
// declined to go on or that there was nothing to work with. The progress marks are 5 and 10 before
// the update, which adds 80, and 100 after the summary.
bool CProcessCode::RunUpdate()
{
    m_display.SetButtons(Buttons::Stop);
    m_display.ShowPhase(Phase::Initialize, true);
    m_display.Refresh();
    if (!InitializeRun())
        return false;
    SetTotal(5);
    m_display.Refresh();
    if (!EnumerateDatabases()) {
        m_display.ShowMessage(QStringLiteral("JOVDBUpdate"), QStringLiteral("Database Initialization Failed"));
        return false;
    }
    m_display.ShowPhase(Phase::Initialize, false);
    SetTotal(10);
    m_display.Refresh();
    m_display.ShowPhase(Phase::Update, true);
    m_display.Refresh();
    UpdateDatabases();
    m_display.ShowPhase(Phase::Update, false);
    m_display.Refresh();
    m_display.ShowPhase(Phase::Cleanup, true);
    m_display.Refresh();
    CleanupRun();
    m_display.SetButtons(Buttons::Done);
    m_display.ShowPhase(Phase::Cleanup, false);
    m_display.Refresh();
    m_display.ShowPhase(Phase::Done, true);
    ShowSummary();
    SetTotal(100);
    m_display.Refresh();
    m_display.SetButtons(Buttons::DoneEnabled);
    return true;
}

bool CProcessCode::InitializeRun()
{
    bool ok = true;
    const QString program = QStringLiteral("JOV");
    // A missing program does not end the run by itself; it adds a reason to the text that the
    // question at the end shows.
    if (Lookup(ToPath(sProgramDir), program, false).empty()) {
        sFailReason += QStringLiteral("   - The JOV Executable, ") + QDir(sProgramDir).filePath(program) +
                       QStringLiteral(" Does Not Exist\n");
        ok = false;
    }
    std::error_code error;
    if (!fs::is_regular_file(ToPath(sMainMDB), error)) {
        ok = false;
        sFailReason += QStringLiteral("   - The Master JOV Database, ") + sBinDir +
                       QStringLiteral("/jov.mdb, is not in the right place.\n");
        const QString question = QStringLiteral("The Master JOV Database is missing from: ") + sBinDir +
                                 QStringLiteral("/jov.mdb\nThe Database Updater cannot run without it.\n\n"
                                                "Would you like to try to find it now?");
        if (m_display.AskYesNo(QStringLiteral("JOV Master Database Missing"), question)) {
            const QString found = m_display.FindMasterDatabase(sProgramDir);
            // A path that is empty or not a regular file leaves ok false, so the run goes on to
            // the "Continue anyway?" question.
            if (!found.isEmpty() && fs::is_regular_file(ToPath(found), error)) {
                // The templates come from there; the projects stay where the settings put them.
                sMainMDB = found;
                // Both paths must move together: ReadTemplateDir lists sBinDir and leaves out the
                // master by comparing with sMainMDB. If they pointed to different folders, a
                // master file in the listed one would be taken for a companion.
                sBinDir = FromPath(ToPath(found).parent_path());
                ok = true;
            }
        }
    }
    // A yes turns the failure into a go-ahead even without a master file. ReadTemplateDir then
    // gets version 0 for it and asks once more.
    if (!ok)
        ok = m_display.AskYesNo(QStringLiteral("JOV Initialize Failed"),
                                QStringLiteral("Initializing JOV Failed Because: \n") + sFailReason +
                                    QStringLiteral("\nContinue anyway?"));
    return ok;
}

bool CProcessCode::EnumerateDatabases()
{
    // The templates must be read first, because ReadProjectDirs makes one companion record per
    // template found here.
    if (!ReadTemplateDir())
        return false;
    ReadProjectDirs();
    // Ending here for an empty list also keeps the project count above zero for the division in
    // UpdateAllDatabases.
    if (gcoImplementationDirs.empty()) {
        sFailReason = QStringLiteral("There are no JOV Databases under the main JOV Directory.");
        return false;
    }
    return true;
}

bool CProcessCode::ReadTemplateDir()
{
    JOVDBInfo master;
    master.sFullPathFile = sMainMDB;
    master.sFilePath = sBinDir;
    master.sFileName = NameOf(ToPath(sMainMDB));
    master.lSubMDB = false;
    master.iVersion = m_db.ReadFileVersion(sMainMDB);
    // Version 0 stands for a master that could not be opened as well as for one without a version,
    // so going on is left to the user. Companions read below with version 0 raise no question.
    if (master.iVersion == 0 &&
        !m_display.AskYesNo(QStringLiteral("No Master DB Version"),
                            QStringLiteral("There is no version number in the Master Database:") + sMainMDB +
                                QStringLiteral("\nContinue anyway?"))) {
        sFailReason = QStringLiteral("No Version Stamp in Master JOV Database: ") + sMainMDB + QLatin1Char('\n');
        return false;
    }
    // Starting from an empty record keeps a second call from adding the companions twice.
    goTemplateDir = {};
    goTemplateDir.oMainDB = master;
    goTemplateDir.sPath = sBinDir;
    std::error_code error;
    for (const auto &entry : Entries(ToPath(sBinDir))) {
        const QString name = NameOf(entry.path());
        if (!entry.is_regular_file(error) || !name.contains(QLatin1String(".mdb"), Qt::CaseInsensitive) ||
            entry.path() == ToPath(sMainMDB))
            continue;
        JOVDBInfo companion;
        companion.sFilePath = sBinDir;
        companion.sFileName = name;
        companion.sFullPathFile = FromPath(entry.path());
        companion.lSubMDB = true;
        companion.iVersion = m_db.ReadFileVersion(companion.sFullPathFile);
        goTemplateDir.oSubDBs.push_back(companion);
    }
    return true;
}

// A folder counts as a project only if it holds a database named after it, in any letter case:
// "Alpha" with "alpha.mdb" is taken, "Alpha" with only "other.mdb" is passed over silently.
// Versions are not read here.
void CProcessCode::ReadProjectDirs()
{
    gcoImplementationDirs.clear();
    std::error_code error;
    for (const auto &entry : Entries(ToPath(sMainDir))) {
        const QString name = NameOf(entry.path());
        // The templates' folder can lie among the projects when everything is kept in one folder.
        if (!entry.is_directory(error) || name == QLatin1String("bin"))
            continue;
        const fs::path mainDb = Lookup(entry.path(), name + QStringLiteral(".MDB"), false);
        if (mainDb.empty())
            continue;
        JOVDirInfo project;
        project.oMainDB.sFilePath = FromPath(entry.path());
        project.oMainDB.sFileName = NameOf(mainDb);
        project.oMainDB.sFullPathFile = FromPath(mainDb);
        project.oMainDB.lSubMDB = false;
        // One record is added per template, found or not, in template order; UpdateProject relies
        // on this when it pairs them by index. A companion missing from the project gets the
        // template's file name, so its full path says where the new file belongs. An existing one
        // keeps its own spelling.
        for (const JOVDBInfo &templ : goTemplateDir.oSubDBs) {
            JOVDBInfo companion;
            const fs::path found = Lookup(entry.path(), templ.sFileName, false);
            companion.lSubMDB = true;
            companion.sFileName = found.empty() ? templ.sFileName : NameOf(found);
            companion.sFilePath = project.oMainDB.sFilePath;
            companion.sFullPathFile = FromPath(entry.path() / ToPath(companion.sFileName));
            project.oSubDBs.push_back(companion);
        }
        gcoImplementationDirs.push_back(project);
    }
}

bool CProcessCode::UpdateDatabases()
{
    // The 80 points carry the progress from the 10 set by RunUpdate to 90, leaving the rest for
    // the summary.
    return UpdateAllDatabases(80);
}

bool CProcessCode::UpdateAllDatabases(short span)
{
    const auto n = gcoImplementationDirs.size();
    const auto c = goTemplateDir.oSubDBs.size();
    // One step is the share of one database, counting the main one with the companions. With 4
    // projects and 2 companion templates it is 80 / (3 * 4) = 6.67 points, and the twelve steps
    // add up to the whole span.
    const double step = double(span) / double((c + 1) * n);
    // Held for the whole run: a second update over the same projects leaves every one of them
    // to this one, work files and all.
    const CProjectLock update(sMainDir, CProjectLock::kUpdateFileName, CProjectLock::Mode::kExclusive);
    if (update.GetState() == CProjectLock::State::kUnavailable) {
        // The run's own lock, not a project's: its cause is said once, and no project is
        // worked on without it.
        m_strLeftAllBecause =
            QStringLiteral("The update could not lock the projects folder: %1; every project is left as it was. Make "
                           "sure that the projects folder can be written and that the file share allows locks, then "
                           "run the update again.")
                .arg(update.GetCause());
        // The whole span is added at once, as no project will add its part. The return value stays
        // true because SummaryText tells the user what happened.
        SetTotal(m_total + span);
        return true;
    }
    short k = 0;
    for (JOVDirInfo &project : gcoImplementationDirs) {
        ++k;
        // The name was matched against the folder name plus ".MDB", so cutting four characters
        // leaves the project's name.
        m_display.SetNextDBDisplay(project.oMainDB.sFileName.chopped(4), k, static_cast<int>(n));
        // The main program's lock first, so that a project it holds gains no file of ours.
        // Each holder has files of the project open that a rebuild would remove or replace
        // under it; held here, none of them can take the project midway.
        const QString &folder = project.oMainDB.sFilePath;
        // These live for one pass of the loop: the locks stay held until UpdateProject has
        // returned, and leaving by continue drops whatever was taken so far.
        std::optional<CProjectLock> open, printing;
        std::optional<Holder> holder;
        // Nothing is updated without its locks: a lock that cannot be taken at all (a file
        // share without locks, a folder that cannot be written) leaves the project too.
        QString lockCause;
        // Stores the cause even when it returns false; the text is used only for
        // Holder::kLockUnavailable.
        const auto unavailable = [&lockCause](const CProjectLock &lock) {
            lockCause = lock.GetCause();
            return lock.GetState() == CProjectLock::State::kUnavailable;
        };
        // The order of the chain is the order of locking. Each emplace runs only if the tests
        // before it failed, so the print manager's lock is not tried for a project whose first
        // lock was refused, and no project lock is tried while another update runs.
        if (update.IsHeldElsewhere())
            holder = Holder::kAnotherUpdate;
        else if (open.emplace(folder); open->IsHeldElsewhere())
            holder = Holder::kMainProgram;
        else if (unavailable(*open))
            holder = Holder::kLockUnavailable;
        else if (printing.emplace(folder, CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive);
                 printing->IsHeldElsewhere())
            holder = Holder::kPrintManager;
        else if (unavailable(*printing))
            holder = Holder::kLockUnavailable;
        if (holder) {
            LeaveHeldProject(project, *holder, lockCause);
            // A skipped project still adds its full share, c + 1 steps, so that the progress ends
            // at the same figure whether or not projects were left out.
            SetTotal(m_total + step * double(c + 1));
            continue;
        }
        // A run killed midway left its files of work; this run starts without them.
        CDBCode::RemoveLeftovers(project.oMainDB);
        // Reached only with the run's lock and both project locks held, so the files removed
        // cannot belong to an update still at work. Companions not yet in the project are
        // included, since an ended run may have left a partial copy of one.
        for (const JOVDBInfo &companion : project.oSubDBs)
            CDBCode::RemoveLeftovers(companion);
        UpdateProject(project, step);
    }
    return true;
}

// Works in two stages: PrepareDatabase for all databases, then a single PutInPlace if every one
// succeeded. If either stage fails, the rest of the method rewrites the records so that the
// summary explains databases that were held back only because of another one.
void CProcessCode::UpdateProject(JOVDirInfo &project, double step)
{
    // The main database comes first and the companions follow in template order. The pointers
    // reach into project and goTemplateDir, whose lists must not grow or shrink while this method
    // runs.
    std::vector<std::pair<JOVDBInfo *, const JOVDBInfo *>> databases{{&project.oMainDB, &goTemplateDir.oMainDB}};
    for (size_t i = 0; i < goTemplateDir.oSubDBs.size(); ++i)
        databases.emplace_back(&project.oSubDBs[i], &goTemplateDir.oSubDBs[i]);
    // Runs parallel to databases. An entry stays null for a database already up to date, so the
    // vector handed to PutInPlace can contain nulls.
    std::vector<std::unique_ptr<CStagedUpdate>> staged(databases.size());
    bool ready = true;
    for (size_t i = 0; i < databases.size(); ++i) {
        auto [target, templ] = databases[i];
        // The call stands before "&& ready" on purpose: the other way round, the first failure
        // would skip the remaining databases, and the summary would not name all those that cannot
        // be updated.
        ready = m_db.PrepareDatabase(*target, *templ, staged[i]) && ready;
        SetTotal(m_total + step);
    }
    if (ready && m_db.PutInPlace(staged)) {
        // Done only once the whole project is in place, never after a partial update.
        m_db.UpdateDateArrayInfo(project);
        return;
    }
    const auto name = [](const JOVDBInfo &db) { return FromPath(ToPath(db.sFileName).stem()); };
    QStringList failed;
    // Placed files that could not be put back: the project is then partly updated, and the
    // next run finishes it.
    QStringList stayed;
    for (size_t i = 0; i < databases.size(); ++i) {
        // A false lSuccess at this point comes from PrepareDatabase or PutInPlace. The names must
        // be collected before the next loop, which sets the flag to false for held-back databases
        // too and would mix them with the real causes.
        if (!databases[i].first->lSuccess)
            failed << name(*databases[i].first);
        else if (staged[i] && staged[i]->IsPlaced())
            stayed << name(*databases[i].first);
    }
    const QString failedList = failed.join(QStringLiteral(", "));
    // What was made ready and not put in place stays as it was with the rest; its files go with
    // staged.
    for (size_t i = 0; i < databases.size(); ++i) {
        JOVDBInfo &db = *databases[i].first;
        // A database with nothing to put in place keeps its success, and one that failed keeps its
        // own reason. Say A failed, B was readied and C was up to date: A and C are passed over
        // here, and only B gets a new text, naming A.
        if (!staged[i] || !db.lSuccess)
            continue;
        if (staged[i]->IsPlaced()) {
            db.sExplanation = QStringLiteral("Updated, though %1 could not be updated and this database could not be "
                                             "put back as it was; run the update again to finish the project.")
                                  .arg(failedList);
            continue;
        }
        // Although nothing went wrong with this database itself, it was not updated, so it has to
        // appear among the failures.
        db.lSuccess = false;
        if (stayed.isEmpty())
            db.sExplanation = QStringLiteral("Left as it was with the rest of the project, since ") + failedList +
                              QStringLiteral(" could not be updated.");
        else
            db.sExplanation = QStringLiteral("Left as it was, since %1 could not be updated; %2 could not be put back "
                                             "as it was and stays updated, so run the update again to finish the "
                                             "project.")
                                  .arg(failedList, stayed.join(QStringLiteral(", ")));
    }
}

// Only the project's reason is set; the records of its databases keep lSuccess at true.
// SummaryText therefore has to look at sLeftBecause before it reads them, or an untouched project
// would be listed as updated.
void CProcessCode::LeaveHeldProject(JOVDirInfo &project, Holder holder, const QString &lockCause)
{
    QString why;
    switch (holder) {
    case Holder::kMainProgram:
        why = QStringLiteral("The project is open in JOV; it is left as it was. Close it in JOV first, then run the "
                             "update again.");
        break;
    case Holder::kPrintManager:
        why = QStringLiteral("The project's reports are open in the print manager or the report designer; it is "
                             "left as it was. Close them first, then run the update again.");
        break;
    case Holder::kAnotherUpdate:
        why = QStringLiteral("Another update is working on the projects; it is left as it was. Run the update "
                             "again once that one has finished.");
        break;
    case Holder::kLockUnavailable:
        why = QStringLiteral("The project could not be locked: %1; it is left as it was. Make sure that its folder "
                             "can be written and that the file share allows locks, then run the update again.")
                  .arg(lockCause);
        break;
    }
    project.sLeftBecause = why;
}

// Adds one line to the list that fits the result, with a tab before companions so that they stand
// indented under their main database. A success reads " Alpha    (note)" and a failed companion
// "\t Notes:    reason"; the extension is dropped.
void CProcessCode::AppendSummaryLine(const JOVDBInfo &db, QString &success, QString &failure)
{
    QString &text = db.lSuccess ? success : failure;
    if (db.lSubMDB)
        text += QLatin1Char('\t');
    text += QLatin1Char(' ') + FromPath(ToPath(db.sFileName).stem());
    if (!db.sExplanation.isEmpty()) {
        if (db.lSuccess)
            text += QStringLiteral("    (") + db.sExplanation + QLatin1Char(')');
        else
            text += QStringLiteral(":    ") + db.sExplanation;
    }
    text += QLatin1Char('\n');
}

QString CProcessCode::SummaryText() const
{
    QString success;
    QString left;
    QString failure;
    if (!m_strLeftAllBecause.isEmpty())
        left = QLatin1Char(' ') + m_strLeftAllBecause + QLatin1Char('\n');
    for (const JOVDirInfo &project : gcoImplementationDirs) {
        // With the run's own lock missing, the reason already stands at the top of the list, so
        // projects are added by name only.
        if (!m_strLeftAllBecause.isEmpty()) {
            left += QLatin1Char(' ') + FromPath(ToPath(project.oMainDB.sFileName).stem()) + QLatin1Char('\n');
            continue;
        }
        // A project left whole is named once, with its reason once.
        if (!project.sLeftBecause.isEmpty()) {
            left += QLatin1Char(' ') + FromPath(ToPath(project.oMainDB.sFileName).stem()) + QStringLiteral(":    ") +
                    project.sLeftBecause + QLatin1Char('\n');
            continue;
        }
        AppendSummaryLine(project.oMainDB, success, failure);
        for (const JOVDBInfo &db : project.oSubDBs)
            AppendSummaryLine(db, success, failure);
        // Closes the project's block in both lists. A list that is still empty gets no rule,
        // because an empty text is what leaves its heading out of the message below.
        for (QString *text : {&success, &failure})
            if (!text->isEmpty())
                *text += QStringLiteral("\n-----------\n");
    }
    QString message;
    if (!success.isEmpty())
        message = QStringLiteral("Databases Updated Successfully: \n") + success + QLatin1Char('\n');
    if (!left.isEmpty())
        message += QStringLiteral("\n\nProjects Left as They Were: \n") + left;
    if (!failure.isEmpty())
        message += QStringLiteral("\n\nDatabases Failed to Update: ") + failure;
    return message;
}

bool CProcessCode::ShowSummary()
{
    m_display.ShowMessage(QStringLiteral("JOV Database Update Complete"), SummaryText());
    return true;
}
