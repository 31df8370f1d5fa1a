/*
 * Turns exceptions into text for the user and throws the two that carry no data, out of memory and
 * cancel. ShowError goes through Describe to the virtual GetMessageText, so a derived class
 * changes its message by overriding that one method. Framework exceptions are thrown as pointers,
 * which is why TakeCurrentExceptionText catches a pointer first and the standard library's
 * exceptions by reference.
 */
#include "framework/errors/TessaryException.h"

#include "platform/Messages.h"

#include <new>
#include <stdexcept>

IMPLEMENT_DYNAMIC(CTessaryException, CException)
IMPLEMENT_DYNAMIC(CMessageException, CTessaryException)
IMPLEMENT_DYNAMIC(CTessaryMemoryException, CTessaryException)
IMPLEMENT_DYNAMIC(CCancelException, CTessaryException)

bool CTessaryException::GetMessageText(CString&) const
{
    return false;
}

CString CTessaryException::Describe(UINT fallbackId) const
{
    CString text;
    return GetMessageText(text) ? text : LoadResourceString(fallbackId);
}

void CTessaryException::ShowError(UINT fallbackId) const
{
    if (!IsCancel())
        AfxMessageBox(Describe(fallbackId), kMessageIconExclamation);
}

bool CMessageException::GetMessageText(CString& text) const
{
    text = FormatResourceString(m_messageId, m_argument);
    return true;
}

bool CTessaryMemoryException::GetMessageText(CString& text) const
{
    // If the string cannot be loaded the result is false, and Describe falls back.
    return text.LoadString(IDS_OUT_OF_MEMORY);
}

void ThrowMemoryException()
{
    // It cannot come from the heap, which may have no room left at all.
    static class : public CTessaryMemoryException
    {
        // The object is static, so a handler that deletes what it caught must not free it.
        void Delete() override {}
    } exception;
    throw static_cast<CTessaryMemoryException*>(&exception);
}

void ThrowCancelException()
{
    throw new CCancelException;
}

void InstallMemoryHandler()
{
    // A failing new calls this handler, whose exception then leaves new in place of
    // std::bad_alloc.
    std::set_new_handler(ThrowMemoryException);
}

CString TakeCurrentExceptionText()
{
    try
    {
        // Rethrows what the calling handler is holding, to sort it by type here. With no exception
        // being handled, this would end the program.
        throw;
    }
    catch (CException* exception)
    {
        const CExceptionPtr owner(exception);
        // A CException of another class has no Describe; it drops out of the try block to the
        // internal failure text.
        if (const auto* ours = dynamic_cast<CTessaryException*>(exception))
            return ours->Describe();
    }
    // Sizes that are refused before any memory is asked for.
    catch (const std::bad_alloc&)
    {
        return LoadResourceString(IDS_OUT_OF_MEMORY);
    }
    catch (const std::length_error&)
    {
        return LoadResourceString(IDS_OUT_OF_MEMORY);
    }
    catch (...)
    {
    }
    return LoadResourceString(IDS_INTERNAL_FAILURE);
}
