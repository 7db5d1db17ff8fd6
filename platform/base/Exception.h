/*
 * Defines the exceptions for memory, file and archive failures under one base that derives from
 * std::exception. A thrower passes a cause code and, where there is one, a file name; both are
 * only stored, and the sentence is put together when a handler asks for it.
 */
#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of the exceptions that the program catches around database, file and archive work.
// GetErrorMessage gives the text that goes to the error log.
class CException : public std::exception
{
public:
    ~CException() override = default;
    virtual QString GetErrorMessage() const = 0;
    const char *what() const noexcept override;

private:
    // Mutable because what is const yet has to store the text its returned pointer refers to.
    mutable std::string m_what;
};

class CMemoryException : public CException
{
public:
    QString GetErrorMessage() const override { return QStringLiteral("Out of memory."); }
};

class CFileException : public CException
{
public:
    // These codes belong to this class alone: endOfFile is 14 here and 3 in CArchiveException, so
    // a cause must not be carried from one class to the other.
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        accessDenied = 5,
        endOfFile = 14,
        diskFull = 15
    };
    CFileException(int cause, QString fileName) : m_cause(cause), m_strFileName(std::move(fileName)) {}
    QString GetErrorMessage() const override;
    int m_cause;
    QString m_strFileName;
};

class CArchiveException : public CException
{
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7
    };
    // The file name is optional, for archives that have none; the message then speaks of an
    // unnamed file.
    explicit CArchiveException(int cause, QString fileName = {}) : m_cause(cause), m_strFileName(std::move(fileName)) {}
    QString GetErrorMessage() const override;
    int m_cause;
    QString m_strFileName;
};
