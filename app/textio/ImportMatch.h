#pragma once

#include "app/textio/ImportMatchState.h"

#include <QString>
#include <QStringList>

class CColumnDesc;
class CDatabaseDesc;
class CImportProblems;
class TextParser;

// The questions of the matching page: its messages, the Date Format dialog and the two
// variable dialogs, which the user interface shows and tests answer.
class CImportMatchPrompts
{
public:
    virtual ~CImportMatchPrompts() = default;
    virtual void Inform(const QString &text) = 0; // information icon
    virtual void Stop(const QString &text) = 0; // stop icon
    virtual bool AskYesNo(const QString &question) = 0;
    // Every item of a column that its variable cannot take, all at once; the list can be saved
    // beside the import file.
    virtual void ShowProblems(const CImportProblems &problems, const QString &importPath) = 0;
    // The Date Format dialog about the file's column, starting at the list index given and
    // leaving the chosen one there; FALSE for Cancel. unreadDates: some of the column's first
    // dates when no format of the list reads them all (the dialog says so), else empty.
    virtual bool AskDateFormat(const QString &column, const QStringList &unreadDates, int &index) = 0;
    // The variable properties dialog in its import mode on the column's description; OK
    // leaves the result in desc (type, bounds in stored units, decimal places, subtype, categories).
    virtual bool EditProperties(int column, CColumnDesc &desc) = 0;
    // The variable definition dialog on the description and the pair's new categories; OK
    // leaves the result in both (bounds in stored units).
    virtual bool EditDefinition(int column, CColumnDesc &desc, CCategoryArray &newCategories) = 0;
};

// The rules of the matching page without its widgets: pairing file columns with variables
// (Select, Automatch, Ignore Rest, Deselect), the type checks with their questions, the
// variable edits, and the checks of Next. It works on a CImportMatchState, so that the page
// shows the same pairs when the user comes back to it.
class CImportMatch
{
public:
    static constexpr int kIgnoreItem = -1;

    CImportMatch(TextParser &parser, CDatabaseDesc &dictionary, CImportMatchState &state, CImportMatchPrompts &prompts);

    // Orders the candidates: Student ID first, the others by name (case-sensitive), "Year" left out.
    void SortCandidates();
    // The name shown for a candidate.
    QString CandidateName(int column) const;
    // {name, variable} or {name, "IGNORED!"} for each pair, in pairing order.
    QList<QStringList> PairTexts() const;

    // Pairs the file column with the variable (kIgnoreItem: ignores it). FALSE when refused.
    bool Select(int fileColumn, int variable);
    // "Your selection is invalid. Please try again." when either is missing (-2).
    bool SelectChosen(int fileColumn, int variable, bool variableChosen);
    // Pairs each unpaired column with the first candidate of the same name, ignoring case.
    void Automatch();
    void Deselect(int pairIndex);
    void IgnoreRest();
    // The variable definition dialog on the pair's variable (pairIndex >= 0) or a candidate.
    bool EditVariable(int pairIndex, int candidate);
    // The checks of Next; FALSE after their message.
    bool CheckNext();
    bool CanGoNext() const { return m_state.unpaired.empty(); }

    CImportMatchState &State() { return m_state; }

private:
    // The type check of the record, with its questions; may change the variable's type.
    bool CheckPairing(int fileColumn, CImportColumn &record);
    // Lists every item of the column that the record's variable cannot take, before the page's
    // message about the first one.
    // FALSE when the column has no item to list.
    bool ShowColumnProblems(int fileColumn, const CImportColumn &record);
    void LoadVariable(CImportColumn &record, int variable) const;
    // Writes the description into the dictionary and the record.
    void StoreVariable(CImportColumn &record, const CColumnDesc &desc);
    void CollectNewCategories(int fileColumn, CImportColumn &record);
    bool OfferEdit(int fileColumn, CImportColumn &record, const QString &what, const QString &changeTo, bool useDefine);

    TextParser &m_parser;
    CDatabaseDesc &m_dictionary;
    CImportMatchState &m_state;
    CImportMatchPrompts &m_prompts;
};
