#pragma once

#include "rctrllib/RCtrlLayout.h"

// The root layout of a report's tree; it answers GetReport for the whole tree and writes the
// root's [Controls] row.
class JOVRCTRLLIB_EXPORT CRCtrlBaseLayout : public CRCtrlLayout
{
    JOV_DECLARE_DYNCREATE(CRCtrlBaseLayout)

public:
    explicit CRCtrlBaseLayout(CRCtrlReport *pReport);
    ~CRCtrlBaseLayout() override;

    CRCtrlReport *GetReport() const override { return m_pReport; }

    CRCtrlReport *m_pReport = nullptr;

protected:
    CRCtrlBaseLayout();

    long OnSave(CDaoDatabase *pDatabase) const override;
};
