#pragma once

#include <QString>

// What the update procedure needs of its window: phase and step labels, the two progress
// bars, the buttons, and the questions and messages it puts to the user.
class CUpdateDisplay
{
public:
    enum class Phase { Initialize, Update, Cleanup, Done };
    enum class Step { Read, Backup, Update, Clean };
    // Before the run: Go. During it: Stop. After it: Done (enabled once the summary is closed).
    enum class Buttons { Go, Stop, Done, DoneEnabled };

    virtual ~CUpdateDisplay() = default;

    // Shows the label; bold while the phase or step is under way.
    virtual void ShowPhase(Phase phase, bool underWay) = 0;
    virtual void ShowStep(Step step, bool underWay) = 0;
    virtual void SetStepCaption(Step step, const QString &caption) = 0;
    virtual void SetNextDBDisplay(const QString &psDBName, short piCurrent, int projects) = 0;
    virtual void InitializeProcessLabels(const QString &psReadingLabel) = 0;
    virtual void ResetProcessLabels() = 0;
    virtual void SetDatabaseProgress(int value) = 0;
    virtual void SetTotalProgress(int value) = 0;
    virtual void SetButtons(Buttons buttons) = 0;
    // Repaints and lets waiting events through.
    virtual void Refresh() = 0;

    virtual bool AskYesNo(const QString &title, const QString &text) = 0;
    virtual void ShowMessage(const QString &title, const QString &text) = 0;
    // The open-file dialog for the master database; empty when cancelled.
    virtual QString FindMasterDatabase(const QString &initialFolder) = 0;
};
