/*
 * Lays the values of one report instance over a control's definition, with one ApplyInstance
 * overload per control type. Each overload tests the Use_ flags of the instance and copies a
 * value, or a group of values, only where its flag is set; the rest of the definition stays as it
 * was. The definition is changed in place and the instance is only read, so a definition meant for
 * a second instance has to be loaded or copied afresh. Bars, pieces and other list rows are not
 * merged here.
 */
#include "rdatalib/InstanceOverlay.h"

#include "rdatalib/RSChart.h"
#include "rdatalib/DSChart.h"
#include "rdatalib/RS5050Bar.h"
#include "rdatalib/DS5050Bar.h"
#include "rdatalib/RSBarChart.h"
#include "rdatalib/DSBarChart.h"
#include "rdatalib/RSCompareList.h"
#include "rdatalib/DSCompareList.h"
#include "rdatalib/RSFloatBar.h"
#include "rdatalib/DSFloatBar.h"
#include "rdatalib/RSFloatBarChart.h"
#include "rdatalib/DSFloatBarChart.h"
#include "rdatalib/RSHorzThermGroup.h"
#include "rdatalib/DSHorzThermGroup.h"
#include "rdatalib/RSLabel.h"
#include "rdatalib/DSLabel.h"
#include "rdatalib/RSMultiBar.h"
#include "rdatalib/DSMultiBar.h"
#include "rdatalib/RSOdometer.h"
#include "rdatalib/DSOdometer.h"
#include "rdatalib/RSPctBarGroup.h"
#include "rdatalib/DSPctBarGroup.h"
#include "rdatalib/RSPieChart.h"
#include "rdatalib/DSPieChart.h"
#include "rdatalib/RSSpeedPct.h"
#include "rdatalib/DSSpeedPct.h"
#include "rdatalib/RSTextField.h"
#include "rdatalib/DSTextField.h"
#include "rdatalib/RSTherm.h"
#include "rdatalib/DSTherm.h"
#include "rdatalib/RSThermGroup.h"
#include "rdatalib/DSThermGroup.h"
#include "rdatalib/RSYN.h"
#include "rdatalib/DSYN.h"

// Also runs as the first step for bar charts and float bar charts, which pass their chart part
// here. The legend, palette and scale are replaced by ID only; nothing is looked up, so the caller
// must resolve them after this call.
void ApplyInstance(CRSChart &definition, const CDSChart &instance)
{
    if (instance.m_bUseLegend)
        definition.m_strLegendID = instance.m_strLegendID;
    if (instance.m_bUsePalette)
        definition.m_strPaletteID = instance.m_strPaletteID;
    if (instance.m_bUseScale)
        definition.m_strScaleID = instance.m_strScaleID;
    if (instance.m_bUseGroupName)
        definition.m_strGroupName = instance.m_strGroupName;
    if (instance.m_bUseVariableName)
        definition.m_strVariableName = instance.m_strVariableName;
}

// The two sides are independent: an instance can rename or recolor one side and keep the
// definition's label and color for the other.
void ApplyInstance(CRS5050Bar &definition, const CDS5050Bar &instance)
{
    if (instance.m_bUseSplit)
        definition.m_bySplit = instance.m_bySplit;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseLabel1)
        definition.m_strLabel1 = instance.m_strLabel1;
    if (instance.m_bUseLabel2)
        definition.m_strLabel2 = instance.m_strLabel2;
    if (instance.m_bUseColor1)
        definition.m_lColor1 = instance.m_lColor1;
    if (instance.m_bUseColor2)
        definition.m_lColor2 = instance.m_lColor2;
}

// Handles the general chart values through the base overload, then those that only a bar chart
// has.
void ApplyInstance(CRSBarChart &definition, const CDSBarChart &instance)
{
    // The cast picks the CRSChart overload. Without it the call would match this same function
    // best and recurse without end.
    ApplyInstance(static_cast<CRSChart &>(definition), instance);
    if (instance.m_bUseShowSubLabels)
        definition.m_bShowSubLabels = instance.m_bShowSubLabels;
    if (instance.m_bUseBSRatio)
        definition.m_fBSRatio = instance.m_fBSRatio;
}

// Replaces the two value labels only; the entries of the list are left alone.
void ApplyInstance(CRSCompareList &definition, const CDSCompareList &instance)
{
    if (instance.m_bUsePriValLabel)
        definition.m_strPriValLabel = instance.m_strPriValLabel;
    if (instance.m_bUseCmpValLabel)
        definition.m_strCmpValLabel = instance.m_strCmpValLabel;
}

