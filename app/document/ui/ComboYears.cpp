/*
 * Fills a drop-down with the distinct years found in the annual data and keeps track of the one to
 * select. SetDocument must come before LoadYears, which queries the database the first time and
 * afterwards just rebuilds the items from the kept years. A year requested before the list holds
 * it waits in m_nPendingYear until FillItems runs.
 */
#include "app/document/ui/ComboYears.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"

#include <QVariant>

#include <algorithm>

namespace {

// Item data of "All Years"; it differs from the 0 that YearAt gives when no item is selected.
constexpr int kAllYears = -1;

} // namespace

CComboYears::CComboYears(QWidget *parent) : QComboBox(parent) {}

void CComboYears::LoadYears()
{
    if (!m_pDoc) {
        CJOVApp::LogError(
            QStringLiteral(
                "Unable to initialize draw contents of the combo because there is no pointer to the Document."),
            QStringLiteral("ComboYears"), __LINE__);
        return;
    }
    if (!m_bLoaded) {
        // Set before the query, so a failed read is logged once and not repeated; years read
        // before the failure stay in the list.
        m_bLoaded = true;
        try {
            if (auto rs = m_pDoc->OpenSQLRecordset(
                    QStringLiteral("SELECT DISTINCT [Year] from [AnnualBackground] ORDER BY [Year]"))) {
                for (; !rs->IsEOF(); rs->MoveNext())
                    m_aYears.push_back(rs->GetFieldValue(QStringLiteral("Year")).ToLong());
                rs->Close();
            }
        } catch (const CException &e) {
            CJOVApp::LogException(&e, QStringLiteral("ComboYears"), __LINE__);
        }
    }
    FillItems();
}

void CComboYears::FillItems()
{
    clear();
    if (m_bAllYears)
        addItem(QStringLiteral("All Years"), kAllYears);
    for (const int year : m_aYears)
        addItem(QString::number(year), year);
    // Without "All Years" to start from, a picker starts at the document's current year.
    int index = m_bAllYears ? 0 : CurrentYearIndex();
    // A waiting year overrides the default once. With items "All Years", 1997 and 1998, a pending
    // 1998 selects index 2; a year still missing falls back to item 0.
    if (m_nPendingYear > 0) {
        index = std::max(0, findData(m_nPendingYear));
        m_nPendingYear = 0;
    }
    setCurrentIndex(count() > 0 ? index : -1);
}

int CComboYears::CurrentYearIndex() const
{
    // The year the document shows, or the latest when it shows all years.
    if (m_pDoc && !m_pDoc->m_preferences.m_bAllYears)
        if (const int index = findData(m_pDoc->m_preferences.m_nYear); index >= 0)
            return index;
    // The query sorts the years in ascending order, so the last item is the latest. An empty list
    // gives -1.
    return count() - 1;
}

int CComboYears::YearAt(int index) const
{
    return index < 0 ? 0 : itemData(index).toInt();
}

int CComboYears::GetSelectedYear() const
{
    return YearAt(currentIndex());
}

BOOL CComboYears::SelectYear(int year)
{
    const int index = year == 0 ? CurrentYearIndex() : findData(year);
    if (index < 0) {
        // FillItems uses the kept value only when it is above 0, so a failed request for 0 or -1
        // leaves nothing waiting.
        m_nPendingYear = year;
        return FALSE;
    }
    setCurrentIndex(index);
    return TRUE;
}
