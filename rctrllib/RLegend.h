#pragma once

#include "rctrllib/RCtrlLib.h"

#include "platform/base/RuntimeClass.h"

#include <QStringList>
#include <vector>

// A legend of the [Legends] table: a title and its item texts in [Legend Items], by [Sort].
class JOVRCTRLLIB_EXPORT CRLegend : public CObject
{
    JOV_DECLARE_DYNCREATE(CRLegend)

public:
    CRLegend();
    ~CRLegend() override;

    long Load(CDaoDatabase *pDatabase, QString legendID);
    long Save(CDaoDatabase *pDatabase) const;

    QString m_strLegendID;
    QString m_strDescription;
    QString m_strTitle;
    QStringList m_aItems;
};

// A colour list of the [Palettes] table, its colours in [Palette Colors], by [Sort].
class JOVRCTRLLIB_EXPORT CRPalette : public CObject
{
    JOV_DECLARE_DYNCREATE(CRPalette)

public:
    // 0: a new identifier; any other value: the built-in default palette's.
    explicit CRPalette(int builtIn = 0);
    ~CRPalette() override;

    long Load(CDaoDatabase *pDatabase, QString paletteID);
    long Save(CDaoDatabase *pDatabase) const;

    static QString DefaultPaletteID() { return QStringLiteral("{62003D34-7F22-42ce-8622-AA1D06CD495B}"); }

    QString m_strPaletteID;
    QString m_strDescription;
    std::vector<int> m_aColors;
};
