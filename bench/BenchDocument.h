#pragma once

// What the report benchmarks share: the document they compute on (a bench database filled
// once, its dictionary, its cursor open), the groups they ask for, and the timing of a
// report's Compute against plain SQL, checked before its ratio counts.

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "platform/dao/DaoDatabase.h"

#include <QString>

#include "BenchDictionary.h"
#include "BenchHarness.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace BenchDocument {

// The document over a bench database of its own, its cursor open; the messages the code
// would show are counted instead.
class Document
{
public:
    // Fills the database with fill(path); describe(*this) then sets the dictionary and the
    // host up, before the cursor opens.
    template <class Fill, class Describe> Document(Fill fill, Describe describe) : m_data(fill), m_host(&m_doc)
    {
        m_app.m_strCurrentProject = m_data.Folder();
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pDatabase->Open(m_data.Path());
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
        describe(*this);
        if (!m_host.GetJoinImage()->Open(m_doc.GetDatabase()))
            throw std::runtime_error("cannot open the cursor");
        m_previousSink = SetUserMessageSink([this](const QString &) { ++m_nMessages; });
    }
    ~Document()
    {
        SetUserMessageSink(m_previousSink);
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
    }
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // Lends the report the document's host and attaches it.
    template <class Report> void Adopt(Report &report)
    {
        report.SetHost(&m_host);
        if (!report.Attach(&m_doc))
            throw std::runtime_error("cannot attach the report");
    }

    QString DatabasePath() const { return m_data.Path(); }
    CJOVDoc &Doc() { return m_doc; }
    CDatabaseDesc &Dictionary() { return m_doc.m_dictionary; }
    CDocumentOperatorHost &Host() { return m_host; }
    CJoinImage &Cursor() { return *m_host.GetJoinImage(); }
    // Messages shown since the last call (a sample warning or "no valid data" is a failure).
    int TakeMessages() { return std::exchange(m_nMessages, 0); }

private:
    const BenchStudents::Database m_data;
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host;
    UserMessageSink m_previousSink;
    int m_nMessages = 0;
};

// A group of the rows whose column compares with the value (operator 0 =, 4 >=, 5 <=),
// named when a name is given.
inline CSimpleFilter *AddGroup(CFilterList &list, int column, int op, int value, const QString &name = QString())
{
    CSimpleFilter *pGroup = list.NewSimpleFilter();
    pGroup->SetColumn(column);
    pGroup->SetOperator(op);
    pGroup->SetValue(value);
    if (!name.isEmpty())
        pGroup->SetName(name);
    return pGroup;
}

// One group for each value 1 to count of the column, named name.arg(value) and shown or not;
// returns their places in the list.
inline std::vector<int> AddValueGroups(CFilterList &list, int column, int count, const QString &name, bool visible)
{
    std::vector<int> indexes;
    for (int value = 1; value <= count; ++value) {
        CSimpleFilter *pGroup = AddGroup(list, column, 0, value, name.arg(value));
        if (visible)
            pGroup->SetVisible();
        indexes.push_back(list.IndexOf(pGroup));
    }
    return indexes;
}

// Times the report's Compute against each alternative in every iteration and reports both
// (see BenchHarness::Comparison). The benchmark fails when the computation fails or shows a
// message, or when differs(result) names a difference (nullptr: none) for the last result of
// any alternative: both sides must give the same cells, none of them empty, for the ratio to
// count. The alternatives give results of one type.
template <class Report, class Differs, class... Alternatives>
void Compare(benchmark::State &state, Document &document, BenchHarness::Comparison timing, Report &report,
             Differs differs, Alternatives... alternatives)
{
    using Result = std::common_type_t<decltype(alternatives())...>;
    std::vector<Result> results(sizeof...(Alternatives));
    document.TakeMessages();
    for (auto _ : state) {
        if (!timing.System([&] { return report.Compute(); }))
            state.SkipWithError("the computation failed");
        size_t side = 0;
        ((results[side] = timing.Alternative(side, alternatives), ++side), ...);
    }
    if (document.TakeMessages() != 0)
        state.SkipWithError("the computation showed a message");
    else
        for (const Result &result : results)
            if (const char *difference = differs(result)) {
                state.SkipWithError(difference);
                break;
            }
    timing.Report(state);
}

} // namespace BenchDocument
