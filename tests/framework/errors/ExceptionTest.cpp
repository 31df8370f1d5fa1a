/*
 * Checks the texts that exceptions give the user, either in a message box or through Describe.
 * Shown swaps in a handler that records the box's text instead of opening it, then puts the
 * previous handler back.
 */
#include "platform/Messages.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"

namespace
{

// The handler captures nothing, so the texts reach Shown through this variable.
std::vector<CString> g_shown;

std::vector<CString> Shown(const CTessaryException& exception, UINT fallbackId = IDS_ERR_UNKNOWN_EXCEPTION)
{
    const MessageBoxHandler previous = SetMessageBoxHandler([](const char* text, UINT, UINT) {
        g_shown.push_back(text);
        return 1;
    });
    exception.ShowError(fallbackId);
    SetMessageBoxHandler(previous);
    // Empties the list as well, so the next call starts afresh.
    return std::exchange(g_shown, {});
}

} // namespace

TEST(Exceptions, ShowTheirOwnMessageOrTheFallbackAndACancelNothing)
{
    using Texts = std::vector<CString>;
    // 49 is one past the last code with a message, so the fallback has to step in.
    const CArchiverException unlisted(static_cast<ArchiveError>(49), nullptr);
    EXPECT_EQ(Shown(CTessaryMemoryException(), IDS_FAILED_TO_ADD),
              Texts{"Insufficient memory to perform operation."});
    EXPECT_EQ(Shown(unlisted, IDS_FAILED_TO_ADD), Texts{"Failed to add file to archive."});
    EXPECT_EQ(Shown(unlisted), Texts{"An unknown exception occurred."});
    EXPECT_EQ(Shown(CCancelException(), IDS_FAILED_TO_ADD), Texts{});
}

TEST(Exceptions, EveryArchiveErrorHasAMessage)
{
    // A new archive error needs a message, and this bound must grow with it.
    for (int code = 1; code <= 48; ++code)
    {
        CString text;
        EXPECT_TRUE(CArchiverException(static_cast<ArchiveError>(code), nullptr).GetMessageText(text))
            << code;
        EXPECT_FALSE(text.IsEmpty()) << code;
    }
    EXPECT_EQ(FailureOf([] { ThrowArchiverException(static_cast<ArchiveError>(27)); }),
              "Wrong de-encryption key used.");
}

TEST(Exceptions, SystemErrorsAreToldWithTheFileName)
{
    const std::pair<os::Error, const char*> cases[] = {
        {2, "File not found (a.txt)."},
        {112, "Disk full while accessing a.txt."},
        {123, "a.txt contains an invalid path."},
        {206, "a.txt is too long a name for Windows."},
        {995, "A hardware I/O error was reported while accessing a.txt."},
        {998, "Generic filesystem error (a.txt)."},
        {999, "Access to a.txt was denied."},
    };
    for (const auto& [error, message] : cases)
        EXPECT_EQ(CTessaryFileException(error, "a.txt").Describe(), message);
    // Without a file name, the text says "Unknown" in its place.
    EXPECT_EQ(FailureOf([] { ThrowFileException(183, nullptr); }),
              "Unknown already exists in the destination directory.");
}
