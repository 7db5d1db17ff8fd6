#include "platform/base/TextCollation.h"

QLocale CTextCollation::ReadingLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

CTextCollation::CTextCollation(const QLocale &locale)
    : m_collator(locale), m_caseCollator(locale), m_punctuationCollator(locale)
{
    for (QCollator *collator : {&m_collator, &m_caseCollator, &m_punctuationCollator})
        collator->setNumericMode(false);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setIgnorePunctuation(true);
    m_caseCollator.setCaseSensitivity(Qt::CaseSensitive);
    m_caseCollator.setIgnorePunctuation(true);
    m_punctuationCollator.setCaseSensitivity(Qt::CaseInsensitive);
    m_punctuationCollator.setIgnorePunctuation(false);
}

int CTextCollation::Compare(QStringView a, QStringView b) const
{
    // A column sorted on repeats its texts often: the same text is the cheapest tie.
    if (a == b)
        return 0;
    if (const int order = m_collator.compare(a, b))
        return order;
    // Different texts that tie on their letters are rare, so the further levels cost almost
    // nothing; the character codes last, so that only the same text compares equal.
    if (const int order = m_caseCollator.compare(a, b))
        return order;
    if (const int order = m_punctuationCollator.compare(a, b))
        return order;
    return a.compare(b);
}
