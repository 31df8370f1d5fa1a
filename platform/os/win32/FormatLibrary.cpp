#include "platform/os/FormatLibrary.h"

#include "platform/os/win32/Win32.h"

#include <algorithm>

namespace os
{
namespace
{

using Callback = BOOLEAN WINAPI(int event, ULONG size, void* argument);
using FormatExFunction = void WINAPI(wchar_t* root, int mediaType, wchar_t* fileSystem, wchar_t* label,
                                     BOOL quick, ULONG clusterSize, Callback* callback);
using QueryMediaFunction = BOOLEAN WINAPI(wchar_t* root, int* types, ULONG capacity, ULONG* count);

// The callback has no argument for it.
thread_local const FormatListener* g_listener = nullptr;

BOOLEAN WINAPI FormatCallback(int number, ULONG, void* argument)
{
    const auto event = static_cast<FormatEvent>(number);
    int value = 0;
    if (event == FormatEvent::Progress && argument)
        value = *static_cast<const ULONG*>(argument);
    else if (event == FormatEvent::Finished)
        value = !argument || *static_cast<const BOOLEAN*>(argument);
    return (*g_listener)(event, value);
}

std::wstring ToWide(const CString& text)
{
    std::wstring wide(text.GetLength(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), wide.size()));
    return wide;
}

class CSystemFormatLibrary : public CFormatLibrary
{
public:
    explicit CSystemFormatLibrary(HMODULE module) : m_module(module) {}
    ~CSystemFormatLibrary() override { FreeLibrary(m_module); }

    bool IsComplete() const { return m_formatEx && m_queryMedia; }

    std::vector<int> QuerySupportedMedia(const CString& root) override
    {
        constexpr ULONG kCapacity = 11;
        std::vector<int> types(kCapacity);
        ULONG count = 0;
        const bool answered = m_queryMedia(ToWide(root).data(), types.data(), kCapacity, &count);
        types.resize(answered ? std::min(count, kCapacity) : 0);
        return types;
    }

    void FormatEx(const FormatRequest& request, const FormatListener& listener) override
    {
        g_listener = &listener;
        m_formatEx(ToWide(request.root).data(), request.mediaType, ToWide(request.fileSystem).data(),
                   ToWide(request.label).data(), request.quick, request.clusterSize, FormatCallback);
        g_listener = nullptr;
    }

private:
    template <class Function>
    Function* Find(const char* name) const
    {
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

    HMODULE m_module;
    FormatExFunction* m_formatEx = Find<FormatExFunction>("FormatEx");
    QueryMediaFunction* m_queryMedia = Find<QueryMediaFunction>("QuerySupportedMedia");
};

} // namespace

Error LoadFormatLibrary(std::unique_ptr<CFormatLibrary>& library)
{
    // By its full path: the search for a bare name includes the current folder, which may hold extracted
    // files.
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    const HMODULE module = LoadLibraryA(CString(folder) + "\\FMIFS.DLL");
    if (!module)
        return kErrorModuleNotFound;
    auto loaded = std::make_unique<CSystemFormatLibrary>(module);
    if (!loaded->IsComplete())
        return kErrorProcedureNotFound;
    library = std::move(loaded);
    return kSuccess;
}

} // namespace os
