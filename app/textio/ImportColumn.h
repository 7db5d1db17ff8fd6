#pragma once

#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"
#include <QDate>
#include <QString>

#include <memory>

#include <vector>

// One column of an import file: its name, the variable it is paired with (m_nColumn, -1 for
// an ignored column) with working copies of that variable's description, and the value of
// the current row while loading.
struct CImportColumn
{
    int m_nDecimalPlaces = kStoredDecimalPlaces;
    QString m_strName;
    int m_bUsed = 0;
    QDate m_date;
    int m_bHasValue = 0;
    int m_nDateFormat = 0; // index in the Date Format dialog's list
    QString m_strText;
    int m_nValue = 0;
    int m_bAnnual = 0;
    int m_nType = CT_TEXT;
    QString m_strVarName;
    float m_fUpperBound = 0.0f; // Decimal variables in shown units
    float m_fLowerBound = 0.0f;
    CCategoryArray m_newCategories;
    CCategoryArray m_existingCategories;
    CAnnualColumnDesc m_annualDesc;
    CPerennialColumnDesc m_perennialDesc;
    int m_nColumn = -1;

    bool IsIgnored() const { return m_nColumn < 0; }
    // The description that matches the annual flag.
    CColumnDesc &CurrentDesc() { return m_bAnnual ? static_cast<CColumnDesc &>(m_annualDesc) : m_perennialDesc; }
    const CColumnDesc &CurrentDesc() const
    {
        return m_bAnnual ? static_cast<const CColumnDesc &>(m_annualDesc) : m_perennialDesc;
    }
    // A copy of the current description, for the dialogs to edit.
    std::unique_ptr<CColumnDesc> CopyCurrentDesc() const
    {
        if (m_bAnnual)
            return std::make_unique<CAnnualColumnDesc>(m_annualDesc);
        return std::make_unique<CPerennialColumnDesc>(m_perennialDesc);
    }
    // Back to unpaired, keeping the name.
    void Ignore()
    {
        m_nColumn = -1;
        m_nType = CT_TEXT;
        m_strVarName.clear();
        m_newCategories.RemoveAll();
    }
};

using CImportColumnArray = std::vector<CImportColumn>;
