#pragma once

#include "app/document/DocumentOperatorHost.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorHost.h"
#include "app/reports/LongitudinalColumn.h"
#include "app/reports/ReportHeaderInfo.h"
#include "app/reports/ReportProgress.h"
#include "platform/base/OleDate.h"
#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CDC;
class CFont;
class CJOVDoc;
class COperator;
class QImage;

// Type codes of the report kinds.
enum ReportType : int {
    RT_NONE = -1, // the base, and the older crosstab CRealCrossTab
    RT_BARCHART = 0,
    RT_PERCENTILEBARCHART = 1,
    RT_FLOATINGBAR = 2,
    RT_SLICEBAR = 3,
    RT_HISTOGRAM = 4,
    RT_LINEGRAPH = 5,
    RT_SCATTERPLOT = 6,
    RT_PIE = 7,
    RT_GAUGE = 8,
    RT_SURREALCROSSTAB = 9,
    RT_TABLE = 10,
    RT_CROSSTAB = 11,
    RT_QUESTIONSTABLE = 12,
    RT_FREQUENCYTABLE = 13,
    RT_INDIVIDUALSTUDENT = 14,
    RT_SCHOOLPERFORMANCE = 15,
    RT_REALCROSSTAB = -1,
};

// The report-file marker: the collection sets it to -2 when it reads a ".rpt" archive, and
// the stored record reads its first reserved field only while it is negative. 0 at start.
int GetReportFileMarker();
void SetReportFileMarker(int marker);

// Base of every statistical report: name, caption and folder, the two group lists that
// select the students (the global set, whose current group limits the whole report, and the
// groups of interest, whose visible groups are compared), the year setting, dates, state
// flags, text version and narrative, the header record, the longitudinal columns and the
// document. Kinds derive from it, override the virtual operations, and store their own
// fields after the common record that Serialize writes.
//
// A computation runs between BeginCompute and EndCompute: the begin step narrows the
// document's cursor to the global group and the end step puts filter and position back. A
// kind whose Compute never reads the cursor says so (ReadsCursor) and the cursor is left alone.
class CReport : public CObject, public COperatorReport
{
    JOV_DECLARE_SERIAL(CReport)
public:
    static constexpr int kRecordVersion = 5;

    CReport();
    explicit CReport(CJOVDoc *pDoc);
    ~CReport() override;
    CReport(const CReport &) = delete;
    CReport &operator=(const CReport &) = delete;

    // ---- The virtual interface

    // The common record; kinds call it first and append their own fields.
    void Serialize(CArchive &ar) override;

