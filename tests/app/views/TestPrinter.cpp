/*
 * Sets up the printer that the print tests use. InstallPostScriptPrinter takes a printer
 * description out of the spooler's own resources, writes it to the driver folders, removes a
 * printer left under the same name, then adds the driver and the printer. The order matters, as
 * the driver entry names the description file and the printer entry names the driver. A missing
 * description or a refused driver or printer prints a message and gives false.
 */
#include "tests/app/views/TestPrinter.h"

#include "platform/os/win32/Win32.h"

#include <winspool.h>

#include <cstdio>
#include <string_view>

namespace
{

// Looks at one resource and copies it into the string behind context if it starts like a printer
// description. FALSE ends the enumeration at the first match. The copy is needed because the bytes
// belong to the module, which is freed before the text is used.
BOOL CALLBACK TakeDescription(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR context)
{
    const HRSRC resource = FindResourceA(module, name, type);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    const DWORD size = resource ? SizeofResource(module, resource) : 0;
    // The size is tested first, so that the ten characters compared lie inside the resource.
    if (bytes && size > 10 && std::string_view(bytes, 10) == "*PPD-Adobe")
    {
        reinterpret_cast<std::string*>(context)->assign(bytes, size);
        return FALSE;
    }
    return TRUE;
}

// Runs TakeDescription over the resources of one type, and asks for the next type only while
// nothing has been found.
BOOL CALLBACK LookInType(HMODULE module, LPSTR type, LONG_PTR context)
{
    EnumResourceNamesA(module, type, TakeDescription, context);
    return reinterpret_cast<std::string*>(context)->empty();
}

// Wine keeps a generic printer description among the resources of its spooler.
std::string FindGenericPostScriptDescription()
{
    std::string found;
    // Loaded as data: the resources can be read without running the module's code.
    if (const HMODULE spooler = LoadLibraryExA("winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        EnumResourceTypesA(spooler, LookInType, reinterpret_cast<LONG_PTR>(&found));
        FreeLibrary(spooler);
    }
    return found;
}

} // namespace

bool InstallPostScriptPrinter(const std::string& port)
{
    char folder[MAX_PATH] = {};
    DWORD length = 0;
    GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &length);
    const std::string description = FindGenericPostScriptDescription();
    // Tested before the old printer is deleted, so this failure leaves that printer in place.
    if (description.empty())
    {
        std::printf("no printer description\n");
        return false;
    }
    // The driver reads it from the folder of driver version 3.
    const std::string versionFolder = std::string(folder) + "\\3";
    // CreateDirectory makes one level at a time, so the parent comes first. If a folder exists
    // already, the call fails and changes nothing.
    CreateDirectoryA(folder, nullptr);
    CreateDirectoryA(versionFolder.c_str(), nullptr);
    for (const std::string& place : {std::string(folder), versionFolder})
    {
        if (FILE* file = std::fopen((place + "\\generic.ppd").c_str(), "wb"))
        {
            std::fwrite(description.data(), 1, description.size(), file);
            std::fclose(file);
        }
    }
    HANDLE existing = nullptr;
    // Made again each time, so that it prints into the file of this run.
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterA(const_cast<char*>(kPrinter), &existing, &access))
    {
        // Deleting needs the full access asked for above, and the handle must still be closed
        // afterwards.
        DeletePrinter(existing);
        ClosePrinter(existing);
    }
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriver);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    // The driver outlives the printer that was deleted, so on a later run it may be there already,
    // which counts as success. The error code is read only when the call has failed.
    const bool driverAdded = AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) ||
                             GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
    if (!driverAdded)
    {
        std::printf("AddPrinterDriver: %lu\n", GetLastError());
        return false;
    }
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(kPrinter);
    printer.pPortName = const_cast<char*>(port.c_str());
    printer.pDriverName = const_cast<char*>(kDriver);
    printer.pPrintProcessor = const_cast<char*>("winprint");
    // RAW sends the job to the port as the driver wrote it, so the file holds the PostScript
    // itself.
    printer.pDatatype = const_cast<char*>("RAW");
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    const HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (!added)
    {
        std::printf("AddPrinter: %lu\n", GetLastError());
        return false;
    }
    // Closes only the handle; the printer stays installed under its name.
    ClosePrinter(added);
    return true;
}

