#pragma once

#include <QObject>
#include <QString>

#include <memory>

class CDaoDatabase;
class CRCtrlReport;
class QWidget;

// The one report the designer shows and edits. It is never marked modified: nothing asks to
// save it.
class CJOVPrintPreviewDoc : public QObject
{
    Q_OBJECT

public:
    explicit CJOVPrintPreviewDoc(QObject *parent = nullptr);
    ~CJOVPrintPreviewDoc() override;

    bool OnNewDocument();
    // Replaces the report by a new empty one.
    void NewReport();
    // An empty instance loads the definitions only. A failure is reported and the report shows
    // with what it loaded.
    long LoadReport(CDaoDatabase *pDatabase, const QString &reportID, const QString &instanceID);
    long SaveReport(CDaoDatabase *pDatabase);

    void UpdateAllViews() { emit updated(); }

    CRCtrlReport *Report() const { return m_pReport.get(); }

    // Owner of the messages the document shows.
    QWidget *m_pMessageOwner = nullptr;

signals:
    void updated();

private:
    std::unique_ptr<CRCtrlReport> m_pReport;
};
