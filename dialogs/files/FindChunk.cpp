/*
 * Sets up an open dialog with its own template and buffer, and puts the part number into the
 * message once the controls exist. The system dialog writes the chosen path into m_fileBuffer,
 * which GetChosenPath reads afterwards.
 */
#include "dialogs/files/FindChunk.h"

#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CFindChunk, CFileDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CFindChunk::CFindChunk(const char* proposedName, int part, CWnd* parent)
    : CFileDialog(true, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, parent), m_fileBuffer(kFileBufferSize), m_part(part)
{
    m_filter = LoadResourceString(IDS_ADD_ALL_FILES) + "|*.*||";
    // The system wants pairs of zero-terminated strings; the closing "||" becomes the double zero
    // that ends the list.
    m_filter.Replace('|', '\0');
    m_title = LoadResourceString(IDS_FIND_PART_TITLE);
    // The vector starts zeroed and its last byte is never copied to, so a name that is too long is
    // cut but stays terminated.
    if (proposedName)
        std::strncpy(m_fileBuffer.data(), proposedName, m_fileBuffer.size() - 1);
    m_ofn.lpstrFilter = m_filter.GetString();
    m_ofn.lpstrTitle = m_title.GetString();
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = kFileBufferSize;
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_FIND_PART);
}

void CFindChunk::OnInitDone()
{
    SetDlgItemTextA(m_hWnd, IDC_FIND_PART_MESSAGE,
                    FormatResourceString(IDS_FIND_PART_MESSAGE, FormatText("%i", m_part)));
}

void CFindChunk::OnPaint()
{
    m_firstPaint = false;
    Default();
}