// The flag decides, not the value, so zero and empty text are valid overrides. With a definition
// tick interval of 10 and an instance value of 0, a set flag gives 0 and a clear one keeps 10.
void ApplyInstance(CRSFloatBar &definition, const CDSFloatBar &instance)
{
    // Whether the indicator shows, its label and its value are switched one by one, so an instance
    // can move the indicator and leave its visibility to the definition.
    if (instance.m_bUseShowPriInd)
        definition.m_bShowPriInd = instance.m_bShowPriInd;
    if (instance.m_bUsePriIndLabel)
        definition.m_strPriIndLabel = instance.m_strPriIndLabel;
    if (instance.m_bUsePriIndValue)
        definition.m_lPriIndValue = instance.m_lPriIndValue;
    if (instance.m_bUseTickInterval)
        definition.m_lTickInterval = instance.m_lTickInterval;
    if (instance.m_bUseScaleTitle)
        definition.m_strScaleTitle = instance.m_strScaleTitle;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    // Min and max have separate flags, so the resulting range can mix both sources: a definition
    // of 0 to 100 with only the max replaced by 250 becomes 0 to 250.
    if (instance.m_bUseMin)
        definition.m_lMin = instance.m_lMin;
    if (instance.m_bUseMax)
        definition.m_lMax = instance.m_lMax;
}

// Follows the same two steps as the bar chart: the shared chart values first, then the sections,
// sublabels and ratio.
void ApplyInstance(CRSFloatBarChart &definition, const CDSFloatBarChart &instance)
{
    // The cast is needed here too, to reach the chart overload and not this one again.
    ApplyInstance(static_cast<CRSChart &>(definition), instance);
    if (instance.m_bUseAutoFitSections)
        definition.m_bAutoFitSections = instance.m_bAutoFitSections;
    if (instance.m_bUseShowSubLabels)
        definition.m_bShowSubLabels = instance.m_bShowSubLabels;
    if (instance.m_bUseBSRatio)
        definition.m_fBSRatio = instance.m_fBSRatio;
    if (instance.m_bUseSectionCount)
        definition.m_bySectionCount = instance.m_bySectionCount;
}

// The scale limits and the switches that show the average and the limits are replaced separately,
// so a new limit does not by itself make it visible.
void ApplyInstance(CRSHorzThermGroup &definition, const CDSHorzThermGroup &instance)
{
    if (instance.m_bUseMax)
        definition.m_nMax = instance.m_nMax;
    if (instance.m_bUseMin)
        definition.m_nMin = instance.m_nMin;
    if (instance.m_bUseShowAvg)
        definition.m_bShowAvg = instance.m_bShowAvg;
    if (instance.m_bUseShowMinMax)
        definition.m_bShowMinMax = instance.m_bShowMinMax;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
}

void ApplyInstance(CRSLabel &definition, const CDSLabel &instance)
{
    // One flag covers the font, so all five parts are copied together. A part left at zero, FALSE
    // or empty in the instance replaces the definition's as well; nothing is merged within a font.
    if (instance.m_bUseFont) {
        definition.m_strFontFace = instance.m_strFontFace;
        definition.m_lFontWeight = instance.m_lFontWeight;
        definition.m_bFontItalic = instance.m_bFontItalic;
        definition.m_bFontUnderline = instance.m_bFontUnderline;
        definition.m_lFontHeight = instance.m_lFontHeight;
    }
    if (instance.m_bUseHAlign)
        definition.m_byHAlign = instance.m_byHAlign;
    if (instance.m_bUseText)
        definition.m_strText = instance.m_strText;
    if (instance.m_bUseVAlign)
        definition.m_byVAlign = instance.m_byVAlign;
}

// Replaces the settings of the control as a whole; its bars are separate rows.
void ApplyInstance(CRSMultiBar &definition, const CDSMultiBar &instance)
{
    if (instance.m_bUseTickInterval)
        definition.m_lTickInterval = instance.m_lTickInterval;
    if (instance.m_bUseScaleTitle)
        definition.m_strScaleTitle = instance.m_strScaleTitle;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    // The two-color switch and both colors move as one unit. The colors are copied even when the
    // instance turns m_bBiColor off, so the definition's own colors do not survive a set flag.
    if (instance.m_bUseBiColor) {
        definition.m_bBiColor = instance.m_bBiColor;
        definition.m_lPriColor = instance.m_lPriColor;
        definition.m_lCmpColor = instance.m_lCmpColor;
    }
    if (instance.m_bUseMin)
        definition.m_lMin = instance.m_lMin;
    if (instance.m_bUseMax)
        definition.m_lMax = instance.m_lMax;
    if (instance.m_bUseBSRatio)
        definition.m_fBSRatio = instance.m_fBSRatio;
}

// For a definition with the value 500 and an instance holding 0, a set m_bUseValue gives 0, while
// a clear one leaves 500. An empty label likewise blanks the definition's when its flag is set.
void ApplyInstance(CRSOdometer &definition, const CDSOdometer &instance)
{
    if (instance.m_bUseColor)
        definition.m_byColor = instance.m_byColor;
    if (instance.m_bUseDigitCount)
        definition.m_byDigitCount = instance.m_byDigitCount;
    if (instance.m_bUsePreLabel)
        definition.m_strPreLabel = instance.m_strPreLabel;
    if (instance.m_bUsePostLabel)
        definition.m_strPostLabel = instance.m_strPostLabel;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseValue)
        definition.m_lValue = instance.m_lValue;
}