    // School, created-on date and main group; kinds add variables, year and question.
    virtual void FillHeaderInfo();
    // Whether the report survives a change of that column's subtype.
    virtual BOOL CanChangeSubtype(int column, int subtype);
    virtual void BuildTextVersion();
    // A new report of the same kind set up like this one (CopyTo); null for the base.
    virtual std::unique_ptr<CReport> Duplicate();
    // Draws the report at the window's client size and puts the picture, with the text
    // version, on the clipboard.
    virtual void CopyToClipboard(QSize clientSize);
    virtual BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label);
    // Kinds also attach their operators and may refuse.
    virtual BOOL Attach(CJOVDoc *pDoc);
    // The kind's settings dialog: TRUE on OK.
    virtual BOOL Edit();
    // FALSE makes the report window close.
    virtual BOOL Draw(CDC *pDC, CRect rect);
    virtual BOOL Compute();
    virtual QString GetGroupsOfInterest();
    virtual BOOL UsesVariable(int column);
    virtual int GetClassDataVersion() const;
    virtual QString GetTypeName() const;
    virtual int GetTypeCode() const;
    // Callers pass the negation of the document's "all years" preference.
    virtual void SetSingleYear(BOOL singleYear);
    virtual QString GetYearText() const;
    virtual QString GetDateText() const;
    virtual int GetProgressStepCount() const;
    virtual BOOL DrawTitle(CRect rect, CDC *pDC, const QString &title);
    virtual BOOL DrawTitle(CRect rect, CDC *pDC);
    // The title font's width (0: the font's own) and height for a title of that many
    // characters in rect; an empty size for an empty title.
    static CSize GetTitleFontSize(const CRect &rect, int titleLength);
    // The smallest character height, in the context's logical units, that reads well on
    // that device (7 points); text that would shrink below it is wrapped or cut instead.
    static int GetLegibleFontHeight(CDC *pDC);
    // The title's lines in the context's current font: broken at blanks to the width and,
    // when there are more than maxLines, the last line holding the rest (to be cut with an
    // ellipsis when drawn).
    static QStringList BreakTitle(const QString &title, CDC *pDC, int width, int maxLines);
    // The text in the context's current font cut to width with "..." at its end; the whole
    // text when it fits, nothing when not even the dots do.
    static QString ElideText(CDC *pDC, const QString &text, int width);
    // The analysis columns of a longitudinal report.
    virtual int GetLongitudinalColumnCount() const;
    virtual int GetLongitudinalColumnKey(int column) const;
    virtual int GetLongitudinalColumnYear(int column) const;
    virtual QString GetLongitudinalColumnWhere(const QString &alias, int column) const;
    // The years a column's cohort must have a value in, when its condition is that and no
    // more (empty: the condition is asked as GetLongitudinalColumnWhere gives it).
    virtual std::vector<int> GetLongitudinalColumnYears(int column) const;

    // ---- Plain accessors

    QString GetTitle() const;
    QString GetName() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    QString GetCaption() const { return m_strCaption; }
    void SetCaption(const QString &caption) { m_strCaption = caption; }
    QString GetFolder() const { return m_strFolder; }
    void SetFolder(const QString &folder);
    int GetYear() const { return m_nYear; }
    void SetYear(int year) { m_nYear = year; }
    BOOL IsSingleYear() const { return m_bSingleYear; }
    BOOL IsComputed() const { return m_bComputed; }
    void SetComputed(BOOL computed) { m_bComputed = computed; }
    BOOL IsDataAvailable() const { return m_bDataAvailable; }
    void SetDataAvailable(BOOL available) { m_bDataAvailable = available; }
    BOOL IsComputing() const { return m_bComputing; }
    CJOVDoc *GetDocument() const { return m_pDoc; }
    CFilterList &GetGlobalGroups() { return m_globalGroups; }
    CFilterList &GetGroupsOfInterestList() { return m_groupsOfInterest; }

    // What the operators and the computation borrow of the project: its dictionary, cursor
    // and preferences. Attach makes a host over the document unless one was lent here.
    void SetHost(COperatorHost *pHost) { m_pLentHost = pHost; }
    COperatorHost *GetHost() const;
    CJoinImage *GetJoinImage() const;
    CDatabaseDesc *GetDictionary() const;
    // "Record Cutoff" of the host; 10 without one.
    int GetMinimumSampleSize() const;

    // Creation date := now.
    void StampDate();
    // Before the report is shown from the report list: with "Recompute on Loading" it is
    // computed anew; otherwise results it still holds are shown as they stand.
    void PrepareToShow(BOOL recomputeOnLoading);
    // Copies the settings every kind shares into target (used by the kinds' Duplicate).
    void CopyTo(CReport *pTarget);
    // Names of the visible groups of the set, ordered by name and joined by "; ".
    QString GetGroupNames(CFilterList *pGroups);

    // A handle that empties when the report is destroyed, for those that refer to a report
    // without owning it.
    std::weak_ptr<CReport> GetWeakHandle() const { return m_pSelf; }

    // ---- Computation frame

    BOOL CheckDataAvailable();
    // Whether Compute reads the document's cursor (its rows or its narrowing); a kind that asks
    // the database itself answers false, and its computation leaves the cursor as it stands.
    virtual bool ReadsCursor() { return true; }
    BOOL BeginCompute();
    BOOL EndCompute();
    BOOL BuildLongitudinalCohort();
    QString BuildCohortQuery(const QString &where, const QString &alias) const;
    QString BuildExistsClause(int column, int year, const QString &outerAlias) const;
    // The students with a value of the column in every one of the years, as one GROUP BY:
    // the same students as one BuildExistsClause per year.
    QString BuildCohortClause(int column, std::vector<int> years, const QString &outerAlias) const;
    BOOL IsInLongitudinalCohort(int key, const QString &studentId) const override;
    BOOL IsLongitudinal() const override { return m_bLongitudinal; }
    QString GetGlobalWhereClause();
    static QString BuildYearClause(int year);
    QString BuildSliceClause(int column, int low, int high, const QString &label) const;
    // Whether each condition takes some row of [StudentJoinQuery], in one statement that
    // stops at each one's first row; empty when the statement failed (logged).
    std::vector<bool> FindRows(const QStringList &conditions) const;
    void ShowNoValidDataError();
    void ShowTooManyCategoriesError();
    void WarnMinimumSampleSize();
    // The minimum-sample rule for one cell: FALSE (and the warning, once per computation)
    // when count is below the minimum sample size.
    BOOL CheckSampleSize(int count);
    // The progress display of the running computation, or null.
    CReportProgress *GetProgress() const { return m_pProgress.get(); }
    const std::vector<std::unique_ptr<CLongitudinalColumn>> &GetLongitudinalColumns() const
    {
        return m_aLongitudinalColumns;
    }

    // ---- Drawing services

    // A single-precision value with a fixed number of decimals, by the one display rule
    // (CStatisticDisplay::FormatSingle): half away from zero.
    static QString FormatFloat(float value, int decimals);
    static int GetLongestTextLength(const QStringList &texts);
    static CSize GetMaxTextExtent(const QStringList &texts, CFont *pFont, CDC *pDC);
    // The report drawn into an image of that size (white background); null for an empty size.
    QImage RenderImage(QSize size);
    // Draws the report at that size and writes it as a Windows bitmap file; FALSE when the
    // size is empty, the bitmap cannot be made or the file cannot be written.
    BOOL SaveAsBitmap(QSize clientSize, const QString &path);

    // ---- Members, in the order of the stored report's owners

    BOOL m_bSampleWarningShown = FALSE;
    int m_nClassDataVersion = 1;
    BOOL m_bPrintDescriptions = FALSE;
    QString m_strReserved;
    QString m_strTextVersion;
    QString m_strNarrative;
    BOOL m_bComputeFailed = FALSE;
    int m_nOption = 0;
    BOOL m_bShown = FALSE;
    BOOL m_bComputeFinished = FALSE;
    BOOL m_bWindowOpen = FALSE;
    int m_nReserved = 0;
    ReportHeaderInfo m_headerInfo;
    QString m_strCaption;
    CFilterList m_globalGroups;
    CFilterList m_groupsOfInterest;
    std::vector<int> m_aGroupIndexes;
    std::unique_ptr<CReportProgress> m_pProgress;
    int m_nProgressSteps = 0;
    BOOL m_bComputing = FALSE;
    BOOL m_bLongitudinal = FALSE;
    BOOL m_bShowPercent = FALSE;
    int m_nStoredVersion = 0;
    QString m_strFolder;
    BOOL m_bDataAvailable = TRUE;
    BOOL m_bSingleYear = FALSE;
    int m_nYear = 0;
    COleDateTime m_dtLastComputed;
    COleDateTime m_dtCreated;
    BOOL m_bComputed = FALSE;
    CJOVDoc *m_pDoc = nullptr;
    std::vector<std::unique_ptr<CLongitudinalColumn>> m_aLongitudinalColumns;
    QString m_strName;
    int m_nSavedPosition = -1;
    QString m_strSavedFilter;
    QString m_strGlobalWhere;
    int64_t m_tCreated = 0;
    // 1 for a report that a school performance report made; stored from record version 5 on.
    int m_nChildReport = 0;

protected:
    // Rebuilds the group-index array from the visible groups of interest, ordered by name.
    void RebuildGroupIndexes();
    // A legend cell's font (width, height) kept legible: a height below the legible one
    // becomes it, as far as room allows (and never below what it was), at the font's
    // natural width (0).
    static void KeepLegendLegible(CDC *pDC, int room, int &width, int &height);
    // A report's operator follows its single-year flag: so it is stored and read, whatever an
    // older file held, and a report saved, read and saved again gives the same bytes.
    void KeepOperatorYear(COperator *pOperator) const;

private:
    void Init();
    void RestoreCursorPosition(CJoinImage *pCursor);
    // The begin step after the cursor: the cohort and the progress display.
    BOOL BeginComputeSteps();

    bool m_bNarrowed = false; // the begin step narrowed the cursor
    bool m_bCursorKept = false; // the begin step left the cursor alone (ReadsCursor false)
    COperatorHost *m_pLentHost = nullptr;
    std::unique_ptr<CDocumentOperatorHost> m_pOwnHost;
    // Owns nothing: its weak handles expire with the report.
    std::shared_ptr<CReport> m_pSelf{this, [](CReport *) {}};
};
