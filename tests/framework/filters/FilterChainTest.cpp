/*
 * Builds chains of filters over a memory buffer and checks what they store, what they read back
 * and what they note on the archive entry. The fixture stores bytes through a writing chain and
 * loads them through a reading one. Both share the buffer and the entry, so the size and checksum
 * noted while writing are what reading is checked against. A compression method puts the filters
 * in, with an optional line end conversion added outside them, and the chain is linked before use.
 * Further tests cover how methods are looked up by code.
 */
#include "framework/checksums/CRC32.h"
#include "framework/files/FileSystem.h"
#include "framework/filters/CRLFFilter.h"
#include "framework/filters/FilterManager.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/filters/SkipDataFilter.h"
#include "framework/streams/DataBuffer.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"

namespace
{

// What filters need of an archive entry.
class CFakeEntry : public CTessaryFile
{
public:
    FileSize GetSize() const override { return size; }
    void SetSize(FileSize value) override { size = value; }
    const CCRCValue* GetCRC() const override { return crc.get(); }
    void SetCRC(std::unique_ptr<CCRCValue> value) override { crc = std::move(value); }
    void SetText(bool value) override { text = value; }

    FileSize size = -1;
    std::unique_ptr<CCRCValue> crc;
    bool text = false;
};

// Ends what is written with a mark, and never says that it has read its last byte.
template <char Mark>
class CMarkFilter : public CFilter
{
public:
    // Written out by hand so that each mark has a run-time class of its own, with a function that
    // a compression method can use to create the filter.
    static inline const CRuntimeClass kClass = {"CMarkFilter", RUNTIME_CLASS(CFilter),
                                                []() -> CObject* { return new CMarkFilter; }};

private:
    int DeviceRead(BYTE* buffer, int length, int) override
    {
        const int count = Source().Read(buffer, length);
        CountPlainData(buffer, count);
        return count;
    }

    void DeviceWrite(const BYTE* data, int length) override
    {
        CountPlainData(data, length);
        Source().Write(data, length);
    }

    void OnCloseWrite() override
    {
        // The base class closes first, so that the mark follows the data. It goes straight to the
        // source and is not counted as plain data of this filter.
        CFilter::OnCloseWrite();
        Source().PutByte(Mark);
    }
};

using Classes = std::vector<const CRuntimeClass*>;

} // namespace

class FilterChain : public testing::Test
{
protected:
    // The last class takes the checksum.
    CRefPtr<CFilterManager> Open(UINT mode, const Classes& classes, bool convertsLineEnds = false)
    {
        CCompressMethod method("test", 1, 1, MethodKind::Compression);
        for (const CRuntimeClass* filterClass : classes)
            method.AddFilterClass(filterClass, true);
        auto checksum = std::make_unique<CCRC32SwappedFilter>(0xEDB88320, kCRC32Initial);

        const auto chain = MakeRef<CFilterManager>(mode);
        chain->SetBaseStream(stored.OpenStream(mode));
        if (mode == kModeRead)
            method.BuildDecoder(*chain, std::move(checksum), &entry);
        else
            method.BuildEncoder(*chain, nullptr, std::move(checksum), &entry);
        // The conversion is added after the method's own filters and so sits outside them. The
        // checksum is thus taken of the bytes as stored, before their line ends change.
        if (convertsLineEnds)
        {
            const auto lineEnds = MakeRef<CCRLFFilter>();
            lineEnds->Open(&entry, 0, mode);
            chain->AddFilter(lineEnds);
        }
        chain->Link();
        return chain;
    }

    void Store(const std::string& bytes, const Classes& classes = {RUNTIME_CLASS(CIdentityFilter)})
    {
        // Removes the bytes of an earlier call. The entry is not reset, but writing sets its
        // values anew.
        stored.Clear();
        const auto chain = Open(kModeWrite, classes);
        chain->Write(bytes.data(), static_cast<int>(bytes.size()));
        // Closing lets the filters write their tails, so the buffer is complete only after this.
        chain->CloseAndFinish();
    }

    std::string Load(const Classes& classes = {RUNTIME_CLASS(CIdentityFilter)}, bool convertsLineEnds = false)
    {
        const auto chain = Open(kModeRead, classes, convertsLineEnds);
        const std::string bytes = ReadAll(*chain);
        chain->CloseAndFinish();
        return bytes;
    }

    CDataBuffer stored;
    CFakeEntry entry;
};

TEST_F(FilterChain, TailsAreWrittenOnceFromTheOutsideIn)
{
    // The last class is the outermost. It closes first and sends its "o" through the inner filter,
    // which then adds "i". The inner filter counts that "o" as data of its own, but only the last
    // class reports to the entry, so the size stays 4.
    Store("data", {&CMarkFilter<'i'>::kClass, &CMarkFilter<'o'>::kClass});
    EXPECT_EQ(ReadAll(*stored.OpenStream(kModeRead)), "dataoi");
    EXPECT_EQ(entry.size, 4);
    EXPECT_EQ(entry.crc->ToString(), "520C0C9C"); // of "data" alone
}