// The color is the one group-wide value; labels and values of the bars belong to the content rows.
void ApplyInstance(CRSPctBarGroup &definition, const CDSPctBarGroup &instance)
{
    if (instance.m_bUseBarColor)
        definition.m_lBarColor = instance.m_lBarColor;
}

// Covers the title, legend position and size display; the pieces are not touched.
void ApplyInstance(CRSPieChart &definition, const CDSPieChart &instance)
{
    if (instance.m_bUseDisplaySizes)
        definition.m_bDisplaySizes = instance.m_bDisplaySizes;
    if (instance.m_bUseLegendPos)
        definition.m_lLegendPos = instance.m_lLegendPos;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
}

// The average and its span have separate flags, so a new average can be combined with the span
// from the definition.
void ApplyInstance(CRSSpeedPct &definition, const CDSSpeedPct &instance)
{
    if (instance.m_bUseAvg)
        definition.m_byAvg = instance.m_byAvg;
    if (instance.m_bUseAvgSpan)
        definition.m_byAvgSpan = instance.m_byAvgSpan;
    if (instance.m_bUseShowRG)
        definition.m_bShowRG = instance.m_bShowRG;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseValue)
        definition.m_byValue = instance.m_byValue;
}

// Text and colors are switched one by one, the two fonts each as a block. Colors are not part of a
// font: an instance can change the title's font and keep its color.
void ApplyInstance(CRSTextField &definition, const CDSTextField &instance)
{
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseTitleColor)
        definition.m_lTitleColor = instance.m_lTitleColor;
    if (instance.m_bUseText)
        definition.m_strText = instance.m_strText;
    if (instance.m_bUseTextColor)
        definition.m_lTextColor = instance.m_lTextColor;
    if (instance.m_bUseFieldColor)
        definition.m_lFieldColor = instance.m_lFieldColor;
    // Copies the complete title font, so the instance must hold all five parts once this flag is
    // set.
    if (instance.m_bUseTitleFont) {
        definition.m_strTitleFace = instance.m_strTitleFace;
        definition.m_lTitleWeight = instance.m_lTitleWeight;
        definition.m_bTitleItalic = instance.m_bTitleItalic;
        definition.m_bTitleUnderline = instance.m_bTitleUnderline;
        definition.m_lTitleHeight = instance.m_lTitleHeight;
    }
    // Same rule for the field font, independent of the title font above.
    if (instance.m_bUseFieldFont) {
        definition.m_strFieldFace = instance.m_strFieldFace;
        definition.m_lFieldWeight = instance.m_lFieldWeight;
        definition.m_bFieldItalic = instance.m_bFieldItalic;
        definition.m_bFieldUnderline = instance.m_bFieldUnderline;
        definition.m_lFieldHeight = instance.m_lFieldHeight;
    }
    if (instance.m_bUseExpandToFit)
        definition.m_bExpandToFit = instance.m_bExpandToFit;
}

// The value is not compared with the maximum, which may come from the other source: an instance
// value of 120 is stored as it is over a definition maximum of 100.
void ApplyInstance(CRSTherm &definition, const CDSTherm &instance)
{
    if (instance.m_bUseColor)
        definition.m_byColor = instance.m_byColor;
    if (instance.m_bUseHorizontal)
        definition.m_bHorizontal = instance.m_bHorizontal;
    if (instance.m_bUseMax)
        definition.m_lMax = instance.m_lMax;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseValue)
        definition.m_lValue = instance.m_lValue;
}

// For the shown parts two settings work together: m_bUseShowAvg set with m_bShowAvg FALSE turns
// the average off, while a clear flag leaves the definition's choice. The description text is
// replaced whether or not it is shown.
void ApplyInstance(CRSThermGroup &definition, const CDSThermGroup &instance)
{
    if (instance.m_bUseAvgDesc)
        definition.m_strAvgDesc = instance.m_strAvgDesc;
    if (instance.m_bUseHorizontal)
        definition.m_bHorizontal = instance.m_bHorizontal;
    if (instance.m_bUseShowAvg)
        definition.m_bShowAvg = instance.m_bShowAvg;
    if (instance.m_bUseShowDesc)
        definition.m_bShowDesc = instance.m_bShowDesc;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseTitleDesc)
        definition.m_strTitleDesc = instance.m_strTitleDesc;
    if (instance.m_bUseValueDesc)
        definition.m_strValueDesc = instance.m_strValueDesc;
}

// A set m_bUseValue with m_bValue FALSE turns a yes in the definition into a no; with the flag
// clear the yes remains.
void ApplyInstance(CRSYN &definition, const CDSYN &instance)
{
    if (instance.m_bUseColor)
        definition.m_byColor = instance.m_byColor;
    if (instance.m_bUseTitle)
        definition.m_strTitle = instance.m_strTitle;
    if (instance.m_bUseValue)
        definition.m_bValue = instance.m_bValue;
}
