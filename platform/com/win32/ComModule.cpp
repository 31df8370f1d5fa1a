#include "platform/com/win32/ComModule.h"

#include "platform/com/win32/Registrar.h"
#include "platform/os/Process.h"
#include "platform/os/Resources.h"

#include <algorithm>
#include <objbase.h>

void CComModule::Init(std::span<const ComObjectEntry> objects, HINSTANCE instance)
{
    m_objects = objects;
    m_instance = instance;
    m_threadId = GetCurrentThreadId();
}

bool CComModule::UpdateRegistryFromResource(UINT scriptId, bool registering) const
{
    const std::span<const BYTE> bytes = os::LoadBinaryResource("REGISTRY", scriptId);
    if (bytes.empty())
        return false;
    const std::string script(bytes.begin(), std::ranges::find(bytes, 0));
    return ApplyRegistryScript(CString(script), os::GetExecutablePath(m_instance), registering);
}

bool CComModule::RegisterClassObjects()
{
    for (const ComObjectEntry& object : m_objects)
    {
        DWORD registration;
        if (FAILED(CoRegisterClassObject(object.classId, object.classObject, CLSCTX_LOCAL_SERVER,
                                         REGCLS_MULTIPLEUSE, &registration)))
        {
            RevokeClassObjects();
            return false;
        }
        m_registrations.push_back(registration);
    }
    return true;
}

void CComModule::RevokeClassObjects()
{
    for (const DWORD registration : m_registrations)
        CoRevokeClassObject(registration);
    m_registrations.clear();
}

void CComModule::Unlock()
{
    if (--m_lockCount == 0)
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
}
