#pragma once

#include "dialogs/icons/IconEditorTool.h"
#include "dialogs/icons/IconEditorViews.h"
#include "platform/RefPtr.h"
#include "platform/window/win32/Dialog.h"
#include "platform/window/win32/GdiObject.h"

#include <memory>

class CIcon;
class CTessaryIcon;

// A pixel editor for icons of up to 32 x 32 pixels. It edits a copy of the icon one size at a time in a
// colour image and a mask (1 transparent, the colour black beneath) and stores each size back into the copy
// when another is chosen and on OK.
class CIconEditorDialog : public CDialog
{
public:
    static constexpr int kMaxSize = 32;

    CIconEditorDialog(CIcon* icon, CWnd* parent = nullptr);
    ~CIconEditorDialog() override;

    // Set, OK leaves the icon given as it was and the caller takes the result from GetEditedIcon.
    void SetKeepOriginal(bool keep) { m_keepOriginal = keep; }
    CRefPtr<CIcon> GetEditedIcon() const;
    void SetPreviewBackground(COLORREF color) { m_preview.SetBackground(color); }

    void RedrawAll();
    void RedrawPixel(int x, int y);
    void SetToolColor(COLORREF color, bool transparent);

    // For those who play the user.
    CIconEditFatBits& GetFatBits() { return m_fatBits; }
    CIconEditorSmallBits& GetPreview() { return m_preview; }
    CIconEditColorPalette& GetPalette() { return m_palette; }
    SIZE GetCurrentSize() const { return {m_width, m_height}; }
    HDC GetColorDC() const { return m_colorDC; }
    HDC GetMaskDC() const { return m_maskDC; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTool(std::unique_ptr<CIconEditorTool> tool);
    void StoreCurrentImage();
    void LoadImageSize(int width, int height, bool storeFirst);
    void UpdateMoveButtons();
    void FillSizes();
    void Move(int dx, int dy);
    void OnMoveUp() { Move(0, -1); }
    void OnMoveDown() { Move(0, 1); }
    void OnMoveLeft() { Move(-1, 0); }
    void OnMoveRight() { Move(1, 0); }
    void OnClear();
    void OnPencil();
    void OnPaintBucket();
    void OnSizeChange();
    template <class Tool>
    std::unique_ptr<CIconEditorTool> MakeTool();

    CRefPtr<CIcon> m_source;
    CRefPtr<CTessaryIcon> m_edited;
    CBitmap m_color;
    CBitmap m_mask;
    HDC m_colorDC = nullptr;
    HDC m_maskDC = nullptr;
    HGDIOBJ m_oldColor = nullptr;
    HGDIOBJ m_oldMask = nullptr;
    int m_bitmapSize = kMaxSize;
    // The size of the entry edited, of which the top-left m_width x m_height pixels are the picture.
    SIZE m_entrySize = {16, 16};
    int m_width = 16;
    int m_height = 16;
    std::unique_ptr<CIconEditorTool> m_tool;
    bool m_keepOriginal = false;
    CIconEditColorPalette m_palette;
    CIconEditFatBits m_fatBits;
    CIconEditorSmallBits m_preview;

    DECLARE_MESSAGE_MAP()
};
