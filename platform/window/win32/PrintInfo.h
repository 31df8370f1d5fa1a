#pragma once

#include "platform/os/win32/Win32.h"

class CPrintDialog;

// What a print job knows while it runs: the pages asked for, the page being printed and where on it to draw.
class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page);
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range the user chose, or every page.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;
    // Print on the default printer without asking.
    bool m_bDirect = false;
    bool m_bPreview = false;
    // A view that does not know its page count in advance clears this after its last page.
    bool m_bContinuePrinting = true;
    UINT m_nCurPage = 1;
    RECT m_rectDraw{};
    void* m_lpUserData = nullptr;
    // The pages a preview shows at once as the view asks (0: as the application remembers).
    UINT m_nNumPreviewPages = 0;
};
