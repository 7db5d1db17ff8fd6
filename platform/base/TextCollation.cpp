#include "platform/base/TextCollation.h"

QLocale CTextCollation::ReadingLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

CTextCollation::CTextCollation(const QLocale &locale) : m_collator(locale)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(true);
}

int CTextCollation::Compare(QStringView a, QStringView b) const
{
    return m_collator.compare(a, b);
}
