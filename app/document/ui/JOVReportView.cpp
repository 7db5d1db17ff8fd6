/*
 * Shows a "Reports" label, centred in its area, as the view's only content; the document just goes
 * to the base class.
 */
#include "app/document/ui/JOVReportView.h"

#include <QLabel>
#include <QVBoxLayout>

CJOVReportView::CJOVReportView(CJOVDoc *pDocument, QWidget *parent) : CDocView(pDocument, parent)
{
    setObjectName(QStringLiteral("CJOVReportView"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Reports"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}
