/*
 * Opens archives for the wizard by building a CArchiverDocument directly, without a document
 * template. OpenDocument wraps the document in a CWizardArchiverDocument, connects it with an
 * archiver of the requested format and then reads the archive. The caller receives the wrapper,
 * and with it the document's lifetime.
 */
#include "app/documents/WizardDocuments.h"

#include "app/documents/ArchiverDocument.h"
#include "app/progress/GUIProgressManager.h"

namespace
{

// An archive document of its own, which no template or view knows.
class CWizardArchiverDocument : public CWizardDocument
{
public:
    explicit CWizardArchiverDocument(CArchiverDocument* document) : m_document(document) {}
    // The wrapper is the document's one owner, hence the deleted copy operations: a copy would
    // delete the same document twice.
    ~CWizardArchiverDocument() override { delete m_document; }
    CWizardArchiverDocument(const CWizardArchiverDocument&) = delete;
    CWizardArchiverDocument& operator=(const CWizardArchiverDocument&) = delete;

    CArchiverFile* GetRootFolder() const override { return m_document->GetRootFolder(); }
    void ExtractAllTo(CTessaryFile* destination, CProgressManager* progress) override
    {
        m_document->ExtractAllTo(m_document->GetRootFolder(), destination, progress);
    }

private:
    CArchiverDocument* m_document;
};

} // namespace

std::unique_ptr<CWizardDocument> CWizardDocuments::OpenDocument(const CString& path, const CRuntimeClass* format,
                                                                FileSize offset, CProgressManager* progress)
{
    auto* document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    // Keeps the framework from deleting the document by itself, since the wrapper does that.
    document->m_bAutoDelete = false;
    // Wrapped before anything else can fail, so that an early return or an exception in the steps
    // below frees the document.
    auto held = std::make_unique<CWizardArchiverDocument>(document);
    const CRefPtr<CArchiver> archiver = CreateObjectAs<CArchiver>(format);
    // Document and archiver must know each other before OpenArchive runs.
    document->SetArchiver(archiver);
    archiver->SetDocument(document);
    // On failure the wrapper goes out of scope and takes the document with it; the caller gets
    // null.
    if (!document->OpenArchive(path, offset, progress))
        return nullptr;
    return held;
}

std::unique_ptr<CProgressManager> CWizardDocuments::CreateQuietProgress(CWnd* owner)
{
    return std::make_unique<CGUIProgressManager>(false, owner);
}
