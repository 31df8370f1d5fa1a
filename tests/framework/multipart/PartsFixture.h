/*
 * Gives multipart tests a temporary directory and a progress manager whose answers come from
 * callbacks set by the test. Read passes that manager to the stream it opens, so a question raised
 * through it is noted in m_asked first and then handed to the matching callback.
 */
#pragma once

#include "framework/disk/DosFileSystem.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestDirectory.h"

// Notes the questions for parts and disks, and leaves the answers to the test.
class CPartsUser : public CProgressManager
{
public:
    CRefPtr<CTessaryFile> AskForPart(int part) override
    {
        m_asked.push_back(part);
        return m_onPart(part);
    }

    void AskForDisk(int part) override
    {
        // Both kinds of question share this list, so it shows their order but not which kind each
        // one was.
        m_asked.push_back(part);
        m_onDisk(part);
    }

    std::vector<int> m_asked;
    std::function<CRefPtr<CTessaryFile>(int)> m_onPart = [](int) { return nullptr; };
    std::function<void(int)> m_onDisk = [](int) {};
};

class CPartsFixture : public testing::Test
{
protected:
    using Names = std::vector<std::string>;
    using Numbers = std::vector<int>;

    static CRefPtr<CTessaryFile> Find(const CTestDirectory& dir, const std::string& relative = "")
    {
        return g_dosFileSystem.FindByPath(dir.Path(relative));
    }

    std::string Read(CChunkyFile* file, std::size_t length, FileSize position = 0)
    {
        const CRefPtr<CIOStream> stream = file->OpenStream(kModeSharedRead, nullptr, &m_user);
        std::string bytes(length, '\0');
        stream->SeekTo(position);
        // Cutting to the count that ReadFully returns makes a read past the end give a shorter
        // string, not one padded with zero bytes.
        bytes.resize(stream->ReadFully(bytes.data(), static_cast<int>(length)));
        stream->CloseAndFinish();
        return bytes;
    }

    CTestDirectory m_dir;
    CPartsUser m_user;
    // For the files that the tests make.
    bool m_guessPartNames = true;
};
