/*
 * Copies the values of a student sheet into the external report library's objects and prints them
 * under a common batch ID. BeginBatch opens the batch and returns its ID, PrintSheet runs once per
 * student, and PrintBatch prints the batch record and closes it. Both print methods return 0 when
 * no batch is open. The answer on whether a database keeps decimals is held between sheets.
 */
#include "app/studentreports/xrpt/XRptSheetWriter.h"

#include "xrpt/ERIndividualStudent.h"
#include "xrpt/ExternalReport.h"

#include "rdatalib/ValueDecimals.h"

namespace {

void PutTextField(CEROTextField &field, const CSheetTextField &values)
{
    // The title is set in either case, but the text only when textSet says so; otherwise the
    // library field keeps the text it was constructed with.
    field.SetTitle(values.title);
    if (values.textSet)
        field.SetText(values.text);
}

void PutCompareList(CEROCompareList &list, const CSheetCompareList &values)
{
    list.SetPriLabel(values.priLabel);
    list.SetCmpLabel(values.cmpLabel);
    // Entries are appended in their given order, each with its own sort value and decimals, so one
    // list can mix whole and decimal values.
    for (const CSheetCompareEntry &entry : values.entries)
        list.m_aEntries.push_back(
            CEROCompareListEntry(entry.label, entry.priVal, entry.cmpVal, entry.sort, entry.decimals));
}

} // namespace

CXRptSheetWriter::CXRptSheetWriter() = default;
CXRptSheetWriter::~CXRptSheetWriter() = default;

QString CXRptSheetWriter::BeginBatch()
{
    m_pBatch = std::make_unique<CExternalReportBatch>();
    // Forgetting the database makes the first sheet of the new batch ask again, even if it prints
    // to the same database as the last batch.
    m_pCheckedDatabase = nullptr;
    return m_pBatch->m_BatchID.GetIDString();
}

int CXRptSheetWriter::PrintSheet(const CStudentSheet &sheetValues, CDaoDatabase *pDatabase)
{
    if (!m_pBatch)
        return 0;
    // A reports database older than the decimals prints the sheet as it did then.
    if (!m_pCheckedDatabase || m_pCheckedDatabase != pDatabase) {
        // The answer is reused while the same pointer comes in. A null pointer is never taken as
        // checked, so it asks on each sheet.
        m_bKeepsDecimals = DatabaseKeepsValueDecimals(pDatabase);
        m_pCheckedDatabase = pDatabase;
    }
    // Rounding works on a copy because the caller's sheet is const; the copy is made only when the
    // database can't keep decimals.
    CStudentSheet whole;
    if (!m_bKeepsDecimals) {
        whole = sheetValues;
        whole.ToWholeUnits();
    }
    // From here on the code reads through this reference alone, so both cases share one path. It
    // may refer to the local copy, which lives until the method ends.
    const CStudentSheet &values = m_bKeepsDecimals ? sheetValues : whole;
    CERIndividualStudent sheet(m_pBatch->m_BatchID.GetIDString());
    sheet.m_Label1.SetText(values.m_Label1);
    sheet.m_Label2.SetText(values.m_Label2);
    sheet.m_Label3.SetText(values.m_Label3);
    PutTextField(sheet.m_TextField1, values.m_TextField1);
    PutTextField(sheet.m_TextField2, values.m_TextField2);
    PutTextField(sheet.m_TextField3, values.m_TextField3);
    PutTextField(sheet.m_TextField4, values.m_TextField4);
    PutTextField(sheet.m_TextField5, values.m_TextField5);
    PutTextField(sheet.m_TextField6, values.m_TextField6);
    sheet.m_Label4.SetText(values.m_Label4);
    sheet.m_Label5.SetText(values.m_Label5);
    PutTextField(sheet.m_TextField7, values.m_TextField7);
    PutCompareList(sheet.m_CompareList1, values.m_CompareList1);

    const CSheetMultiBar &bar = values.m_MultiBar;
    sheet.m_MultiBar.SetText(bar.text);
    sheet.m_MultiBar.SetMin(bar.min);
    sheet.m_MultiBar.SetMax(bar.max);
    sheet.m_MultiBar.SetBiColor(bar.biColor);
    sheet.m_MultiBar.SetPriColor(bar.priColor);
    sheet.m_MultiBar.SetCmpColor(bar.cmpColor);
    sheet.m_MultiBar.SetDecimals(bar.decimals);
    for (const CSheetMultiBarEntry &entry : bar.entries)
        sheet.m_MultiBar.m_aEntries.push_back(CEROMultiBarEntry(entry.name, entry.value, entry.color, entry.sort));

    sheet.m_Label6.SetText(values.m_Label6);
    sheet.m_Label7.SetText(values.m_Label7);
    PutTextField(sheet.m_TextField8, values.m_TextField8);
    PutCompareList(sheet.m_CompareList2, values.m_CompareList2);

    const CSheetFloatingBar &floating = values.m_FloatingBar;
    sheet.m_FloatingBar.SetText(floating.text);
    sheet.m_FloatingBar.SetMin(floating.min);
    sheet.m_FloatingBar.SetMax(floating.max);
    sheet.m_FloatingBar.SetPriIndLabel(floating.priIndLabel);
    sheet.m_FloatingBar.SetPriIndValue(floating.priIndValue);
    sheet.m_FloatingBar.SetPriInd(floating.priInd);
    sheet.m_FloatingBar.SetDecimals(floating.decimals);
    for (const CSheetFloatSection &section : floating.sections)
        sheet.m_FloatingBar.m_aSections.push_back(
            CEROFloatingBarSection(section.label, section.color, section.size, section.sort));
    for (const CSheetFloatIndicator &indicator : floating.indicators)
        sheet.m_FloatingBar.m_aIndicators.push_back(
            CEROFloatingBarIndicator(indicator.label, indicator.value, indicator.sort));

    // The sheet carries the batch's ID, which ties it to the record that PrintBatch writes later.
    sheet.m_BatchID.SetID(m_pBatch->m_BatchID.GetIDString());
    return sheet.Print(pDatabase);
}

int CXRptSheetWriter::PrintBatch(const QString &owner, CDaoDatabase *pDatabase)
{
    if (!m_pBatch)
        return 0;
    m_pBatch->m_strOwner = owner;
    const int result = m_pBatch->Print(pDatabase);
    // The batch is released whatever the result, so a second PrintBatch or a late PrintSheet
    // returns 0 until BeginBatch is called again.
    m_pBatch.reset();
    return result;
}
