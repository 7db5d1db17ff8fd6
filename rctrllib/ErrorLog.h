#pragma once

#include "rctrllib/RCtrlLib.h"

#include "platform/base/Exception.h"
#include "platform/base/LogFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <type_traits>

namespace rctrl_detail {
// Keeps a text's bytes alive for one printf-style call.
struct TextArg
{
    QByteArray bytes;
    const char *get() const { return bytes.constData(); }
};
inline TextArg Arg(const QString &s)
{
    return {s.toUtf8()};
}
inline TextArg Arg(const char *s)
{
    return {QByteArray(s)};
}
template <typename T>
requires std::is_arithmetic_v<T>
struct NumArg
{
    T value;
    T get() const { return value; }
};
template <typename T>
requires std::is_arithmetic_v<T> NumArg<T> Arg(T v)
{
    return {v};
}
} // namespace rctrl_detail

// printf-style formatting with QString arguments passed as "%s".
template <typename... Args> QString FormatString(const QString &format, const Args &...args)
{
    if constexpr (sizeof...(Args) == 0)
        return format;
    else
        return QString::asprintf(format.toUtf8().constData(), rctrl_detail::Arg(args).get()...);
}

// Appends one entry with the current local time. Never throws.
JOVRCTRLLIB_EXPORT BOOL LogError(const QString &logFile, const QString &sourceFile, int line,
                                 const QString &message) noexcept;

template <typename... Args>
BOOL LogErrorF(const QString &logFile, const QString &sourceFile, int line, const QString &format,
               const Args &...args) noexcept
{
    try {
        return LogError(logFile, sourceFile, line, FormatString(format, args...));
    } catch (...) {
        return FALSE;
    }
}

// The exception's own text, at most 254 characters.
JOVRCTRLLIB_EXPORT QString GetExceptionText(const CException &e);

// Thrown by the controls' property setters for a value outside the property's set. The text is
// the class name, "::", the setter, a line feed and the rule.
class JOVRCTRLLIB_EXPORT CCustomException : public CException
{
public:
    explicit CCustomException(QString message, BOOL autoDelete = TRUE)
        : m_strMessage(std::move(message)), m_bAutoDelete(autoDelete)
    {}
    explicit CCustomException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}

    QString GetErrorMessage() const override { return m_strMessage; }
    // Copies the message into buffer, cut to size characters with the terminator. FALSE for an
    // empty message. The help context is left alone.
    BOOL GetErrorMessage(char *buffer, unsigned size, unsigned *helpContext = nullptr) const;

    QString m_strMessage;
    BOOL m_bAutoDelete;
};

// The setter's exception: className::setter, "\n", sentence.
JOVRCTRLLIB_EXPORT CCustomException MakeSetterException(const QString &className, const QString &setter,
                                                        const QString &sentence);
