/*
 * Pairs the columns of an import file with variables of the dictionary and keeps the result in the
 * shared state. Each file column number sits either in the unpaired list or in the pairs, and a
 * variable leaves the candidates while a column is paired with it. Select does the pairing: it
 * loads the variable's description into a copy of the column record, checks the column's items
 * against its type through the parser, and changes the state only when that succeeds. A failed
 * check can lead to an edit of the variable, which is written to the dictionary at once and
 * followed by a new check. Deselect undoes a pairing, but not such an edit.
 */
#include "app/textio/ImportMatch.h"

#include "app/database/DBDesc.h"
#include "app/textio/ImportProblems.h"
#include "app/textio/TextParser.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <memory>

namespace {

const QString kIgnored = QStringLiteral("IGNORED!");

} // namespace

// All four arguments are kept by reference, so they must outlive this object. The pairs live in
// the caller's state, not here.
CImportMatch::CImportMatch(TextParser &parser, CDatabaseDesc &dictionary, CImportMatchState &state,
                           CImportMatchPrompts &prompts)
    : m_parser(parser), m_dictionary(dictionary), m_state(state), m_prompts(prompts)
{}

QString CImportMatch::CandidateName(int column) const
{
    return m_dictionary.GetColName(column);
}

// Deselect calls this after giving a variable back, since it appends at the end. The year is
// dropped both by its column number and by the name "Year", so it can be neither chosen nor
// matched by name.
void CImportMatch::SortCandidates()
{
    auto &candidates = m_state.candidates;
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [this](int column) {
                                        return column == kColumnYear || CandidateName(column) == QLatin1String("Year");
                                    }),
                     candidates.end());
    const auto first = std::find(candidates.begin(), candidates.end(), kColumnStudentID);
    // Moves Student ID to the front and shifts the ones before it back by one. The iterator stays
    // valid and still differs from the end, which is how the next step knows to leave the first
    // place out of the sort.
    if (first != candidates.end())
        std::rotate(candidates.begin(), first, first + 1);
    const auto rest = first != candidates.end() ? candidates.begin() + 1 : candidates.begin();
    std::stable_sort(rest, candidates.end(), [this](int a, int b) { return CandidateName(a) < CandidateName(b); });
}

QList<QStringList> CImportMatch::PairTexts() const
{
    QList<QStringList> texts;
    for (const int fileColumn : m_state.pairs) {
        const CImportColumn &record = m_state.columns[static_cast<size_t>(fileColumn)];
        // Ignore() has cleared the variable name of an ignored column, so the mark takes its
        // place.
        texts << QStringList{record.m_strName, record.IsIgnored() ? kIgnored : record.m_strVarName};
    }
    return texts;
}

// Fills the record from the dictionary but leaves m_nColumn to the caller. New categories and the
// date format are not touched either.
void CImportMatch::LoadVariable(CImportColumn &record, int variable) const
{
    // Column numbers run through the perennial variables first, then the annual ones: with 12
    // perennial variables, 11 is perennial and 12 is annual. The flag must be set before
    // CurrentDesc() is used, as it picks the description.
    record.m_bAnnual = variable >= m_dictionary.GetPerennialCount() ? 1 : 0;
    if (record.m_bAnnual)
        m_dictionary.GetAnnualColumnDesc(variable, record.m_annualDesc);
    else
        m_dictionary.GetPerennialColumnDesc(variable, record.m_perennialDesc);
    const CColumnDesc &desc = record.CurrentDesc();
    record.m_nType = desc.GetType();
    record.m_nDecimalPlaces = desc.GetStoredDecimalPlaces();
    const bool decimal = desc.GetType() == CT_DECIMAL;
    record.m_fUpperBound =
        decimal ? desc.ToDisplayValue(desc.GetUpperBound()) : static_cast<float>(desc.GetUpperBound());
    record.m_fLowerBound =
        decimal ? desc.ToDisplayValue(desc.GetLowerBound()) : static_cast<float>(desc.GetLowerBound());
    record.m_bUsed = desc.IsUsed() ? 1 : 0;
    record.m_strVarName = desc.GetColName();
    record.m_existingCategories = desc.GetCategoryArray();
}

