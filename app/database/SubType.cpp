/*
 * Moves subtypes between memory and storage, by recordset for the database and by CArchive for
 * numeric subtypes. StoreBase opens an edit on the subtype's row and leaves it pending, so that
 * the derived classes can add to the same row before Update writes it. Loading runs the other way:
 * the base fields come first, then the range or the categories. Database errors while storing the
 * row are logged here, whereas errors from LoadBase reach the caller.
 */
#include "app/database/SubType.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"

// As in MFC, VERSIONABLE_SCHEMA lets an object stored under another schema number reach Serialize
// instead of being refused on reading.
JOV_IMPLEMENT_SERIAL(CSubType, CObject, VERSIONABLE_SCHEMA | 768)
JOV_IMPLEMENT_SERIAL(CNumericSubType, CSubType, VERSIONABLE_SCHEMA | 768)
JOV_IMPLEMENT_SERIAL(CCategorySubType, CSubType, VERSIONABLE_SCHEMA | 768)

namespace {

// Log entries from these classes appear under this source name, not under the name of the file.
const QString kSource = QStringLiteral("DBDesc");

// The line is a parameter because __LINE__ used in here would give this helper's line instead of
// the catch block's.
void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

} // namespace

// Objects made within the same second start with equal IDs. Give them distinct ones with SetID
// before storing, since StoreBase finds rows by ID and the second would edit the first one's row.
CSubType::CSubType() : m_nID(static_cast<int>(CJOVApp::GetTime())) {}

QString CSubType::GetTypeName() const
{
    switch (m_nColType) {
    case CT_NUMBER: return QStringLiteral("Number");
    case CT_CATEGORY: return QStringLiteral("Category");
    case CT_DECIMAL: return QStringLiteral("Decimal");
    default: return {};
    }
}

// Returns with the edit still open: the caller must call Update or CancelUpdate. If ID 12 is
// found, its name and type are overwritten; if not, a new row gets ID 12 as well.
void CSubType::StoreBase(CDaoRecordset *pRecordset)
{
    const COleVariant key(m_nID);
    if (pRecordset->Seek(QStringLiteral("="), &key)) {
        pRecordset->Edit();
    } else {
        pRecordset->AddNew();
        pRecordset->SetFieldValue(QStringLiteral("ID"), COleVariant(m_nID));
    }
    pRecordset->SetFieldValue(QStringLiteral("Name"), COleVariant(m_strName));
    pRecordset->SetFieldValue(QStringLiteral("ColType"), COleVariant(m_nColType));
}

void CSubType::LoadBase(CDaoRecordset *pRecordset)
{
    m_nID = pRecordset->GetFieldValue(QStringLiteral("ID")).ToLong();
    m_strName = VariantToString(pRecordset->GetFieldValue(QStringLiteral("Name")));
    // Normalized on reading, so the rest of the program sees the normalized type even where the
    // row holds another code.
    m_nColType = NormalizeColumnType(pRecordset->GetFieldValue(QStringLiteral("ColType")).ToShort());
}

// The archive just gives the direction here. A failed store is logged and not reported, so a
// normal return does not prove that the row was written.
void CSubType::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    if (pArchive->IsStoring()) {
        try {
            StoreBase(pRecordset);
            pRecordset->Update();
        } catch (const CException &e) {
            LogException(e, __LINE__);
        }
    } else {
        LoadBase(pRecordset);
    }
}

// The maximum comes before the minimum: ("Score", 100, 0, 2) gives the range 0 to 100. The name
// and type are assigned in the body because a derived class cannot initialize base members in its
// initializer list.
CNumericSubType::CNumericSubType(const QString &name, int max, int min, int type) : m_nMax(max), m_nMin(min)
{
    m_strName = name;
    m_nColType = type;
}

void CNumericSubType::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_nID << m_strName << m_nColType << m_nMax << m_nMin;
        return;
    }
    // The order must match the writing line exactly, Max before Min, because the archive holds
    // bare values without names.
    ar >> m_nID >> m_strName >> m_nColType >> m_nMax >> m_nMin;
    m_nColType = NormalizeColumnType(m_nColType);
}

void CNumericSubType::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    if (pArchive->IsStoring()) {
        try {
            StoreBase(pRecordset);
        } catch (const CException &e) {
            LogException(e, __LINE__);
            // Drops the half-made edit so that it does not stay pending on the shared recordset.
            // The cancel may fail in turn, and that second error is swallowed since the first is
            // already logged.
            try {
                pRecordset->CancelUpdate();
            } catch (const CException &) {
            }
            return;
        }
        try {
            pRecordset->SetFieldValue(QStringLiteral("Min"), COleVariant(m_nMin));
            pRecordset->SetFieldValue(QStringLiteral("Max"), COleVariant(m_nMax));
            pRecordset->Update();
        } catch (const CException &e) {
            LogException(e, __LINE__);
            try {
                pRecordset->CancelUpdate();
            } catch (const CException &) {
            }
        }
        return;
    }
    LoadBase(pRecordset); // errors are the caller's
    // A failure here keeps the base fields already loaded. If Min reads and Max fails, Min is new
    // and Max keeps its earlier value.
    try {
        m_nMin = pRecordset->GetFieldValue(QStringLiteral("Min")).ToLong();
        m_nMax = pRecordset->GetFieldValue(QStringLiteral("Max")).ToLong();
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
}

// The ID counts, so two subtypes with the same name and range but different IDs are unequal.
bool CNumericSubType::operator==(const CNumericSubType &other) const
{
    return m_nID == other.m_nID && m_strName == other.m_strName && m_nColType == other.m_nColType &&
           m_nMax == other.m_nMax && m_nMin == other.m_nMin;
}

CCategorySubType::CCategorySubType(const QString &name, int type, const CCategoryArray &values) : m_categories(values)
{
    m_strName = name;
    m_nColType = type;
}

void CCategorySubType::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    if (pArchive->IsStoring()) {
        try {
            StoreBase(pRecordset);
        } catch (const CException &e) {
            LogException(e, __LINE__);
            try {
                pRecordset->CancelUpdate();
            } catch (const CException &) {
            }
        }
        try {
            // After a failed StoreBase and a successful cancel no edit is open, and calling Update
            // then would raise a second error.
            if (pRecordset->GetEditMode() != dbEditNone)
                pRecordset->Update();
        } catch (const CException &e) {
            LogException(e, __LINE__);
            try {
                pRecordset->CancelUpdate();
            } catch (const CException &) {
            }
        }
        m_categories.DBSerialize(pArchive, m_nID, QStringLiteral("[SubTypeID]"));
        return;
    }
    // Must come first: it sets m_nID, by which the categories are then looked up.
    LoadBase(pRecordset);
    m_categories.DBSerialize(pArchive, m_nID, QStringLiteral("[SubTypeID]"));
}

bool CCategorySubType::operator==(const CCategorySubType &other) const
{
    return m_nID == other.m_nID && m_strName == other.m_strName && m_nColType == other.m_nColType &&
           m_categories == other.m_categories;
}
