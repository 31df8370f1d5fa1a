// Saves a self-extractor with the main program's engine and stubs, for test_assembled_extractors.py:
//   MakeExtractor SOURCE FOLDER [OPTION=VALUE...]
// The source is a folder or a ZIP archive; the result is FOLDER\SFX.EXE. Besides the archive's SE... options
// there are Password and PartSize; SEMainIcon takes a colour.
#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/files/CompressData.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/progress/ProgressManager.h"
#include "framework/temp/TempFileSystem.h"
#include "platform/os/Icon.h"

#include <map>
#include <string>

namespace
{

using Options = std::map<std::string, std::string>;

// Builds a new ZIP archive in memory from the folder's children, so the folder itself doesn't
// become an entry.
CRefPtr<CArchiver> PackFolder(CTessaryFile* folder, const std::string& password, CProgressManager* progress)
{
    const CRefPtr<CArchiver> archive = MakeRef<CZipArchiver>();
    // An empty password leaves the entries unencrypted. The settings get a pointer into password,
    // which outlives them here.
    const CCompressData packing(
        {.targetMethod = archive->FindCompressMethodByCode(kZipMethodDeflate),
         .encryptionMethod = password.empty() ? nullptr : CZipArchiver::GetTraditionalEncryption(),
         .password = password.c_str()});
    for (CTessaryFile* child : folder->GetChildren())
        child->CopyTo(archive, {}, &packing, progress);
    return archive;
}

HICON MakeSquareIcon(std::uint32_t color)
{
    constexpr int kSize = 32;
    // Gives up ownership of the icon, so the handle passes to the caller.
    return os::MakeIcon({kSize, kSize, std::vector(kSize * kSize, os::IconPixel{color})}).release();
}

// The type of an option follows from its text: "True" sets a flag, "12" a number, and "1.5" or an
// empty value a string. The icon has to be tested first, because its colour is written as a number
// too.
void SetOption(CArchiver& archive, const char* name, const std::string& value)
{
    if (name == std::string("SEMainIcon"))
        archive.SetIconOption(name, MakeSquareIcon(std::stoul(value)));
    else if (value == "True" || value == "False")
        archive.SetBoolOption(name, value == "True");
    else if (!value.empty() && value.find_first_not_of("-0123456789") == value.npos)
        archive.SetIntOption(name, std::stoi(value));
    else
        archive.SetStringOption(name, value.c_str());
}

// Takes the options by value because looking up a missing Password adds an empty entry. A password
// has an effect only for a folder; an archive is opened as it is.
void MakeExtractor(const char* sourcePath, const char* folderPath, Options options)
{
    CProgressManager silent;
    const CRefPtr<CTessaryFile> source = g_dosFileSystem.FindByPath(sourcePath);
    const CRefPtr<CArchiver> archive = source->IsDirectory()
                                           ? PackFolder(source, options["Password"], &silent)
                                           : OpenRecognizedArchive(source, &silent);
    for (const auto& [name, value] : options)
    {
        // Password and PartSize are handled apart and must not reach the archive as options.
        if (name.starts_with("SE"))
            SetOption(*archive, name.c_str(), value);
    }

    CDocumentOptionMap saving;
    saving.SetBool("MakeExtractor", true);
    // Without PartSize no split is asked for.
    if (options.contains("PartSize"))
    {
        saving.SetInt("FormatOperation", static_cast<int>(SplitMode::MaximumSize));
        saving.SetInt("MaximumSize", std::stoi(options["PartSize"]));
    }
    archive->SaveArchive(g_dosFileSystem.FindByPath(folderPath), "SFX.EXE", &silent, false, saving);
}

} // namespace

// Both paths are required, since the options are taken from the fourth argument onwards.
int main(int argc, char** argv)
{
    Options options;
    for (const std::string& argument : std::vector<std::string>(argv + 3, argv + argc))
    {
        // Only the first '=' separates, so "Password=a=b" gives the value "a=b". A repeated name
        // keeps its last value.
        const std::size_t equals = argument.find('=');
        options[argument.substr(0, equals)] = argument.substr(equals + 1);
    }

    // The temporary file system surrounds all the archive work. MakeExtractor's references to
    // files and archives end with its return, before the classes are unregistered and that file
    // system goes.
    CreateTempFileSystem({});
    RegisterArchiveFormats();
    MakeExtractor(argv[1], argv[2], options);
    UnregisterArchiverClasses();
    DestroyTempFileSystem();
}