// The edited fields are copied one by one into the record's own description, which then goes to
// the dictionary as a whole. This happens at once, so the edit stays even if the pairing is
// refused afterwards.
void CImportMatch::StoreVariable(CImportColumn &record, const CColumnDesc &desc)
{
    CColumnDesc &current = record.CurrentDesc();
    const int column = record.m_nColumn >= 0 ? record.m_nColumn : current.GetColID();
    current.SetType(desc.GetType());
    current.SetCategoryArray(desc.GetCategoryArray());
    // The description's own bounds are copied without conversion to shown units; the record's
    // float bounds are worked out again by LoadVariable below.
    current.SetUpperBound(desc.GetOwnUpperBound());
    current.SetLowerBound(desc.GetOwnLowerBound());
    current.SetDecimalPlaces(desc.GetDecimalPlaces());
    if (desc.GetType() == CT_NUMBER || desc.GetType() == CT_DECIMAL || desc.GetType() == CT_CATEGORY)
        current.SetSubTypeID(desc.GetSubTypeID());
    current.SetColName(desc.GetColName());
    if (record.m_bAnnual)
        m_dictionary.SetAnnualColumnDesc(column, record.m_annualDesc);
    else
        m_dictionary.SetPerennialColumnDesc(column, record.m_perennialDesc);
    m_dictionary.SetModified(TRUE);
    // Read back, so the record sees what the dictionary holds.
    const int keep = record.m_nColumn;
    LoadVariable(record, column);
    record.m_nColumn = keep;
}

// Expects a parser check to have just failed, as the message quotes the parser's offending item.
// Returns TRUE only if the variable was edited and the column then passes the check for its new
// type.
bool CImportMatch::OfferEdit(int fileColumn, CImportColumn &record, const QString &what, const QString &changeTo,
                             bool useDefine)
{
    const QString item = MessageExcerpt(m_parser.GetOffendingItem());
    // A variable in use cannot change its type here, so the user is only informed and the pairing
    // is refused.
    if (record.m_bUsed) {
        m_prompts.Inform(QStringLiteral("string <%1> is not a valid %2.\nIf you would like to edit the variable's type "
                                        "for this project, you must do it prior to import.")
                             .arg(item, what));
        return false;
    }
    if (!m_prompts.AskYesNo(QStringLiteral("string <%1> is not a valid %2.\nDo you want to edit the variable's "
                                           "description to change to %3 type?")
                                .arg(item, what, changeTo)))
        return false;
    const int column = record.CurrentDesc().GetColID();
    const std::unique_ptr<CColumnDesc> copy = record.CopyCurrentDesc();
    CCategoryArray newCategories;
    const bool accepted =
        useDefine ? m_prompts.EditDefinition(column, *copy, newCategories) : m_prompts.EditProperties(column, *copy);
    if (!accepted)
        return false;
    StoreVariable(record, *copy);
    // StoreVariable has reloaded the record's type, so this checks against the edited one. If the
    // column still does not fit, the question comes again, until it fits or the user declines.
    // Categories from the definition dialog are not kept here; for a categorical type this check
    // collects them from the file.
    return CheckPairing(fileColumn, record);
}

// Collects each string of the column that the variable does not know yet, once, and skips empty
// items. With a largest existing value of 4 and two unknown strings, these get 5 and 6 in file
// order, then 5 and 6 again in sorted order.
void CImportMatch::CollectNewCategories(int fileColumn, CImportColumn &record)
{
    const CCategoryArray &existing = record.m_existingCategories;
    CCategoryArray found;
    int next = existing.GetMaxDBValue();
    for (const QString &item : m_parser.ColumnItems(fileColumn)) {
        if (item.isEmpty() || existing.FindStringValue(item) >= 0 || found.FindStringValue(item) >= 0)
            continue;
        found.Add(++next, item, item);
    }
    found.Sort(0);
    // Numbered on from the variable's largest value, in sorted order.
    CCategoryArray numbered;
    int value = existing.GetMaxDBValue();
    for (const CCategoryValue &category : found.Values())
        numbered.Add(++value, category.GetStringValue(), category.GetName());
    record.m_newCategories = numbered;
}

