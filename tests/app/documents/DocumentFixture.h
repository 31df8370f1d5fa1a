#pragma once

#include "app/documents/ArchiverDocument.h"
#include "app/progress/GUIProgressManager.h"
#include "platform/Messages.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Records the message boxes instead of showing them, and gives them one answer.
class CMessageBoxRecorder
{
public:
    explicit CMessageBoxRecorder(int answer = IDOK);
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    std::vector<std::string> texts;

private:
    static int Record(const char* text, UINT type, UINT helpId);
    static CMessageBoxRecorder* s_current;
    int m_answer;
    CMessageBoxRecorder* m_outer;
    MessageBoxHandler m_previous;
};

struct DocumentDeleter
{
    void operator()(CArchiverDocument* document) const;
};
using DocumentPtr = std::unique_ptr<CArchiverDocument, DocumentDeleter>;

// A document without a window, as its template makes it.
DocumentPtr MakeDocument(const CRuntimeClass* archiverClass);
// Recognises the file of the scratch folder and opens it in a new document; null when that failed.
DocumentPtr OpenDocument(const CTestDirectory& directory, const std::string& relative, CProgressManager* progress);

// A progress window whose user presses Cancel at the given report of progress.
class CCancellingProgress : public CGUIProgressManager
{
public:
    explicit CCancellingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void SetPosition(FileSize units) override;
    void Advance(FileSize units) override;
    int GetReportCount() const { return m_reports; }

private:
    void Count();
    int m_cancelAt;
    int m_reports = 0;
};

void PressButton(CWnd* dialog, int id);

// Presses the button of the next modal dialog that opens on this thread, once it is shown, and keeps its picture.
void AnswerNextDialog(int buttonId, const std::string& screenshotName);
// False when no dialog came; the answer is then withdrawn.
bool WasDialogAnswered();
