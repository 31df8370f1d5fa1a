/*
 * Keeps a job's page limits in the fields of the print dialog it owns, so the limits set here are
 * those the dialog offers, and a range picked there is read back from the same place.
 */
#include "platform/window/win32/PrintInfo.h"

#include "platform/window/win32/PrintDialog.h"

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(false))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT page)
{
    m_pPD->m_pd.nMinPage = static_cast<WORD>(page);
}

void CPrintInfo::SetMaxPage(UINT page)
{
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(page);
}

UINT CPrintInfo::GetMinPage() const
{
    // The fields are WORDs, so values come back as 0 to 65535.
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const
{
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const
{
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}
