/*
 * Provides the fixture for self-extractor tests. Its member initializers install a stub source and
 * a message box handler and keep the previous ones, which the destructor puts back. Both handlers
 * capture nothing and talk to the tests through static members, so a test sets s_stubSize or
 * s_answer before a save and reads s_messages after it.
 */
#pragma once

#include "archive/formats/zip/sfx/ExtractorStubs.h"
#include "framework/multipart/ChunkyFile.h"
#include "platform/Messages.h"
#include "tests/archive/formats/zip/ZipTest.h"

// Saves self-extractors behind placeholder stubs, and answers the questions that this raises.
class ExtractorTest : public ZipTest
{
protected:
    ExtractorTest()
    {
        // The statics outlive a test, so each one has to start from the same values.
        s_stubSize = kStubSize;
        s_answer = kButtonOk;
        s_messages.clear();
    }

    ~ExtractorTest() override
    {
        SetExtractorStubSource(m_realStubs);
        SetMessageBoxHandler(m_realMessageBox);
    }

    // As "a.exe", in parts if they have a size.
    void Save(CArchiver* archive, int partSize = 0) const
    {
        CProgressManager silent;
        CDocumentOptionMap options;
        options.SetBool("MakeExtractor", true);
        // A part size of 0 means one undivided file.
        options.SetInt("FormatOperation",
                       static_cast<int>(partSize ? SplitMode::MaximumSize : SplitMode::None));
        options.SetInt("MaximumSize", partSize);
        archive->SaveArchive(DiskFile(m_dir), "a.exe", &silent, false, options);
    }

    std::string FailureOfSave(CArchiver* archive, int partSize = 0) const
    {
        // An empty result means success. After a failure the directory must list the same names as
        // before; the contents of existing files are not compared.
        const Names before = m_dir.List();
        const std::string failure = FailureOf([&] { Save(archive, partSize); });
        EXPECT_TRUE(failure.empty() || m_dir.List() == before) << "a failed save left a file";
        return failure;
    }

    static CRefPtr<CArchiver> MakeArchive(ExtractorType type, const char* path = "README.TXT",
                                          const CCompressData& options = Packing())
    {
        const CRefPtr<CArchiver> archive = MakeRef<CZipArchiver>();
        archive->SetIntOption("SEExtractorType", static_cast<int>(type));
        AddEntry(archive, path, "contents", options);
        return archive;
    }

    // The placeholder starts with MZ and the id, so "MZ142" gives 142. This needs three-digit ids
    // and a stub of at least 5 bytes, and does not work with real stubs.
    UINT GetSavedStubId() const { return std::stoi(m_dir.Read("a.exe").substr(2, 3)); }

    static constexpr int kStubSize = 100;
    static constexpr int kButtonCancel = 2;

    static inline int s_stubSize;
    static inline int s_answer;
    static inline std::vector<std::string> s_messages;

    const ExtractorStubSource m_realStubs = SetExtractorStubSource([](UINT id) {
        // Static because the returned span points into it; the next call overwrites the bytes.
        static std::vector<BYTE> stub;
        const std::string start = "MZ" + std::to_string(id);
        stub.assign(start.begin(), start.end());
        // Pads with zeros, or cuts: s_stubSize is read at each call, so a change takes effect with
        // the next save.
        stub.resize(s_stubSize);
        return std::span<const BYTE>(stub);
    });

private:
    const MessageBoxHandler m_realMessageBox = SetMessageBoxHandler([](const char* text, UINT, UINT) {
        s_messages.push_back(text);
        return s_answer;
    });
};