TEST_F(FilterChain, DamageIsFoundByWhoeverReadsToTheEnd)
{
    Store(std::string(30000, 'a'));
    // One changed byte well before the end, while the length stays right, so only the checksum can
    // tell.
    stored.SetAt(20000, 'b');
    EXPECT_EQ(ArchiveErrorOf([&] { Load(); }), ArchiveError::CrcMismatch);
    EXPECT_EQ(ArchiveErrorOf([&] { Load({RUNTIME_CLASS(CIdentityFilter)}, true); }),
              ArchiveError::CrcMismatch);
    // This filter does not announce its last byte, so the damage must be found when a read returns
    // nothing more.
    EXPECT_EQ(ArchiveErrorOf([&] { Load({&CMarkFilter<'x'>::kClass}); }), ArchiveError::CrcMismatch);

    const auto chain = Open(kModeRead, {RUNTIME_CLASS(CIdentityFilter)});
    // Reading one byte and closing must not raise a checksum error, nor replace the entry's size
    // with the count of what was read.
    chain->GetByte();
    chain->CloseAndFinish();
    EXPECT_EQ(entry.size, 30000);

    stored.Clear();
    // The entry still has the checksum of the 30000 bytes, so an empty buffer is damage too and
    // not an empty file.
    EXPECT_EQ(ArchiveErrorOf([&] { Load(); }), ArchiveError::CrcMismatch);
}

TEST_F(FilterChain, StoringTellsTextFromBinary)
{
    // The explicit length keeps the zero byte, at which a plain literal would end. One high byte
    // in five still passes for text, one in four does not, and an empty file counts as text.
    const std::pair<std::string, bool> cases[] = {
        {"abc\r\n", true}, {{"a\0", 2}, false}, {"", true}, {"abcd\xE9", true}, {"abc\xE9", false}};
    for (const auto& [bytes, text] : cases)
    {
        Store(bytes);
        EXPECT_EQ(entry.text, text) << bytes;
        EXPECT_EQ(Load(), bytes);
    }
}

TEST_F(FilterChain, LineEndsBecomeCrLfAndTheEntryKeepsItsSize)
{
    // Puts the CR into the last byte of one buffer and its LF into the first of the next. A filter
    // that forgot the CR in between would write a second line end.
    const std::string almostABuffer(CIOStream::kDefaultBufferSize - 1, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"\r\r", "\r\n\r\n"},
        {"\r\n\n", "\r\n\r\n"},
        {"", ""},
        {almostABuffer + "\r\ny", almostABuffer + "\r\ny"},
    };
    for (const auto& [text, converted] : cases)
    {
        Store(text);
        EXPECT_EQ(Load({RUNTIME_CLASS(CIdentityFilter)}, true), converted);
        // The first text has 7 bytes and becomes 9 when converted; the entry must keep the 7.
        EXPECT_EQ(entry.size, std::ssize(text));
    }
}

TEST_F(FilterChain, SkippedDataIsOnlyCounted)
{
    Store("12345", {RUNTIME_CLASS(CSkipDataFilter)});
    EXPECT_EQ(stored.GetLength(), 0);
    EXPECT_EQ(entry.size, 5);
}

TEST_F(FilterChain, AClassThatIsNoFilterIsRefused)
{
    // A stream class can be created but is no filter, so the chain must refuse it and not treat it
    // as one.
    EXPECT_EQ(ArchiveErrorOf([&] { Load({RUNTIME_CLASS(CIOStream)}); }), ArchiveError::BadFilter);
}

TEST(CompressMethods, UnlistedCodesGetAMethodThatLastsWhileItIsUsed)
{
    CCompressMethodArray methods;
    methods.AddMethod("Encryption", 8, 0, MethodKind::Encryption);
    methods.AddMethod("Deflate", 8, 20, MethodKind::Compression);
    // Two methods have code 8. The compression method is found, although the encryption method was
    // added first.
    EXPECT_EQ(methods.FindOrAddByCode(8)->GetName(), "Deflate");

    CRefPtr<CCompressMethod> unknown = methods.FindOrAddByCode(99);
    EXPECT_EQ(unknown->GetName(), "Unknown (99)");
    EXPECT_FALSE(unknown->CanDecode());
    // While a reference is held, asking again gives the same object and not a second method with
    // the same code.
    EXPECT_EQ(methods.FindOrAddByCode(99), unknown);
    unknown = nullptr;
    // Once the last reference is gone, the unknown method no longer counts and the two added ones
    // remain.
    EXPECT_EQ(methods.GetSize(), 2);

    // The second byte is not printable, so the code is shown in hexadecimal: "a" is 61 and the
    // other 05. The printable code below appears as it is.
    EXPECT_EQ(methods.FindOrAddByCodeBytes("a\5")->GetName(), "Unknown (6105)");
    CFilterManager chain(kModeRead);
    // Looking up an unknown method succeeds; the error comes only when a decoder is to be built
    // from it.
    EXPECT_EQ(
        FailureOf([&] { methods.FindOrAddByCodeBytes("-lh9-")->BuildDecoder(chain, nullptr, nullptr); }),
        "Unknown compression method Unknown (-lh9-).");
}
