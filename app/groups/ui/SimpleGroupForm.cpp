#include "app/groups/ui/SimpleGroupForm.h"

#include "app/database/ColumnDesc.h"
#include "app/groups/Filter.h"

#include <QRegularExpression>

QStringList CSimpleGroupForm::Comparisons(int type)
{
    if (type == CT_TEXT || type == CT_CATEGORY)
        return {QStringLiteral("is"), QStringLiteral("is not")};
    QStringList names;
    for (int code = 0; code < CCompareOperator::GetCount(); ++code)
        names << CCompareOperator::GetNameOf(code);
    return names;
}

int CSimpleGroupForm::FitOperator(int type, int op)
{
    if ((type == CT_TEXT || type == CT_CATEGORY) && op > 0)
        return 1;
    return op;
}

bool CSimpleGroupForm::ShowsCategories(int type) { return type == CT_CATEGORY; }

bool CSimpleGroupForm::ShowsRange(int type) { return type == CT_NUMBER || type == CT_DECIMAL; }

bool CSimpleGroupForm::CanAccept(const Input &input)
{
    if (!input.variableChosen || input.op < 0)
        return false;
    if (input.categoryShown ? !input.categoryChosen : input.value.isEmpty())
        return false;
    if (input.name.isEmpty())
        return false;
    if (input.op == kBetween)
        return !input.value2.isEmpty() && LeadingDouble(input.value2) > LeadingDouble(input.value);
    return true;
}

QString CSimpleGroupForm::ComposeName(const QString &variable, const QString &comparison, const QString &value,
                                      int op, const QString &value2)
{
    QString name = variable + QLatin1Char(' ') + comparison + QLatin1Char(' ') + value;
    if (op == kBetween)
        name += QStringLiteral(" and ") + value2;
    return name;
}

QString CSimpleGroupForm::RangeText(const QString &minimum, const QString &maximum)
{
    return QStringLiteral("%1 %2 %3 ").arg(minimum, QStringLiteral(" to "), maximum);
}

void CSimpleGroupForm::Store(CSimpleFilter &group, const CColumnDesc &desc, const CSimpleGroupValues &values,
                             bool editing)
{
    group.SetName(values.name);
    group.SetColumn(values.column);
    group.SetOperator(values.op);
    const bool both = editing || values.op == kBetween;
    switch (desc.GetType()) {
    case CT_TEXT:
        group.SetText(values.value);
        break;
    case CT_NUMBER:
        if (both)
            group.SetValues(LeadingInt(values.value), LeadingInt(values.value2));
        else
            group.SetValue(LeadingInt(values.value));
        break;
    case CT_CATEGORY:
        group.SetValue(desc.GetCategoryDBValue(values.category));
        break;
    case CT_DECIMAL:
        if (both)
            group.SetValues(desc.ParseValue(values.value), desc.ParseValue(values.value2));
        else
            group.SetValue(desc.ParseValue(values.value));
        break;
    default:
        // Yes/No and Date: the typed value has no field to go to.
        break;
    }
}

CSimpleGroupValues CSimpleGroupForm::Load(const CSimpleFilter &group, const CColumnDesc &desc)
{
    CSimpleGroupValues values;
    values.name = group.GetName();
    values.op = group.GetOperator();
    values.column = group.GetColumn();
    switch (desc.GetType()) {
    case CT_TEXT:
        values.value = group.GetText();
        break;
    case CT_NUMBER:
        values.value = QString::number(group.GetValue());
        values.value2 = QString::number(group.GetSecondValue());
        break;
    case CT_CATEGORY:
        values.category = group.GetValue();
        break;
    case CT_DECIMAL:
        desc.FormatValue(values.value, group.GetValue());
        desc.FormatValue(values.value2, group.GetSecondValue());
        break;
    default:
        break;
    }
    return values;
}

int CSimpleGroupForm::LeadingInt(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().trimmed().toInt() : 0;
}

double CSimpleGroupForm::LeadingDouble(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().trimmed().toDouble() : 0.0;
}
