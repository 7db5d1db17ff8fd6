#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class CColumnDesc;
class CSimpleFilter;

// The choices of the custom group dialog as it hands them over: the column, the comparison
// code, the category (on entry its stored value, on exit its position in the category
// drop-down), the two value texts and the name.
struct CSimpleGroupValues
{
    int column = -1;
    int op = -1;
    int category = -1;
    QString value;
    QString value2;
    QString name;
};

// The rules of the custom group dialog, free of widgets: which comparisons a type offers,
// when "OK" may be pressed, how a new group's name is composed, and how the choices go into
// a simple group and come back out of one.
class CSimpleGroupForm
{
public:
    static constexpr int kBetween = 6;

    // The comparison names of the type, by code: "is" and "is not" for Text and Category,
    // otherwise the seven comparison names.
    static QStringList Comparisons(int type);
    // A remembered position on the type's list: Text and Category keep 0, anything above
    // becomes 1.
    static int FitOperator(int type, int op);
    static bool ShowsCategories(int type);
    static bool ShowsRange(int type);

    struct Input
    {
        int type = 0; // the variable's type code
        bool variableChosen = false;
        int op = -1;
        bool categoryShown = false;
        bool categoryChosen = false;
        QString value;
        QString value2;
        QString name;
    };
    static bool CanAccept(const Input &input);

    // "<variable> <comparison> <value>", with " and <second value>" for "between".
    static QString ComposeName(const QString &variable, const QString &comparison, const QString &value, int op,
                               const QString &value2);
    // The range line: smallest value, " to ", largest value.
    static QString RangeText(const QString &minimum, const QString &maximum);

    // Writes the choices into the group: name, column, comparison, then the values the type
    // takes. A new group takes the second value only for "between"; an edited one always.
    static void Store(CSimpleFilter &group, const CColumnDesc &desc, const CSimpleGroupValues &values, bool editing);
    // The presets for editing the group.
    static CSimpleGroupValues Load(const CSimpleFilter &group, const CColumnDesc &desc);

    // A Yes/No value typed "Yes"/"No", "Y"/"N", "True"/"False" or 1/0, in any case: 1 or 0.
    static std::optional<int> YesNoValue(const QString &text);
    // A date typed "m/d/yyyy" or "yyyy-mm-dd": its stored day number (days since
    // 30 December 1899).
    static std::optional<int> DateValue(const QString &text);
    // The texts Load gives back for stored values.
    static QString YesNoText(int value);
    static QString DateText(int day);

    // The integer and decimal number at the start of a text (0 when there is none).
    static int LeadingInt(const QString &text);
    static double LeadingDouble(const QString &text);
};
