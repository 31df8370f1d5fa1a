#pragma once

#include "dialogs/wizard/WizardHost.h"
#include "framework/files/TessaryFile.h"
#include "platform/String.h"

#include <memory>

class CProgressManager;

// The one archive the extract wizard holds open: its document, which the host makes, the readme found at its top
// level, and whether it carries a setup program.
class CWizardArchive
{
public:
    explicit CWizardArchive(CWizardHost& host) : m_host(host) {}
    ~CWizardArchive();
    CWizardArchive(const CWizardArchive&) = delete;
    CWizardArchive& operator=(const CWizardArchive&) = delete;

    // Closes what was open first. False when the file is no archive that can be read.
    bool Open(const CString& path, CProgressManager* progress);
    void Close();
    bool IsOpen() const { return m_document != nullptr; }

    bool HasReadme() const { return m_readme != nullptr; }
    CTessaryFile* GetReadme() const { return m_readme.Get(); }
    bool HasSetup() const { return m_setup; }
    const CString& GetPath() const { return m_path; }

    // Makes every missing folder of the destination, then extracts the whole archive into it. False when
    // nothing is open or the folder cannot be made; the archive's own errors are thrown.
    bool Extract(const CString& destination, CProgressManager* progress);

private:
    void FindReadmeAndSetup(CProgressManager* progress);

    CWizardHost& m_host;
    std::unique_ptr<CWizardDocument> m_document;
    CRefPtr<CTessaryFile> m_readme;
    bool m_setup = false;
    CString m_path;
};
