#include "../../support/ReferenceCollation.h"

#include "platform/base/TextCollation.h"

#include <gtest/gtest.h>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Every pair of names, those that differ only by punctuation or only by case among the accented
// ones, comes in the C library's order, both ways round: so the order is as strict as that one,
// and no two different names compare level.
TEST(TextCollation, EveryPairOfNamesComesInTheCLibrarysOrder)
{
    const QStringList names = NamesOfManyLanguages() + NamesDifferingByPunctuation() +
                              QStringList{QStringLiteral("McBride"), QStringLiteral("MCBRIDE"), QStringLiteral("ÉMILE"),
                                          QStringLiteral("émile")};
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);
    const CTextCollation collation;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(collation.Compare(expected[i], expected[i]), 0) << expected[i].toStdString();
        for (qsizetype j = i + 1; j < expected.size(); ++j) {
            EXPECT_LT(collation.Compare(expected[i], expected[j]), 0)
                << expected[i].toStdString() << " before " << expected[j].toStdString();
            EXPECT_GT(collation.Compare(expected[j], expected[i]), 0)
                << expected[j].toStdString() << " after " << expected[i].toStdString();
        }
    }
}

// Texts that read the same (the same letters, or "é" written as one character or as "e" with its
// accent) still compare unequal, the same way round from both sides, and in an order that holds
// across three texts.
TEST(TextCollation, TextsThatReadTheSameAreNeverLevel)
{
    const QStringList texts{QStringLiteral("Ebert"),  QStringLiteral("ebert"),       QStringLiteral("E'bert"),
                            QStringLiteral("E-bert"), QStringLiteral("E bert"),      QStringLiteral("E  bert"),
                            QStringLiteral("Émile"),  QStringLiteral("E\u0301mile"), QStringLiteral("émile"),
                            QStringLiteral("Emile"),  QStringLiteral("Ebert "),      QString()};
    const CTextCollation collation;
    for (const QString &a : texts)
        for (const QString &b : texts) {
            const int ab = Sign(collation.Compare(a, b));
            EXPECT_EQ(ab == 0, a == b) << a.toStdString() << " | " << b.toStdString();
            EXPECT_EQ(ab, -Sign(collation.Compare(b, a))) << a.toStdString() << " | " << b.toStdString();
            for (const QString &c : texts) {
                if (ab < 0 && collation.Compare(b, c) < 0) {
                    EXPECT_LT(collation.Compare(a, c), 0)
                        << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
                }
            }
        }
}

} // namespace
