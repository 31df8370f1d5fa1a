#pragma once

#include "dialogs/preferences/NewDocumentSample.h"
#include "dialogs/preferences/PreferencesDocTemplateView.h"
#include "dialogs/preferences/PreferencesPage.h"
#include "platform/window/win32/GdiObject.h"
#include "ui/controls/FontBox.h"
#include "ui/controls/MyCheckListBox.h"
#include "ui/controls/ScrollerView.h"

#include <memory>

// The columns of the sample, one check each: checked is shown.
class CPreferencesNewDocumentColumnsListBox : public CMyCheckListBox
{
};

// "New": how new archive windows look (list or details, window state, sort order, columns, font) and whether a
// new archive starts with the Add dialog. Beside the settings stands a live sample, a real empty archive window,
// to which every change goes at once.
class CPreferencesNewDocumentPage : public CPreferencesPage
{
public:
    // The sizes the size list offers, in points; the stored value is the size.
    static constexpr int kFontSizes[] = {8, 9, 10, 12, 14, 18, 24};
    static constexpr int kColumnCount = 9;
    // The sample's frame is at least this large.
    static constexpr SIZE kMinimumFrame{1000, 800};

    CPreferencesNewDocumentPage();

    // The host's sample unless set.
    void SetSample(std::unique_ptr<CNewDocumentSample> sample) { m_sample = std::move(sample); }
    CNewDocumentSample* GetSample() const { return m_sample.get(); }
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CPreferencesDocTemplateView& GetSampleFrame() { return m_sampleFrame; }
    CScrollerView& GetScroller() { return m_scroller; }
    int GetFontSize() const { return m_fontSize; }
    const CString& GetFontFace() const { return m_fontFace; }

    // The size of the sample's frame for a stored window extent: the minimum, or the stored extent with room for
    // the frame's edges when that is larger. A window size never stored gives the minimum.
    static int FrameExtent(int stored, int minimum);
    // The item of the size list for a size in points; -1 for a size the list does not offer.
    static int SizeItem(int points);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void CreateSample();
    void FillFonts();
    void FillColumns();
    void OnDetailChange();
    void OnSortChange();
    void OnFaceChange();
    void OnSizeChange();
    void OnColumnsChange();
    void ApplyFont();
    void SendToSample(UINT command);

    // The list's pane of the sample; null when there is none.
    CWnd* GetListPane() const { return m_sample ? m_sample->GetListPane() : nullptr; }

    // Declared before its frame, which knows it until the frame's object ends.
    std::unique_ptr<CNewDocumentSample> m_sample;
    CPreferencesDocTemplateView m_sampleFrame;
    CScrollerView m_scroller;
    CString m_fontFace;
    int m_fontSize = 8;
    CComboBox m_sizes;
    CFontBox m_faces;
    // The font the sample shows; its header draws with the handle, so it lives as long as the page.
    CFont m_sampleFont;
    int m_addOnNew = TRUE;
    int m_newConfiguration = 0;
    int m_newDetail = 0;
    int m_newViewOptions = 0;
    CPreferencesNewDocumentColumnsListBox m_columns;
};
