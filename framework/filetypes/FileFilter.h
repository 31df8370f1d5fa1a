#pragma once

#include "framework/filetypes/FormatDescriptor.h"
#include "framework/filetypes/ResourceIterator.h"
#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/os/FileView.h"

class CDataContainer;
class CDocumentOptionMap;
class CIOStream;
class CProgressManager;
class CTessaryFile;

// Base of the recognisers, readers and writers of one file type, such as executables and icon files. Its
// owner deletes it: the last Release does not.
class CFileFilter : public CRefCountedObject
{
    DECLARE_DYNCREATE(CFileFilter)

public:
    virtual const FormatDescriptor* GetDescriptor() const { return nullptr; }
    // The header holds the stream's bytes from the position on.
    virtual bool Recognize(CIOStream*, FileSize /*position*/, std::span<const BYTE> /*header*/)
    {
        return false;
    }
    virtual LineVerdict RecognizeLine(CIOStream*, FileSize /*lineStart*/, const CString& /*line*/,
                                      std::unique_ptr<CLineScanState>&)
    {
        return LineVerdict::No;
    }

    // False when the file is of another type. A filter that accepts is given the view to keep.
    virtual bool Open(const CString& /*name*/, std::span<const BYTE> /*contents*/) { return false; }
    virtual void SetView(const os::CFileView& view) { m_view = view; }

    virtual std::unique_ptr<CResourceIterator> CreateResourceIterator(ResourceId /*type*/) { return nullptr; }
    // The filter owns the icon.
    virtual HICON LoadIcon(ResourceId) { return nullptr; }

    // The container is not owned.
    CDataContainer* GetContainer() const { return m_container; }
    void SetContainer(CDataContainer* container) { m_container = container; }

    virtual void ReadInto(CDataContainer*, CIOStream*) {}
    virtual void WriteFrom(CDataContainer*, CIOStream*) {}
    virtual void FinishOpen(CTessaryFile*) {}
    virtual void FinishSave(CTessaryFile*, bool /*success*/, CDocumentOptionMap&, CProgressManager*) {}

protected:
    std::span<const BYTE> GetView() const { return m_view.GetBytes(); }
    void OnFinalRelease() override {}

private:
    os::CFileView m_view;
    CDataContainer* m_container = nullptr;
};
