#pragma once

// An independent text order to check the program's collation against: the C library's collation
// of a locale, compiled from Debian's locale sources (the "locales" package) into a folder of the
// test's own, so no installed locale is needed, and applied by sort(1).

#include "platform/base/TextCollation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// Names of students as a district has them: accents, mixed case, apostrophes and hyphens, Greek,
// Cyrillic and Chinese. None differ in case only (NamesDifferingByPunctuation has those). The two
// collations weigh a letter with a stroke (Ø, Đ, Ł) differently, as an accented letter or as a
// letter of its own after the plain one, so no other name begins with that plain letter.
inline QStringList NamesOfManyLanguages()
{
    return {QStringLiteral("Zhang"),    QStringLiteral("Đặng"),      QStringLiteral("Ørsted"),
            QStringLiteral("Óscar"),    QStringLiteral("Oscar"),     QStringLiteral("O'Brien"),
            QStringLiteral("Obama"),    QStringLiteral("Ñúñez"),     QStringLiteral("Nunez"),
            QStringLiteral("Émile"),    QStringLiteral("Ebert"),     QStringLiteral("Ekström"),
            QStringLiteral("Åberg"),    QStringLiteral("aaron"),     QStringLiteral("Çelik"),
            QStringLiteral("celik"),    QStringLiteral("Cruz"),      QStringLiteral("Schäfer"),
            QStringLiteral("Schaefer"), QStringLiteral("schmidt"),   QStringLiteral("Smith-Jones"),
            QStringLiteral("Smithson"), QStringLiteral("MacArthur"), QStringLiteral("Mcbride"),
            QStringLiteral("McDonald"), QStringLiteral("mcintyre"),  QStringLiteral("Łukasz"),
            QStringLiteral("Ёлкин"),    QStringLiteral("Егоров"),    QStringLiteral("Жуков"),
            QStringLiteral("Андреев"),  QStringLiteral("Βήτα"),      QStringLiteral("Άλφα"),
            QStringLiteral("王"),       QStringLiteral("李")};
}

// Names that differ from one of the names above or from each other only by punctuation (mostly
// with the case that comes with it) or only by case: "Obrien" and "O'Brien", "Dupont", "DuPont"
// and "du Pont" have the same letters, so only case and punctuation keep them apart.
inline QStringList NamesDifferingByPunctuation()
{
    return {QStringLiteral("Obrien"),   QStringLiteral("O Brien"),    QStringLiteral("du Pont"),
            QStringLiteral("Dupont"),   QStringLiteral("DuPont"),     QStringLiteral("D'Angelo"),
            QStringLiteral("Dangelo"),  QStringLiteral("Smithjones"), QStringLiteral("Smith Jones"),
            QStringLiteral("St. John"), QStringLiteral("St John"),    QStringLiteral("St-John")};
}

// The test command installs the locale sources and sets JOV_REQUIRE_LOCALES, so there a missing
// source fails the comparisons instead of letting them pass unseen.
inline bool LocaleSourcesPresent(const QString &locale)
{
    return !QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty() &&
           QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/") + locale);
}

#define JOV_SKIP_WITHOUT_LOCALE_SOURCES(locale)                                                                        \
    do {                                                                                                               \
        if (!LocaleSourcesPresent(locale)) {                                                                           \
            if (qEnvironmentVariableIsSet("JOV_REQUIRE_LOCALES"))                                                      \
                FAIL() << "the locale sources of " << qPrintable(locale)                                               \
                       << " are not installed, and JOV_REQUIRE_LOCALES asks for the comparison";                       \
            GTEST_SKIP() << "the locale sources of " << qPrintable(locale) << " are not installed";                    \
        }                                                                                                              \
    } while (false)

// The texts in the C library's order for the locale ("en_US"); an empty list, with the reason
// in why, when the locale cannot be compiled or sort fails.
inline QStringList SortedByTheCLibrary(const QStringList &texts, const QString &locale, QString &why)
{
    QTemporaryDir folder;
    const QString name = locale + QStringLiteral(".UTF-8");
    QProcess compile;
    compile.setProcessChannelMode(QProcess::MergedChannels);
    compile.start(QStringLiteral("localedef"),
                  {QStringLiteral("-i"), locale, QStringLiteral("-f"), QStringLiteral("UTF-8"), folder.filePath(name)});
    compile.waitForFinished(120000);
    if (!QFileInfo(folder.filePath(name)).isDir()) {
        why = QStringLiteral("localedef: ") + QString::fromLocal8Bit(compile.readAll());
        return {};
    }
    QProcess sort;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCPATH"), folder.path());
    environment.insert(QStringLiteral("LC_ALL"), name);
    sort.setProcessEnvironment(environment);
    sort.start(QStringLiteral("sort"), QStringList());
    sort.write((texts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    sort.closeWriteChannel();
    sort.waitForFinished(60000);
    if (sort.exitStatus() != QProcess::NormalExit || sort.exitCode() != 0) {
        why = QStringLiteral("sort: ") + QString::fromLocal8Bit(sort.readAllStandardError());
        return {};
    }
    QStringList sorted = QString::fromUtf8(sort.readAllStandardOutput()).split(QLatin1Char('\n'));
    sorted.removeAll(QString());
    return sorted;
}

// In a test body: the texts in the C library's order for the program's reading locale, as the
// new list `sorted`; the test is skipped (or failed, see above) without that locale's sources.
#define JOV_SORT_AS_THE_C_LIBRARY(texts, sorted)                                                                       \
    JOV_SKIP_WITHOUT_LOCALE_SOURCES(CTextCollation::ReadingLocale().name());                                           \
    QString sorted##Why;                                                                                               \
    const QStringList sorted = SortedByTheCLibrary(texts, CTextCollation::ReadingLocale().name(), sorted##Why);        \
    ASSERT_EQ(sorted.size(), (texts).size()) << sorted##Why.toStdString()
