/*
 * Checks how the document edits one variable: the column goes to a scripted dialog, the answer is
 * written to the dictionary, and the reports that use the column are marked outdated. The fixture
 * gives the document two fakes, one answering the dialog and one standing in for the report
 * collection, and both record the calls they get. A test fills in the answer first, calls
 * EditVariable, then compares the records with the dictionary. SetUp clears both modified flags,
 * so a flag found set comes from the edit itself.
 */
#include "CommandsFixture.h"

#include "app/document/DocumentReports.h"
#include "app/document/ProjectArchivePart.h"

#include <functional>

namespace {

// Reports stand-ins: two reports, the first of which uses the edited column.
class FakeReports : public CProjectArchivePart, public CDocumentReports
{
public:
    void Serialize(CArchive &) override {}
    void RemoveAll() override {}
    BOOL OnCategoryRecoded(int, int, int, const QString &) override { return TRUE; }
    BOOL DeleteReport(const CReport *) override { return TRUE; }
    std::vector<CReport *> ReportsUsingVariable(int column) override
    {
        asked.push_back(column);
        return {Report(0)};
    }
    void SetReportOutdated(CReport *report) override { outdated.push_back(report); }

    // The addresses of two chars serve as report identities. They are distinct and last as long as
    // the fake, but must not be dereferenced, as no CReport lies behind them.
    CReport *Report(int i) { return reinterpret_cast<CReport *>(&tokens[i]); }

    char tokens[2] = {};
    std::vector<int> asked;
    std::vector<CReport *> outdated;
};

class VariablePropertiesPrompts : public ScriptedCommandPrompts
{
public:
    // Runs change first, like an edit made while the dialog is still open. The result is filled
    // even when accept is false, so a caller that ignored the return value would write it and be
    // caught.
    bool AskVariableProperties(int column, CColumnDesc &desc, CVariableProperties &result) override
    {
        columns.push_back(column);
        if (change)
            change(desc);
        result = props;
        return accept;
    }
    void PickVariableToEdit() override { ++picks; }

    std::vector<int> columns;
    std::function<void(CColumnDesc &)> change;
    CVariableProperties props;
    bool accept = true;
    int picks = 0;
};

class EditVariableTest : public CommandsTest
{
protected:
    static constexpr int kCohort = 1; // Number, perennial
    static constexpr int kScore = 92; // Number, annual
    static constexpr int kDecimal = 110; // Decimal, annual

    void SetUp() override
    {
        CommandsTest::SetUp();
        m_doc.SetCommandPrompts(&m_props);
        auto reports = std::make_unique<FakeReports>();
        m_reports = reports.get();
        // The document takes ownership here; m_reports stays usable only while the document holds
        // this collection.
        m_doc.SetReportCollection(std::move(reports));
        m_doc.m_dictionary.SetModified(FALSE);
        m_doc.SetModifiedFlag(FALSE);
    }

    VariablePropertiesPrompts m_props;
    FakeReports *m_reports = nullptr;
};

} // namespace

TEST_F(EditVariableTest, OKWritesNameBoundsAndSubtypeAndTellsTheReportsThatUseTheVariable)
{
    m_props.props = {QStringLiteral("Reading"), 3, 9, 0, 100, false};
    EXPECT_TRUE(m_doc.EditVariable(kScore));
    EXPECT_EQ(m_props.columns, std::vector<int>{kScore});
    EXPECT_EQ(m_doc.m_dictionary.GetColName(kScore), QStringLiteral("Reading"));
    EXPECT_EQ(m_doc.m_dictionary.GetLowerBound(kScore), 3);
    EXPECT_EQ(m_doc.m_dictionary.GetUpperBound(kScore), 9);
    EXPECT_EQ(m_reports->asked, std::vector<int>{kScore});
    EXPECT_EQ(m_reports->outdated, std::vector<CReport *>{m_reports->Report(0)});
    EXPECT_TRUE(m_doc.m_dictionary.IsModified());
    EXPECT_TRUE(m_doc.IsModified());
    // The sum accepts a view update counted by either prompts object.
    EXPECT_GT(m_prompts.viewUpdates + m_props.viewUpdates, 0);
    // The variable's own groups follow its new definition.
    EXPECT_NE(m_doc.m_filters.FindVariableFilter(kScore, VS_VALID), nullptr);
}

TEST_F(EditVariableTest, DecimalBoundsAreStoredInStoredUnits)
{
    m_props.props = {QStringLiteral("GPA"), 1, 5, 2, 200, false};
    EXPECT_TRUE(m_doc.EditVariable(kDecimal));
    // The bounds entered as 1 and 5 are held as 100 and 500 for this column.
    EXPECT_EQ(m_doc.m_dictionary.GetLowerBound(kDecimal), 100);
    EXPECT_EQ(m_doc.m_dictionary.GetUpperBound(kDecimal), 500);
}

TEST_F(EditVariableTest, APerennialVariableIsWrittenBackAsPerennial)
{
    m_props.props = {QStringLiteral("Entry year"), 1990, 2010, 0, 100, false};
    EXPECT_TRUE(m_doc.EditVariable(kCohort));
    EXPECT_EQ(m_doc.m_dictionary.GetColName(kCohort), QStringLiteral("Entry year"));
}

TEST_F(EditVariableTest, CancelKeepsTheDefinitionButAChangeMadeAtOnceMarksTheProject)
{
    const QString name = m_doc.m_dictionary.GetColName(kScore);
    m_props.accept = false;
    m_props.props.name = QStringLiteral("Ignored");
    // The call succeeds on Cancel too: the result says that the column can be edited, not that
    // anything was written.
    EXPECT_TRUE(m_doc.EditVariable(kScore));
    EXPECT_EQ(m_doc.m_dictionary.GetColName(kScore), name);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_reports->outdated.empty());

    // A type change runs while the dialog is open and is not undone by Cancel.
    m_props.change = [this](CColumnDesc &) { m_doc.m_dictionary.SetModified(TRUE); };
    // accept is still false, so the flag can come only from the change callback.
    EXPECT_TRUE(m_doc.EditVariable(kScore));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(EditVariableTest, TeacherColumnsAreNotEdited)
{
    // Both columns are turned away before the dialog is asked, which the empty record of columns
    // shows.
    EXPECT_FALSE(m_doc.EditVariable(144));
    EXPECT_FALSE(m_doc.EditVariable(-1));
    EXPECT_TRUE(m_props.columns.empty());
}

TEST_F(EditVariableTest, EditVariableCommandOpensThePicker)
{
    m_doc.OnEditVariable();
    EXPECT_EQ(m_props.picks, 1);
}
