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

    // The print job whose values the report shows; empty for the report's own definitions.
    const QString &InstanceID() const { return m_strInstanceID; }
    // Loads the shown report again without its job's values, so that what is changed and saved
    // is the report itself and no student's values go into it. Nothing when it shows none.
    void LeaveInstance(CDaoDatabase *pDatabase);

    void UpdateAllViews() { emit updated(); }

    CRCtrlReport *Report() const { return m_pReport.get(); }

    // Owner of the messages the document shows.
    QWidget *m_pMessageOwner = nullptr;

signals:
    void updated();

private:
    std::unique_ptr<CRCtrlReport> m_pReport;
    QString m_strInstanceID;
};
