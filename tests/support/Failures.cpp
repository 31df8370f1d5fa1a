/*
 * Runs an action and turns the exception it throws into a value that a test can compare. The
 * public functions differ in the class they catch and in what they read from it.
 */
#include "tests/support/Failures.h"

namespace
{

template <class Exception, class Examine>
auto Catch(const std::function<void()>& action, Examine examine)
    -> std::optional<decltype(examine(std::declval<Exception&>()))>
{
    try
    {
        action();
        return std::nullopt;
    }
    catch (Exception* exception)
    {
        // Exceptions are thrown as pointers, so whoever catches one owns it. Taking ownership
        // before examine runs covers an examine that throws, too.
        const CExceptionPtr owner(exception);
        return examine(*exception);
    }
}

} // namespace

std::optional<ArchiveError> ArchiveErrorOf(const std::function<void()>& action)
{
    return Catch<CArchiverException>(action, std::mem_fn(&CArchiverException::GetCode));
}

std::optional<FileErrorClass> FileErrorOf(const std::function<void()>& action)
{
    return Catch<CTessaryFileException>(action, std::mem_fn(&CTessaryFileException::GetErrorClass));
}

std::string FailureOf(const std::function<void()>& action)
{
    const auto describe = [](const CTessaryException& exception) {
        return std::string(exception.IsCancel() ? "cancelled" : exception.Describe().View());
    };
    return Catch<CTessaryException>(action, describe).value_or("");
}
