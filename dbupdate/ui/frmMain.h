#pragma once

#include "dbupdate/Installation.h"
#include "dbupdate/UpdateDisplay.h"

#include <QWidget>

#include <map>
#include <memory>

class CProcessCode;
class QLabel;
class QProgressBar;
class QPushButton;

// The updater's one window: Go starts the run over the installation, two progress bars and
// two columns of labels follow it, Done ends the program.
class frmMain : public QWidget, public CUpdateDisplay
{
    Q_OBJECT

public:
    // password: the installation's database password.
    frmMain(const CInstallation &installation, const QString &password, QWidget *parent = nullptr);
    // The programs, "bin" and the projects all in mainDir.
    frmMain(const QString &mainDir, const QString &password, QWidget *parent = nullptr);
    ~frmMain() override;

    // The run's state, for the summary and for tests.
    CProcessCode &Run() { return *m_run; }

    void ShowPhase(Phase phase, bool underWay) override;
    void ShowStep(Step step, bool underWay) override;
    void SetStepCaption(Step step, const QString &caption) override;
    void SetNextDBDisplay(const QString &psDBName, short piCurrent, int projects) override;
    void InitializeProcessLabels(const QString &psReadingLabel) override;
    void ResetProcessLabels() override;
    void SetDatabaseProgress(int value) override;
    void SetTotalProgress(int value) override;
    void SetButtons(Buttons buttons) override;
    void Refresh() override;
    bool AskYesNo(const QString &title, const QString &text) override;
    void ShowMessage(const QString &title, const QString &text) override;
    QString FindMasterDatabase(const QString &initialFolder) override;

    QPushButton *cmdGo = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdDone = nullptr;
    QProgressBar *progDatabase = nullptr;
    QProgressBar *progTotal = nullptr;
    QLabel *lblUpdate = nullptr;
    // The folder whose projects the run updates.
    QLabel *lblFolder = nullptr;
    // Why the run could not go on; hidden until then.
    QLabel *lblFailure = nullptr;

public slots:
    void OnGo();
    void OnStop();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static void SetUnderWay(QLabel *label, bool underWay);

    std::unique_ptr<CProcessCode> m_run;
    std::map<Phase, QLabel *> m_phases;
    std::map<Step, QLabel *> m_steps;
    bool m_stopping = false;
    bool m_bPlaced = false;
};
