#pragma once

// pspp, the independent statistics package the report numbers are checked against.

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

// pspp's path, or empty when it is not installed.
inline QString PsppProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("pspp"));
}

// The test command installs pspp and sets JOV_REQUIRE_PSPP, so there a missing pspp fails the
// comparisons instead of letting them pass unseen.
inline bool PsppRequired()
{
    return qEnvironmentVariableIsSet("JOV_REQUIRE_PSPP");
}

// Skips a comparison when pspp is missing (fails it where pspp is required).
#define JOV_SKIP_WITHOUT_PSPP()                                                                                        \
    do {                                                                                                               \
        if (PsppProgram().isEmpty()) {                                                                                 \
            if (PsppRequired())                                                                                        \
                FAIL() << "pspp is not installed, and JOV_REQUIRE_PSPP asks for the comparison";                       \
            GTEST_SKIP() << "pspp is not installed";                                                                   \
        }                                                                                                              \
    } while (false)
