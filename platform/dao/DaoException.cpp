/*
 * Turns an engine error code into its message text and raises both as a CDaoException.
 * ThrowDaoException gets the text from DaoErrorText, and the constructor stores it beside the code
 * in m_errorInfo, which callers read through m_pErrorInfo. That pointer has to aim at the
 * exception's own record, so copying and assignment are written out by hand.
 */
#include "platform/dao/DaoException.h"

#include "platform/dao/Dao.h"

CDaoException::CDaoException(long errorCode, QString description, QString source)
{
    m_errorInfo.m_lErrorCode = errorCode;
    m_errorInfo.m_strDescription = std::move(description);
    m_errorInfo.m_strSource = std::move(source);
}

// m_pErrorInfo is left out of the list on purpose: its default initializer then aims it at this
// copy's m_errorInfo. Copying the pointer would leave it dangling once the source exception is
// destroyed.
CDaoException::CDaoException(const CDaoException &other) : CException(other), m_errorInfo(other.m_errorInfo) {}

CDaoException &CDaoException::operator=(const CDaoException &other)
{
    m_errorInfo = other.m_errorInfo;
    // A memberwise assignment would have taken over the other object's address here.
    m_pErrorInfo = &m_errorInfo;
    return *this;
}

// Only the texts with a %1 use detail; the other cases ignore it. For example, 3343 with detail
// "a.mdb" gives "Unrecognized database format 'a.mdb'."
QString DaoErrorText(long errorCode, const QString &detail)
{
    switch (errorCode) {
    case DaoError::NoCurrentRecord: return QStringLiteral("No current record.");
    case DaoError::DuplicateKey:
        return QStringLiteral("The changes you requested to the table were not successful because they would "
                              "create duplicate values in the index, primary key, or relationship.  Change the "
                              "data in the field or fields that contain duplicate data, remove the index, or "
                              "redefine the index to permit duplicate entries and try again.");
    case DaoError::NotValidPassword: return QStringLiteral("Not a valid password.");
    case DaoError::CannotOpenFile: return QStringLiteral("Could not find file '%1'.").arg(detail);
    case DaoError::ObjectNotFound:
        return QStringLiteral("The Microsoft Jet database engine cannot find the input table or query '%1'.  "
                              "Make sure it exists and that its name is spelled correctly.")
            .arg(detail);
    case DaoError::ItemNotFound: return QStringLiteral("Item not found in this collection.");
    case DaoError::NotUpdatable: return QStringLiteral("Cannot update.  Database or object is read-only.");
    case DaoError::UpdateWithoutEdit: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case DaoError::NullNotAllowed:
        return QStringLiteral("The field '%1' cannot contain a Null value because the Required property for "
                              "this field is set to True.  Enter a value in this field.")
            .arg(detail);
    case DaoError::OperationNotSupported: return QStringLiteral("Operation is not supported for this type of object.");
    case DaoError::NoIndex: return QStringLiteral("'%1' isn't an index in this table.").arg(detail);
    case DaoError::DatabaseLocked:
        return QStringLiteral("Couldn't update; currently locked by another session on this machine.");
    case 3163:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add.  "
                              "Try inserting or pasting less data.");
    case 3167: return QStringLiteral("Record is deleted.");
    case 3343: return QStringLiteral("Unrecognized database format '%1'.").arg(detail);
    case 3349: return QStringLiteral("Numeric field overflow.");
    case 3421: return QStringLiteral("Data type conversion error.");
    case 3420: return QStringLiteral("Object invalid or no longer set.");
    case 3204: return QStringLiteral("Database already exists.");
    default:
        // For a code without a case, detail becomes the whole message and the number is then found
        // only in m_lErrorCode. With no detail, the number goes into the text, so the message is
        // never empty.
        return detail.isEmpty()
                   ? QStringLiteral("Reserved error (%1); there is no message for this error.").arg(errorCode)
                   : detail;
    }
}

// Never returns, so callers use it as the end of a branch. The source is the constructor's
// default, "DAO.Database".
void ThrowDaoException(long errorCode, const QString &detail)
{
    throw CDaoException(errorCode, DaoErrorText(errorCode, detail));
}
