#pragma once

#include "platform/window/win32/FileDialog.h"

#include <functional>

class CDocumentOptionMap;

// Save As for an archive: the system's save dialog with the choice of a self-extracting archive, of spanning
// over several disks and of the largest part.
class CSaveDialog : public CFileDialog
{
public:
    enum Spanning
    {
        kNoSpanning = 0,
        kMaximumSize = 1,
        kNoFormat = 2,
        kWipeDisk = 3
    };
    // What GetMaximumSize answers for "no limit".
    static constexpr int kNoLimit = 2147483647;

    CSaveDialog(const char* fileName, CDocumentOptionMap* options, CWnd* parent = nullptr);

    // Runs the self-extractor's setup for "Setup Extractor" (the parent, whether the archive is spanned) and
    // answers whether it ended with OK. Without one the button is disabled.
    void SetSetupExtractor(std::function<bool(CWnd*, bool)> setup) { m_setupExtractor = std::move(setup); }
    CDocumentOptionMap* GetSaveOptions() const { return m_options; }

    void EnableSelfExtracting(bool enable) { m_maySelfExtract = enable; }
    // Any true value allows spanning.
    void EnableSpanning(int enable) { m_maySpan = enable != 0; }

    bool GetSelfExtracting() const { return m_selfExtracting; }
    int GetSpanningMode() const { return m_spanning; }
    bool IsMaximumSizeSpanning() const { return m_spanning == kMaximumSize; }
    // The largest part in bytes; kNoLimit for 0 or a text that is no number.
    int GetMaximumSize() const;

protected:
    void OnInitDone() override;
    bool OnFileNameOK() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void ApplyMaximumSizeRule();
    void OnSetupExtractor();

    int m_selfExtracting = FALSE;
    bool m_maySelfExtract = false;
    bool m_maySpan = false;
    int m_spanning = kNoSpanning;
    CString m_maximumSize = "0";
    CDocumentOptionMap* m_options;
    std::function<bool(CWnd*, bool)> m_setupExtractor;

    DECLARE_MESSAGE_MAP()
};
