#pragma once

#include "platform/base/Exception.h"

#include <QString>

// The error a data-access call raises: the engine's error code and its text.
class CDaoErrorInfo
{
public:
    long m_lErrorCode = 0;
    QString m_strSource;
    QString m_strDescription;
};

class CDaoException : public CException
{
public:
    CDaoException(long errorCode, QString description, QString source = QStringLiteral("DAO.Database"));

    QString GetErrorMessage() const override { return m_pErrorInfo->m_strDescription; }
    long GetErrorCode() const { return m_pErrorInfo->m_lErrorCode; }

    // Shaped as the framework exposes it, so callers read m_pErrorInfo->m_lErrorCode.
    CDaoErrorInfo m_errorInfo;
    CDaoErrorInfo *m_pErrorInfo = &m_errorInfo;

    CDaoException(const CDaoException &other);
    CDaoException &operator=(const CDaoException &other);
};

// Throws the exception; the texts of the engine's common errors are kept in one place.
[[noreturn]] void ThrowDaoException(long errorCode, const QString &detail = {});
QString DaoErrorText(long errorCode, const QString &detail = {});