bool CImportMatch::ShowColumnProblems(int fileColumn, const CImportColumn &record)
{
    CImportProblems problems;
    problems.SetPairing(record.m_strName, record.CurrentDesc().GetColName());
    m_parser.CheckColumnRows(fileColumn, record, problems);
    if (problems.IsEmpty())
        return false;
    m_prompts.ShowProblems(problems, m_parser.GetPath());
    return true;
}

// Text and categorical variables take any column; the latter gathers unknown strings as new
// categories. Number, yes/no and decimal list the bad items, then offer an edit. A date column is
// refused without that offer, and so is an unknown type.
bool CImportMatch::CheckPairing(int fileColumn, CImportColumn &record)
{
    switch (record.m_nType) {
    case CT_TEXT: return true;
    case CT_NUMBER:
        if (m_parser.IsIntegerColumn(fileColumn))
            return true;
        ShowColumnProblems(fileColumn, record);
        return OfferEdit(fileColumn, record, QStringLiteral("number"), QStringLiteral("a categorical or decimal"),
                         false);
    case CT_CATEGORY: CollectNewCategories(fileColumn, record); return true;
    case CT_YESNO:
        if (m_parser.IsYesNoColumn(fileColumn))
            return true;
        ShowColumnProblems(fileColumn, record);
        return OfferEdit(fileColumn, record, QStringLiteral("Boolean"),
                         QStringLiteral("a numerical, categorical or decimal"), true);
    case CT_DATE: {
        const TextParser::DateFormatProposal proposal = m_parser.ProposedDateFormat(fileColumn);
        int index = proposal.index;
        if (!m_prompts.AskDateFormat(record.m_strName, proposal.unread, index))
            return false;
        // Set before the check, which is given the record. If the check fails, Select drops its
        // copy and the choice with it.
        record.m_nDateFormat = index;
        if (m_parser.CheckDateColumn(fileColumn, record))
            return true;
        // The problem list is the message; the single box only where it has nothing to list.
        if (!ShowColumnProblems(fileColumn, record))
            m_prompts.Stop(
                QStringLiteral("string <%1> is not a valid date.").arg(MessageExcerpt(m_parser.GetOffendingItem())));
        return false;
    }
    case CT_DECIMAL:
        if (m_parser.IsDecimalColumn(fileColumn))
            return true;
        ShowColumnProblems(fileColumn, record);
        return OfferEdit(fileColumn, record, QStringLiteral("decimal number"), QStringLiteral("a categorical"), false);
    default: return false;
    }
}

bool CImportMatch::SelectChosen(int fileColumn, int variable, bool variableChosen)
{
    // Whether a variable was chosen comes as a separate flag because -1 is a valid choice: it
    // means ignoring the column.
    if (fileColumn < 0 || !variableChosen) {
        m_prompts.Inform(QStringLiteral("Your selection is invalid. Please try again."));
        return false;
    }
    return Select(fileColumn, variable);
}

bool CImportMatch::Select(int fileColumn, int variable)
{
    const auto unpaired = std::find(m_state.unpaired.begin(), m_state.unpaired.end(), fileColumn);
    if (unpaired == m_state.unpaired.end())
        return false;
    // Work is done on a copy, so a refusal or a cancelled dialog leaves the column, the candidates
    // and the pairs as they were.
    CImportColumn record = m_state.columns[static_cast<size_t>(fileColumn)];
    if (variable == kIgnoreItem) {
        record.Ignore();
    } else {
        if (std::find(m_state.candidates.begin(), m_state.candidates.end(), variable) == m_state.candidates.end())
            return false;
        LoadVariable(record, variable);
        record.m_nColumn = variable;
        if (!CheckPairing(fileColumn, record))
            return false;
        record.m_strVarName = record.CurrentDesc().GetColName();
        m_state.candidates.erase(std::find(m_state.candidates.begin(), m_state.candidates.end(), variable));
        if (variable == kColumnStudentID)
            m_state.studentIDPaired = true;
    }
    m_state.columns[static_cast<size_t>(fileColumn)] = record;
    m_state.unpaired.erase(std::find(m_state.unpaired.begin(), m_state.unpaired.end(), fileColumn));
    m_state.pairs.push_back(fileColumn);
    return true;
}

