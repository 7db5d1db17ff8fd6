/*
 * Turns what is typed and chosen for a simple group into stored values and back, with static
 * functions that keep none of the input between calls. CanAccept judges whether the input is
 * complete, Store writes it into the group by the column's type, and Load does the reverse with
 * the matching formatters. The Yes/No and date parsers return no value for text they cannot read,
 * while the leading-number parsers fall back to 0, so CanAccept does not turn down a number field
 * merely for being unreadable.
 */
#include "app/groups/ui/SimpleGroupForm.h"

#include "app/database/ColumnDesc.h"
#include "app/groups/Filter.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Day 0 of the stored dates: 1 January 1900 is day 2, and earlier dates than this one come out
// negative.
const QDate kDayZero(1899, 12, 30);

// The typed value as the number the group compares, when the type can read it.
std::optional<double> TypedNumber(int type, const QString &text)
{
    // Only an unreadable Yes/No or date text comes back without a value. The default branch yields
    // a number for any text, so "abc" counts as 0.0, also for a Text variable.
    switch (type) {
    case CT_YESNO:
        if (const auto value = CSimpleGroupForm::YesNoValue(text))
            return *value;
        return std::nullopt;
    case CT_DATE:
        if (const auto day = CSimpleGroupForm::DateValue(text))
            return *day;
        return std::nullopt;
    default: return CSimpleGroupForm::LeadingDouble(text);
    }
}

} // namespace

// The position of a name in the list equals its comparison code, so an index into the list can
// serve directly as the op of Input and Store.
QStringList CSimpleGroupForm::Comparisons(int type)
{
    if (type == CT_TEXT || type == CT_CATEGORY)
        return {QStringLiteral("is"), QStringLiteral("is not")};
    QStringList names;
    for (int code = 0; code < CCompareOperator::GetCount(); ++code)
        names << CCompareOperator::GetNameOf(code);
    return names;
}

// Code 4 chosen for a number becomes 1 when the type changes to Text. A -1, no choice yet, passes
// through unchanged for every type.
int CSimpleGroupForm::FitOperator(int type, int op)
{
    if ((type == CT_TEXT || type == CT_CATEGORY) && op > 0)
        return 1;
    return op;
}

bool CSimpleGroupForm::ShowsCategories(int type)
{
    return type == CT_CATEGORY;
}

bool CSimpleGroupForm::ShowsRange(int type)
{
    return type == CT_NUMBER || type == CT_DECIMAL;
}

bool CSimpleGroupForm::CanAccept(const Input &input)
{
    if (!input.variableChosen || input.op < 0)
        return false;
    // While the category list is shown only its selection counts, and the value text may stay
    // empty.
    if (input.categoryShown ? !input.categoryChosen : input.value.isEmpty())
        return false;
    if (input.name.isEmpty())
        return false;
    // A Yes/No or Date value the group could not compare with keeps "OK" disabled.
    const std::optional<double> first = input.categoryShown ? 0.0 : TypedNumber(input.type, input.value);
    if (!first)
        return false;
    if (input.op == kBetween) {
        const std::optional<double> second = TypedNumber(input.type, input.value2);
        // The empty text needs its own test: for a number it reads as 0.0, which would pass as
        // greater than a first value of -5. The second value has to be strictly greater, so 5 and
        // 5 is refused and 5 and 6 accepted; dates compare by day number.
        return !input.value2.isEmpty() && second && *second > *first;
    }
    return true;
}

QString CSimpleGroupForm::ComposeName(const QString &variable, const QString &comparison, const QString &value, int op,
                                      const QString &value2)
{
    QString name = variable + QLatin1Char(' ') + comparison + QLatin1Char(' ') + value;
    if (op == kBetween)
        name += QStringLiteral(" and ") + value2;
    return name;
}

QString CSimpleGroupForm::RangeText(const QString &minimum, const QString &maximum)
{
    // The three-argument arg() replaces all markers in one pass, so a minimum that itself contains
    // "%2" stays as it is.
    return QStringLiteral("%1 %2 %3 ").arg(minimum, QStringLiteral(" to "), maximum);
}

