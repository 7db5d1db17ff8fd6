#include "app/document/ui/JOVGoalView.h"

#include <QLabel>
#include <QVBoxLayout>

CJOVGoalView::CJOVGoalView(CJOVDoc *pDocument, QWidget *parent) : CDocView(pDocument, parent)
{
    setObjectName(QStringLiteral("CJOVGoalView"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Goals"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}
