#pragma once

#include "framework/errors/TessaryException.h"

// A program that the child process runner could not run. The codes 1 to 9 have messages; the runner raises
// only kCreateProcess.
class CChildException : public CTessaryException
{
    DECLARE_DYNAMIC(CChildException)

public:
    static constexpr int kCreateProcess = 6;

    explicit CChildException(int code) : m_code(code) {}

    int GetCode() const { return m_code; }
    bool GetMessageText(CString& text) const override;

private:
    int m_code;
};

[[noreturn]] void ThrowChildException(int code);