void CSimpleGroupForm::Store(CSimpleFilter &group, const CColumnDesc &desc, const CSimpleGroupValues &values,
                             bool editing)
{
    group.SetName(values.name);
    group.SetColumn(values.column);
    group.SetOperator(values.op);
    // For a new group with another comparison only SetValue is called, and value2 is ignored even
    // if it holds text.
    const bool both = editing || values.op == kBetween;
    switch (desc.GetType()) {
    case CT_TEXT: group.SetText(values.value); break;
    case CT_NUMBER:
        if (both)
            group.SetValues(LeadingInt(values.value), LeadingInt(values.value2));
        else
            group.SetValue(LeadingInt(values.value));
        break;
    // Here the category is a position that gets translated into the stored value, whereas Load
    // fills the field with the stored value itself. A struct from Load therefore cannot go
    // straight back into Store for a Category column.
    case CT_CATEGORY: group.SetValue(desc.GetCategoryDBValue(values.category)); break;
    case CT_DECIMAL:
        if (both)
            group.SetValues(desc.ParseValue(values.value), desc.ParseValue(values.value2));
        else
            group.SetValue(desc.ParseValue(values.value));
        break;
    case CT_YESNO: {
        // CanAccept refuses an unreadable first value, so the 0 is for callers that did not ask
        // it, and for a second value, which CanAccept looks at only for "between".
        const int value = YesNoValue(values.value).value_or(0);
        if (both)
            group.SetValues(value, YesNoValue(values.value2).value_or(0));
        else
            group.SetValue(value);
        break;
    }
    case CT_DATE: {
        const int day = DateValue(values.value).value_or(0);
        if (both)
            group.SetValues(day, DateValue(values.value2).value_or(0));
        else
            group.SetValue(day);
        break;
    }
    default: break;
    }
}

CSimpleGroupValues CSimpleGroupForm::Load(const CSimpleFilter &group, const CColumnDesc &desc)
{
    // Fields the type does not use keep their defaults: category stays -1 for all but Category
    // columns, and value2 stays empty for Text.
    CSimpleGroupValues values;
    values.name = group.GetName();
    values.op = group.GetOperator();
    values.column = group.GetColumn();
    switch (desc.GetType()) {
    case CT_TEXT: values.value = group.GetText(); break;
    case CT_NUMBER:
        values.value = QString::number(group.GetValue());
        values.value2 = QString::number(group.GetSecondValue());
        break;
    case CT_CATEGORY: values.category = group.GetValue(); break;
    case CT_DECIMAL:
        desc.FormatValue(values.value, group.GetValue());
        desc.FormatValue(values.value2, group.GetSecondValue());
        break;
    case CT_YESNO:
        values.value = YesNoText(group.GetValue());
        values.value2 = YesNoText(group.GetSecondValue());
        break;
    case CT_DATE:
        values.value = DateText(group.GetValue());
        values.value2 = DateText(group.GetSecondValue());
        break;
    default: break;
    }
    return values;
}

std::optional<int> CSimpleGroupForm::YesNoValue(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("y") || word == QLatin1String("true") ||
        word == QLatin1String("1"))
        return 1;
    if (word == QLatin1String("no") || word == QLatin1String("n") || word == QLatin1String("false") ||
        word == QLatin1String("0"))
        return 0;
    // An empty text or "2" ends here: no value, which callers can tell apart from a typed No.
    return std::nullopt;
}

std::optional<int> CSimpleGroupForm::DateValue(const QString &text)
{
    const QString typed = text.trimmed();
    // The slash form is read month first, so 3/4/2020 is March 4. The separators differ, so no
    // text can fit both patterns.
    QDate date = QDate::fromString(typed, QStringLiteral("M/d/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(typed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    // For example, 1/31/1900 gives 32.
    return static_cast<int>(kDayZero.daysTo(date));
}

QString CSimpleGroupForm::YesNoText(int value)
{
    return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString CSimpleGroupForm::DateText(int day)
{
    return kDayZero.addDays(day).toString(QStringLiteral("MM/dd/yyyy"));
}

int CSimpleGroupForm::LeadingInt(const QString &text)
{
    // Reads "12abc" as 12 and "3.9" as 3. A run of digits too long for an int gives 0, because
    // toInt fails on it.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().trimmed().toInt() : 0;
}

double CSimpleGroupForm::LeadingDouble(const QString &text)
{
    // Accepts "5." and ".5". The exponent counts only as a whole, so "1.5e3x" gives 1500 and "1e"
    // gives 1. The decimal sign is the point in every locale, so "1,5" gives 1.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().trimmed().toDouble() : 0.0;
}
