// Copies that compress hand small files to workers: what they store, report and leave behind must be what a
// copy of one file after the other gives.

#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"
#include "framework/files/ParallelCompressor.h"
#include "framework/filters/Filter.h"
#include "framework/streams/DiskFileStream.h"
#include "tests/archive/PlainArchiver.h"
#include "tests/support/TestData.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace
{

// The number of workers for one scope, then one a processor again.
class CWorkerCount
{
public:
    // The count belongs to the class and not to one copy, so the object must exist before the copy
    // starts and until it ends. Scopes do not nest: the end of an inner one sets the count to 0
    // and not to the outer value.
    explicit CWorkerCount(unsigned count) { CParallelCompressor::SetWorkerCount(count); }
    CWorkerCount(const CWorkerCount&) = delete;
    CWorkerCount& operator=(const CWorkerCount&) = delete;
    ~CWorkerCount() { CParallelCompressor::SetWorkerCount(0); }
};

// One worker gives the reference that every other result is compared with.
constexpr unsigned kSerial = 1;
constexpr unsigned kSideBySide = 4;

// Notes the threads that it is called on.
class CThreadNotingProgress : public CRecordingProgress
{
public:
    // A set holds each id once, so a copy that reports from its own thread alone leaves exactly
    // one.
    std::set<std::thread::id> threads;

    void BeginTask(UINT messageId, const CString& argument) override
    {
        threads.insert(std::this_thread::get_id());
        CRecordingProgress::BeginTask(messageId, argument);
    }
    void SetTotal(FileSize) override { threads.insert(std::this_thread::get_id()); }
    void SetPosition(FileSize units) override
    {
        threads.insert(std::this_thread::get_id());
        CRecordingProgress::SetPosition(units);
    }
};

struct Kind
{
    const char* name;
    const CRuntimeClass* format;
    int code = 0;
    // When this is set, the method is looked up by it and `code` is not used.
    const char* codeBytes = nullptr;
    int level = 2;
    // The archive's header holds the time of the save.
    bool savedTime = false;
};

// Each row becomes one test of SideBySideKinds. The first row has to stay a ZIP kind: the tests of
// failures take kKinds[0] and list its archive with unzip.
const Kind kKinds[] = {
    {"zip deflate", RUNTIME_CLASS(CZipArchiver), 8},
    {"zip deflate best", RUNTIME_CLASS(CZipArchiver), 8, nullptr, 3},
    {"arj 1", RUNTIME_CLASS(CArjArchiver), 1, nullptr, 2, true},
    {"arj 3 best", RUNTIME_CLASS(CArjArchiver), 3, nullptr, 3, true},
    {"lharc lh5", RUNTIME_CLASS(CLharcArchiver), 0, "-lh5-"},
    {"lharc lh5 best", RUNTIME_CLASS(CLharcArchiver), 0, "-lh5-", 3},
    {"zoo lzh", RUNTIME_CLASS(CZooArchiver), 2},
    {"stuffit lzw", RUNTIME_CLASS(CStuffitArchiver), 2},
    {"stuffit huffman", RUNTIME_CLASS(CStuffitArchiver), 3},
    {"stuffit lzah", RUNTIME_CLASS(CStuffitArchiver), 5},
};

CRefPtr<CCompressMethod> FindMethod(const CArchiver& archive, const Kind& kind)
{
    return kind.codeBytes ? archive.FindCompressMethodByName(kind.codeBytes)
                          : archive.FindCompressMethodByCode(kind.code);
}

// Small files of every sort in nested folders, an empty file and folder, and one file too large to be handed
// over, which the copy compresses itself between the others.
void MakeTree(const CTestDirectory& dir, int files)
{
    // Folder and content repeat after 3 and 4 files, so 12 files go through every pairing. Sizes
    // jump about below 20000: file 0 is empty, file 13 has 12961 bytes and file 21 has 20937 -
    // 20000 = 937. Large and small jobs thus mix, and workers are likely to finish out of order.
    for (int i = 0; i < files; ++i)
    {
        const std::string folder = i % 3 == 0 ? "in/a/" : i % 3 == 1 ? "in/b/c/" : "in/";
        const auto size = static_cast<std::size_t>(i * 997 % 20000);
        dir.Write(folder + "f" + std::to_string(i), i % 4 == 0   ? RandomBytes(size, i)
                                                    : i % 4 == 1 ? RepetitiveBytes(size)
                                                                 : TextLikeBytes(size, i));
    }
    dir.Write("in/b/empty", "");
    // The slash at the end makes this a folder without files.
    dir.Write("in/hollow/", "");
    dir.Write("in/b/large",
              TextLikeBytes(static_cast<std::size_t>(CParallelCompressor::kLargestFile) + 1000));
    // Has to follow the last write, because making a file changes the time of its folder.
    dir.MustRun("find in -exec touch -d '2001-02-03 04:05:06' {} +");
}

// Without the times of creation and change in an ARJ archive's main header, and the header's CRC.
std::string WithoutSaveTime(std::string archive)
{
    // Bytes 2 and 3 hold the size of the basic header, low byte first, and the header starts at
    // byte 4. The bytes 0x28 0x00 give 40, so its CRC lies at 44 to 47. The casts to BYTE keep
    // values above 0x7F from turning negative.
    const auto basicSize =
        static_cast<std::size_t>(static_cast<BYTE>(archive.at(2)) | static_cast<BYTE>(archive.at(3)) << 8);
    // The CRC covers the times, so it differs whenever they do and has to be blanked with them.
    archive.replace(4 + basicSize, 4, 4, '\0');
    archive.replace(12, 8, 8, '\0');
    return archive;
}

struct Result
{
    std::string archive;
    std::vector<std::string> tasks;
    std::string failure;
};

// Copies the folder "in" into a new archive with the given number of workers and collects what two
// runs are compared by. `prepare` can set up the progress before the copy starts, for example to
// cancel it.
Result CreateArchive(const CTestDirectory& dir, const Kind& kind, unsigned workers,
                     const std::function<void(CRecordingProgress&)>& prepare = {})
{
    const CWorkerCount count(workers);
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(kind.format);
    const CCompressData options(
        {.targetMethod = FindMethod(*archive, kind), .level = kind.level, .addMode = true});
    CThreadNotingProgress progress;
    if (prepare)
        prepare(progress);
    Result result;
    // A failure is caught and kept as text, empty when there was none, so that the rest also runs
    // for a copy that was stopped.
    result.failure = FailureOf([&] { DiskFile(dir, "in")->CopyTo(archive, {}, &options, &progress); });
    // Workers must not report by themselves: every call to the progress has to come from the
    // thread that started the copy. Each task that was begun must also have ended, even after a
    // failure.
    EXPECT_EQ(progress.threads, std::set{std::this_thread::get_id()});
    EXPECT_EQ(progress.openTasks, 0);
    result.tasks = progress.tasks;
    // Saved after a failure too, because what a stopped copy leaves in the archive is part of the
    // comparison.
    SaveTestArchive(archive, dir, "out.bin");
    result.archive = dir.Read("out.bin");
    if (kind.savedTime)
        result.archive = WithoutSaveTime(result.archive);
    DiskFile(dir, "out.bin")->Delete();
    return result;
}

// Each member's name, sizes, method and CRC, as unzip lists them.
std::string ListingWithoutTimes(const CTestDirectory& dir, const std::string& archive)
{
    dir.Write("listed.zip", archive);
    // A member's line has eight fields with the CRC in the seventh. The heading also has eight,
    // but "CRC-32" is not lowercase hex and drops out. Ratio, date and time are not printed. A
    // name with a space would make more fields and be lost, so the test files have none.
    const std::string listing =
        dir.MustRun("unzip -v listed.zip | awk 'NF == 8 && $7 ~ /^[0-9a-f]+$/ {print $1, $2, $3, $7, $8}'");
    DiskFile(dir, "listed.zip")->Delete();
    return listing;
}

using SideBySideKinds = testing::TestWithParam<Kind>;

TEST_P(SideBySideKinds, StoreWhatOneFileAfterTheOtherStores)
{
    const CTestDirectory dir;
    MakeTree(dir, 40);
    const Result serial = CreateArchive(dir, GetParam(), kSerial);
    const Result sideBySide = CreateArchive(dir, GetParam(), kSideBySide);
    EXPECT_EQ(serial.failure, "");
    EXPECT_EQ(sideBySide.failure, "");
    EXPECT_EQ(sideBySide.tasks, serial.tasks);
    // The 40 numbered files, "empty" and "large" are one task each; folders are none.
    EXPECT_EQ(sideBySide.tasks.size(), 42u);
    // Compared inside EXPECT_TRUE so that a difference prints two sizes and not two whole
    // archives.
    EXPECT_TRUE(sideBySide.archive == serial.archive)
        << "sizes " << sideBySide.archive.size() << " and " << serial.archive.size();
}

INSTANTIATE_TEST_SUITE_P(Formats, SideBySideKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& param) {
                             std::string name = param.param.name;
                             // The test framework takes only letters, digits and underscores here,
                             // so "zip deflate best" runs as "zip_deflate_best". The names must
                             // also differ from one another.
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

TEST(SideBySide, ACancelLeavesWhatOneFileAfterTheOtherLeaves)
{
    const CTestDirectory dir;
    MakeTree(dir, 60);
    const auto cancelInTenthTask = [](CRecordingProgress& progress) {
        // Throws at the first position reported once ten tasks have begun. Workers may by then
        // have compressed files that come later in the order, and neither tasks nor archive may
        // show them.
        progress.onPosition = [&progress](FileSize) {
            if (progress.tasks.size() >= 10)
                ThrowCancelException();
        };
    };
    const Result serial = CreateArchive(dir, kKinds[0], kSerial, cancelInTenthTask);
    const Result sideBySide = CreateArchive(dir, kKinds[0], kSideBySide, cancelInTenthTask);
    EXPECT_EQ(serial.failure, "cancelled");
    EXPECT_EQ(sideBySide.failure, "cancelled");
    EXPECT_EQ(sideBySide.tasks, serial.tasks);
    EXPECT_EQ(ListingWithoutTimes(dir, sideBySide.archive), ListingWithoutTimes(dir, serial.archive));
}

// The files of a ZIP, one of them damaged, converted into another.
TEST(SideBySide, AFileThatCannotBeReadFailsAsItWouldAlone)
{
    const CTestDirectory dir;
    // The files are stored uncompressed, so sed finds the text of file 15 inside the ZIP. The
    // replacement is as long as the original, which keeps all offsets valid, while the recorded
    // CRC no longer fits the data.
    dir.MustRun("mkdir -p d/e && for i in $(seq 1 30); do seq $i 40000 >d/$i; done && echo BROKEN >d/15 && "
                "seq 9 >d/e/9 && zip -qr0 src.zip d && sed -i s/BROKEN/broken/ src.zip");
    std::vector<Result> results;
    // The serial run comes first, so results[0] is the reference below.
    for (const unsigned workers : {kSerial, kSideBySide})
    {
        const CWorkerCount count(workers);
        const CRefPtr<CArchiver> source = OpenTestArchive(dir, "src.zip");
        const CRefPtr<CArchiver> target = MakeRef<CZipArchiver>();
        const CCompressData options({.targetMethod = target->FindCompressMethodByCode(8), .addMode = true});
        CThreadNotingProgress progress;
        // The reference is good only until the next emplace_back, so it is not used beyond this
        // round.
        Result& result = results.emplace_back();
        result.failure = FailureOf([&] { GetEntry(source, "d")->CopyTo(target, {}, &options, &progress); });
        result.tasks = progress.tasks;
        SaveTestArchive(target, dir, "out.zip");
        // Lists only the names, which is enough to show that both runs kept the same members.
        result.archive = dir.MustRun("unzip -Z1 out.zip");
        DiskFile(dir, "out.zip")->Delete();
    }
    EXPECT_EQ(results[0].failure, "CRCs of compressed and uncompressed files differ.");
    // The failure has to surface at its own place in the order: files after 15 may already be on
    // their way to workers, but must not appear as tasks.
    EXPECT_EQ(results[0].tasks.back(), "Compressing 15");
    EXPECT_EQ(results[1].failure, results[0].failure);
    EXPECT_EQ(results[1].tasks, results[0].tasks);
    EXPECT_EQ(results[1].archive, results[0].archive);
}

// A file that another opening keeps to itself.
TEST(SideBySide, AFileThatCannotBeOpenedFailsAsItWouldAlone)
{
    const CTestDirectory dir;
    MakeTree(dir, 30);
    const auto holder = MakeRef<CDiskFileStream>(kModeReadWrite);
    // MakeTree puts file 13 here, as 13 % 3 is 1. The stream stays open through both copies, so
    // both meet the same obstacle.
    holder->Open(dir.Path("in/b/c/f13"), kModeReadWrite);
    const Result serial = CreateArchive(dir, kKinds[0], kSerial);
    const Result sideBySide = CreateArchive(dir, kKinds[0], kSideBySide);
    // Only the end of the path is looked for, as the test directory in front of it differs from
    // run to run.
    EXPECT_NE(serial.failure.find("in\\b\\c\\f13"), std::string::npos) << serial.failure;
    EXPECT_EQ(sideBySide.failure, serial.failure);
    EXPECT_EQ(sideBySide.tasks, serial.tasks);
    // The folders that the failure left unfinished keep the time they were made at, which two runs need not
    // share: everything else must be the same.
    EXPECT_EQ(ListingWithoutTimes(dir, sideBySide.archive), ListingWithoutTimes(dir, serial.archive));
}

// Passes the data through. At the end of its data each chain waits a little for another one to end too, so
// that chains that run side by side meet.
class CMeetingFilter : public CFilter
{
    DECLARE_DYNCREATE(CMeetingFilter)

public:
    CMeetingFilter()
    {
        // Filters may be made and destroyed on different threads, so all the counters are changed
        // under one mutex.
        const std::lock_guard lock(s_mutex);
        s_mostAlive = std::max(s_mostAlive, ++s_alive);
    }
    ~CMeetingFilter() override
    {
        const std::lock_guard lock(s_mutex);
        --s_alive;
    }

    static void Reset()
    {
        // Only the peaks are reset. The two running counts fall back to zero by themselves when
        // chains end and filters are destroyed. No copy may be running, since the mutex is not
        // taken here.
        s_mostAlive = 0;
        s_mostMeeting = 0;
    }

    static inline std::mutex s_mutex;
    static inline std::condition_variable s_arrived;
    static inline int s_alive = 0;
    static inline int s_mostAlive = 0;
    static inline int s_meeting = 0;
    static inline int s_mostMeeting = 0;

protected:
    int DeviceRead(BYTE* buffer, int length, int) override
    {
        const int count = Source().Read(buffer, length);
        // The data goes through unchanged, so what is stored is the plain text and the sizes can
        // be checked directly.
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
        // The base class finishes the chain before the mutex is taken, so no other chain is held
        // up by that work.
        CFilter::OnCloseWrite();
        std::unique_lock lock(s_mutex);
        // Counts this chain as arrived and keeps the highest number that were here at once. Files
        // compressed one after the other never get beyond 1.
        s_mostMeeting = std::max(s_mostMeeting, ++s_meeting);
        s_arrived.notify_all();
        // Waiting releases the mutex, which lets another chain come in and raise s_meeting to 2.
        // The limit of 200 ms lets a chain that stays alone go on, such as the last one of a copy.
        s_arrived.wait_for(lock, std::chrono::milliseconds(200), [] { return s_meeting >= 2; });
        s_arrived.notify_all();
        --s_meeting;
    }
};

IMPLEMENT_DYNCREATE(CMeetingFilter, CFilter)

TEST(SideBySide, FilesAreCompressedTogetherWithAFewWaitingAWorker)
{
    const CTestDirectory dir;
    // Four folders of 30 files each. The sizes run from 0 to 5950 bytes in steps of 50, so the
    // first file is empty.
    for (int i = 0; i < 120; ++i)
        dir.Write("in/" + std::to_string(i / 30) + "/" + std::to_string(i), TextLikeBytes(i * 50, i));
    const auto method = MakeRef<CCompressMethod>("Meeting", 99, 5, MethodKind::Compression);
    method->AddFilterClass(RUNTIME_CLASS(CMeetingFilter), true);
    method->SetCapabilities(kCanDecode | kCanEncode);

    const CWorkerCount count(kSideBySide);
    // Comes before the copy so that the peaks belong to this copy alone.
    CMeetingFilter::Reset();
    const CRefPtr<CPlainArchiver> archive = MakeRef<CPlainArchiver>();
    const CCompressData options({.targetMethod = method, .addMode = true});
    CThreadNotingProgress progress;
    DiskFile(dir, "in")->CopyTo(archive, {}, &options, &progress);

    // Two chains ending together prove that files really ran side by side. The upper bound is 4 *
    // 3 + 2 = 14 filters, far below the 120 files: the copy must wait for workers rather than open
    // everything at once.
    EXPECT_GE(CMeetingFilter::s_mostMeeting, 2);
    // Each worker's file and those that wait for it, and the file that the copy is opening.
    EXPECT_LE(CMeetingFilter::s_mostAlive, static_cast<int>(kSideBySide) * 3 + 2);
    // Every chain must be gone when CopyTo returns, and the progress must have heard from the
    // calling thread only.
    EXPECT_EQ(CMeetingFilter::s_alive, 0);
    EXPECT_EQ(progress.threads, std::set{std::this_thread::get_id()});
    EXPECT_EQ(progress.tasks.size(), 120u);
    // Samples the empty file, the smallest with data, one from the middle (folder 2, 3850 bytes)
    // and the last (folder 3, 5950 bytes), to show that no worker's result ended up in another
    // file's entry.
    for (const int i : {0, 1, 77, 119})
    {
        const CRefPtr<CArchiverFile> entry =
            GetEntry(archive, CString(("in/" + std::to_string(i / 30) + "/" + std::to_string(i)).c_str()));
        EXPECT_EQ(entry->GetSize(), i * 50);
        EXPECT_TRUE(ReadAll(entry) == TextLikeBytes(i * 50, i));
    }
}

} // namespace
