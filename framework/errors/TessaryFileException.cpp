/*
 * Translates error numbers of the operating system into a small set of classes, and a class into a
 * message that names the file. The throw functions store the raw number and the name; the class is
 * worked out by MapOsError when it is asked for, not when the exception is thrown.
 */
#include "framework/errors/TessaryFileException.h"

#include "framework/files/TessaryFile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTessaryFileException, CTessaryException)

CTessaryFileException::CTessaryFileException(os::Error osError, const CTessaryFile* file)
    : CTessaryFileException(osError, file ? file->GetPath('\\') : CString())
{
}

// Both constructors end here. A null file arrives as an empty name, so it too gets the text for an
// unknown file, and the message has something to put in its placeholder.
CTessaryFileException::CTessaryFileException(os::Error osError, const CString& name)
    : m_osError(osError), m_name(name.IsEmpty() ? LoadResourceString(IDS_UNKNOWN_FILE) : name)
{
}

FileErrorClass CTessaryFileException::MapOsError(os::Error osError)
{
    using enum FileErrorClass;
    // Built once, on the first call. Each number stands in one class, so the order of the rows
    // does not affect the result; keep it so when adding numbers, since the first match wins. For
    // example, 112 gives DiskFull.
    static const std::pair<FileErrorClass, std::vector<os::Error>> classes[] = {
        {None, {0}},
        {NotFound, {2, 6, 18, 107}},
        {BadPath, {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
        {TooManyOpenFiles, {4, 36, 68, 113}},
        {AccessDenied, {5, 12, 19, 29, 54, 58, 64, 65, 71, 82, 86, 170, 999}},
        {InvalidHandle, {11, 26, 60, 66, 114, 182, 191, 193}},
        {RemoveCurrentDirectory, {16, 145}},
        {DirectoryFull, {62}},
        {BadSeek, {24, 25, 27, 30, 131, 132}},
        {HardwareIO, {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
        {SharingViolation, {32}},
        {LockViolation, {33, 108, 167}},
        {DiskFull, {39, 112}},
        {EndOfFile, {38}},
        {AlreadyExists, {80, 183}},
    };
    for (const auto& [errorClass, numbers] : classes)
    {
        if (std::find(numbers.begin(), numbers.end(), osError) != numbers.end())
            return errorClass;
    }
    // Numbers that no row lists end here, so every error has a class and thus a message.
    return Generic;
}

bool CTessaryFileException::GetMessageText(CString& text) const
{
    // Its class says only that the path is invalid, which leaves the user guessing what to change.
    if (m_osError == os::kErrorNameTooLong)
    {
        text = FormatResourceString(IDS_FILE_ERR_NAME_TOO_LONG, m_name);
        return true;
    }
    // The class is used as a distance from the first string, so the string ids must be consecutive
    // and in the order of the enum: NotFound, the third name, takes IDS_FILE_ERR_NONE + 2.
    text = FormatResourceString(IDS_FILE_ERR_NONE + static_cast<UINT>(GetErrorClass()), m_name);
    return true;
}

void ThrowFileException(os::Error osError, const CTessaryFile* file)
{
    throw new CTessaryFileException(osError, file);
}

void ThrowFileExceptionForName(os::Error osError, const CString& name)
{
    throw new CTessaryFileException(osError, name);
}

void ThrowOnFileError(os::Error result, const CString& name)
{
    if (result != os::kSuccess)
        ThrowFileExceptionForName(result, name);
}
