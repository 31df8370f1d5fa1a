#pragma once

#include "platform/Object.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to make its view for a document.
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
