#pragma once

#include "platform/base/Types.h"

#include <QString>
#include <QWidget>

#include <array>

class CDatabaseDesc;
class CStudentRecordSources;
class QComboBox;
class QLabel;
class QLineEdit;

// A page of eight variables, four in an upper and four in a lower row, each shown in an edit
// (Text, Number) or a drop-down list (Category) from the current student's records.
class CPropPageGeneric : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlots = 8;

    explicit CPropPageGeneric(QWidget *parent = nullptr);

    // Once: the records, the dictionary, the page's caption and the eight columns (-1 unused).
    void Configure(CStudentRecordSources *pSources, CDatabaseDesc *pDBDesc, const QString &caption,
                   const std::array<int, kSlots> &columns);
    BOOL OnSetActive();
    // Writes the Number and Text slots into the current rows; FALSE when they cannot be
    // written.
    BOOL SaveInfo();

    QLineEdit *ValueEdit(int slot) const { return m_pEdits[slot]; }
    QComboBox *ValueList(int slot) const { return m_pLists[slot]; }
    QLabel *Label(int slot) const { return m_pLabels[slot]; }
    const QString &GetCaption() const { return m_strCaption; }

private:
    CStudentRecordSources *m_pSources = nullptr;
    CDatabaseDesc *m_pDBDesc = nullptr;
    QString m_strCaption;
    bool m_bConfigured = false;
    std::array<int, kSlots> m_aColumns;
    std::array<QLabel *, kSlots> m_pLabels;
    std::array<QLineEdit *, kSlots> m_pEdits;
    std::array<QComboBox *, kSlots> m_pLists;
};
