#include "app/templates/SampleTemplate.h"

#include "app/QuorlenApplication.h"
#include "app/documents/ArchiverDocument.h"
#include "app/frames/SampleFrame.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/DirectoryView.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "resources/strings/newpage.h"

namespace
{

// Outside the numbering of the File New commands.
constexpr int kSampleCommandIndex = 301;

} // namespace

CArcDocTemplate* CreateSampleTemplate()
{
    auto* docTemplate = new CArcDocTemplate(IDR_SAMPLE_TYPE, RUNTIME_CLASS(CArchiverDocument),
                                            RUNTIME_CLASS(CSampleFrame), RUNTIME_CLASS(CDirectoryView),
                                            RUNTIME_CLASS(CZipArchiver), kSampleCommandIndex);
    docTemplate->SetCanIdentify(false);
    docTemplate->SetShowInOpenFilter(false);
    docTemplate->SetCanCreateNew(false);
    return docTemplate;
}

CArcDocTemplate* CQuorlenApplication::GetSampleTemplate()
{
    if (!m_sampleTemplate)
        m_sampleTemplate.reset(CreateSampleTemplate());
    return m_sampleTemplate.get();
}
