#include "app/document/ui/JOVView.h"

#include <QLabel>
#include <QVBoxLayout>

CJOVView::CJOVView(CJOVDoc *pDocument, QWidget *parent) : CDocView(pDocument, parent)
{
    setObjectName(QStringLiteral("CJOVView"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Student records"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}
