#pragma once

#include "platform/base/Types.h"

#include <QComboBox>

#include <vector>

class CJOVDoc;

// A drop-down of the years present in the student data, optionally headed by "All Years";
// without it, it starts at the document's current year.
// It lives as long as its dialog object, so owners read the year after the dialog has closed.
class CComboYears : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboYears(QWidget *parent = nullptr);

    void SetDocument(CJOVDoc *pDoc) { m_pDoc = pDoc; }
    // Reads the years from the student data (once) and fills the list.
    void LoadYears();
    void FillItems();
    // The chosen year; -1 for "All Years"; 0 when there is nothing to choose.
    int GetSelectedYear() const;
    // 0 selects the document's current year: the year it shows, or the latest when it shows
    // all years. A year not in the list is kept and selected by the next FillItems; the
    // result is then FALSE.
    BOOL SelectYear(int year);
    const std::vector<int> &GetYears() const { return m_aYears; }

    BOOL m_bAllYears = TRUE;

private:
    int YearAt(int index) const;
    int CurrentYearIndex() const;

    CJOVDoc *m_pDoc = nullptr;
    std::vector<int> m_aYears;
    int m_nPendingYear = 0;
    bool m_bLoaded = false;
};