void CImportMatch::Automatch()
{
    // Both lists are copied because Select erases from the originals during the loops.
    const std::vector<int> columns = m_state.unpaired;
    for (const int fileColumn : columns) {
        const QString name = m_state.columns[static_cast<size_t>(fileColumn)].m_strName;
        const std::vector<int> candidates = m_state.candidates;
        for (const int variable : candidates) {
            if (CandidateName(variable).compare(name, Qt::CaseInsensitive) == 0) {
                Select(fileColumn, variable);
                // Only the first variable of that name is tried. If Select refuses it, the column
                // stays unpaired.
                break;
            }
        }
    }
}

void CImportMatch::Deselect(int pairIndex)
{
    if (pairIndex < 0 || pairIndex >= static_cast<int>(m_state.pairs.size()))
        return;
    const int fileColumn = m_state.pairs[static_cast<size_t>(pairIndex)];
    m_state.pairs.erase(m_state.pairs.begin() + pairIndex);
    CImportColumn &record = m_state.columns[static_cast<size_t>(fileColumn)];
    // The variable number must be read before Ignore() below resets it to -1. An ignored column
    // has no variable to give back.
    if (!record.IsIgnored()) {
        m_state.candidates.push_back(record.m_nColumn);
        if (record.m_nColumn == kColumnStudentID)
            m_state.studentIDPaired = false;
        SortCandidates();
    }
    record.Ignore();
    // Keeps the unpaired columns in file order: 3 put back into 1, 4 gives 1, 3, 4.
    m_state.unpaired.insert(std::lower_bound(m_state.unpaired.begin(), m_state.unpaired.end(), fileColumn), fileColumn);
}

void CImportMatch::IgnoreRest()
{
    for (const int fileColumn : m_state.unpaired) {
        m_state.columns[static_cast<size_t>(fileColumn)].Ignore();
        m_state.pairs.push_back(fileColumn);
    }
    m_state.unpaired.clear();
}

bool CImportMatch::EditVariable(int pairIndex, int candidate)
{
    // A candidate has no column record yet, so a temporary one carries its description. Only the
    // dictionary keeps the edit then; for a pair, the column's record is updated too.
    CImportColumn scratch;
    CImportColumn *record = &scratch;
    int column = candidate;
    if (pairIndex >= 0 && pairIndex < static_cast<int>(m_state.pairs.size())) {
        record = &m_state.columns[static_cast<size_t>(m_state.pairs[static_cast<size_t>(pairIndex)])];
        column = record->m_nColumn;
    } else {
        if (candidate < 0)
            return false;
        LoadVariable(scratch, candidate);
        scratch.m_nColumn = candidate;
    }
    // An ignored pair has column -1 and so nothing to edit.
    if (column < 0)
        return false;
    const std::unique_ptr<CColumnDesc> copy = record->CopyCurrentDesc();
    CCategoryArray newCategories = record->m_newCategories;
    if (!m_prompts.EditDefinition(column, *copy, newCategories))
        return false;
    StoreVariable(*record, *copy);
    record->m_newCategories = newCategories;
    return true;
}

// Stops at the first failure, so one message is shown at a time. Both 1970 and 2099 are accepted.
// Columns still unpaired are not looked at here; CanGoNext() tells about those.
bool CImportMatch::CheckNext()
{
    if (!m_state.studentIDPaired) {
        m_prompts.Stop(QStringLiteral("Student ID is required to be selected for Import"));
        return false;
    }
    if (m_state.year < 1970 || m_state.year > 2099) {
        m_prompts.Stop(QStringLiteral("Please enter a year\nbetween 1970 and 2099."));
        return false;
    }
    return true;
}
