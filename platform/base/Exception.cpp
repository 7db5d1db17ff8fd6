/*
 * Turns a failure's cause code into the sentence shown for it. Each GetErrorMessage picks a
 * template by m_cause and puts the stored file name into it. CException::what calls that virtual
 * method, so a handler that only knows std::exception gets the same text as one that catches the
 * concrete type.
 */
#include "platform/base/Exception.h"

const char *CException::what() const noexcept
{
    // The text is kept in the object because the returned pointer has to outlive this call. It
    // stays good until what is called again on the same object or the object is destroyed.
    m_what = GetErrorMessage().toStdString();
    return m_what.c_str();
}

QString CFileException::GetErrorMessage() const
{
    switch (m_cause) {
    case fileNotFound: return QStringLiteral("%1 was not found.").arg(m_strFileName);
    case badPath: return QStringLiteral("%1 contains an invalid path.").arg(m_strFileName);
    case accessDenied: return QStringLiteral("Access to %1 was denied.").arg(m_strFileName);
    case endOfFile: return QStringLiteral("An attempt was made to access %1 past its end.").arg(m_strFileName);
    case diskFull: return QStringLiteral("There was not enough space on the disk for %1.").arg(m_strFileName);
    // Also reached by none, genericException and any number without an enumerator, as m_cause is a
    // plain int.
    default: return QStringLiteral("An unexpected error occurred while accessing %1.").arg(m_strFileName);
    }
}

QString CArchiveException::GetErrorMessage() const
{
    const QString file = m_strFileName.isEmpty() ? QStringLiteral("an unnamed file") : m_strFileName;
    switch (m_cause) {
    case readOnly: return QStringLiteral("Tried to write to an archive opened for loading.");
    case endOfFile: return QStringLiteral("Unexpected end of file while reading %1.").arg(file);
    case writeOnly: return QStringLiteral("Tried to read from an archive opened for storing.");
    case badIndex: return QStringLiteral("Invalid file format in %1.").arg(file);
    case badClass: return QStringLiteral("Unexpected object in %1.").arg(file);
    case badSchema: return QStringLiteral("%1 contains an unexpected object version.").arg(file);
    default: return QStringLiteral("An unexpected error occurred while reading or writing %1.").arg(file);
    }
}
