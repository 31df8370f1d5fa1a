#pragma once

#include "dialogs/properties/ArchiveFilePages.h"
#include "ui/sheets/NPropertySheet.h"

#include <memory>

class CArchiveAccumulator;

// The properties of the selected entries: one main page by the kind of selection, and a comment page where
// the format keeps comments. OK writes back the attributes and the comment.
class CArchiveFilePropertySheet : public CNPropertySheet
{
public:
    CArchiveFilePropertySheet();
    ~CArchiveFilePropertySheet() override;

    // Once, before DoModal. The accumulator must outlive the sheet.
    void AddSelectionPages(CArchiveAccumulator* accumulator);

    CArchiveFileArchivePage* GetMainPage() const { return m_mainPage.get(); }
    CArchiveFileCommentPage* GetCommentPage() const { return m_commentPage.get(); }

private:
    void FillSizes(CArchiveFileArchivePage& page) const;

    CArchiveAccumulator* m_accumulator = nullptr;
    std::unique_ptr<CArchiveFileArchivePage> m_mainPage;
    std::unique_ptr<CArchiveFileCommentPage> m_commentPage;
    CString m_title;
};
