#pragma once

#include "platform/String.h"

// Walks the pieces of a document type's extension list, such as ".gz;.tgz".
class CDocTypeIterator
{
public:
    explicit CDocTypeIterator(const CString& extensions) : m_extensions(extensions) {}

    // False at the end. A piece runs up to the next ';', which is consumed; a piece that begins with ';' is
    // that ';' alone.
    bool Next();
    const CString& GetExtension() const { return m_current; }

private:
    CString m_extensions;
    CString m_current;
    int m_position = 0;
};
