#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <memory>

// Exceptions are made with new and thrown as pointers. Whoever catches one and does not throw it on calls
// Delete, best through a CExceptionPtr.
class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    virtual void Delete() { delete this; }
};

struct CExceptionDeleter
{
    void operator()(CException* exception) const { exception->Delete(); }
};

using CExceptionPtr = std::unique_ptr<CException, CExceptionDeleter>;

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
};

// A window or other system object could not be made.
class CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
};

// A file error of the class library's own classes; the engine throws CTessaryFileException.
class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

public:
    CFileException(int cause, long osError, const CString& fileName);

    int m_cause;
    long m_lOsError;
    CString m_strFileName;
};

// For clean-up in destructors and after another failure, where a second error has nobody to go to.
template <class Action>
void IgnoreErrors(Action&& action)
{
    try
    {
        action();
    }
    catch (CException* exception)
    {
        exception->Delete();
    }
}
