/*
 * Runs the filter chains of files on worker threads while the calling thread keeps the order. Each
 * file becomes a step that sits both in m_steps, which owns it and fixes the order, and in
 * m_queue, from which a worker picks it. The worker compresses and marks the step done under the
 * mutex; the calling thread waits for the front step, rejoins its chain and finishes it. A failure
 * in finishing abandons all that still waits.
 */
#include "framework/files/ParallelCompressor.h"

#include "framework/files/TreeCopier.h"
#include "framework/filters/DetachedChain.h"
#include "framework/progress/ProgressManager.h"
#include "framework/streams/DiskFileStream.h"
#include "platform/Exception.h"

#include <algorithm>
#include <chrono>

namespace
{

// A 32-bit process has room for no more, with their encoders' tables.
constexpr unsigned kMostWorkers = 32;
// Beside the files that the workers have in hand.
constexpr int kWaitingFilesPerWorker = 2;
// 32 MiB: sixteen files of 2 MiB just reach it, and one byte more makes HandOver finish steps from
// the front.
constexpr FileSize kMostWaitingBytes = FileSize{32} << 20;
// How often the progress hears of a file that is being compressed.
constexpr std::chrono::milliseconds kProgressInterval(50);

std::atomic<unsigned> g_workerCount = 0;

unsigned CountProcessors()
{
    // An unknown processor count is reported as 0 and becomes 1; 64 processors give 32 workers.
    const unsigned chosen = g_workerCount;
    return std::clamp(chosen ? chosen : std::thread::hardware_concurrency(), 1u, kMostWorkers);
}

void DeleteError(std::exception_ptr& error) noexcept
{
    if (!error)
        return;
    try
    {
        // A CException is thrown as a pointer, which the exception_ptr does not delete when it
        // goes. Rethrowing is the way to get at the object.
        std::rethrow_exception(std::exchange(error, nullptr));
    }
    catch (CException* exception)
    {
        exception->Delete();
    }
    catch (...)
    {
    }
}

} // namespace

struct CParallelCompressor::Step
{
    bool isFile = false;
    File file;
    std::unique_ptr<CDetachedChain> chain;
    std::function<void()> finish;
    std::function<void()> undo;

    // Written by the worker, read by the progress.
    std::atomic<int> compressed = 0;
    // Finished or abandoned.
    bool settled = false;
    // Its input has been opened, and so its task can have a total: a file that cannot be opened has none.
    std::atomic<bool> opened = false;
    // Under the mutex.
    bool done = false;
    // Set before done in the same locked section, so whoever sees done also sees the error.
    std::exception_ptr error;
};

CParallelCompressor::CParallelCompressor(CProgressManager& progress, Runner runner)
    : m_progress(progress), m_runner(std::move(runner))
{
}

CParallelCompressor::~CParallelCompressor()
{
    AbandonAll();
}

bool CParallelCompressor::IsUseful()
{
    return CountProcessors() > 1;
}

void CParallelCompressor::SetWorkerCount(unsigned count)
{
    g_workerCount = count;
}

bool CParallelCompressor::CanTake(CIOStream& output)
{
    return CDetachedChain::CanDetach(output);
}

void CParallelCompressor::HandOver(File file)
{
    auto step = std::make_unique<Step>();
    step->isFile = true;
    try
    {
        if (m_workers.empty())
            StartWorkers();
        step->chain = std::make_unique<CDetachedChain>(*file.output);
    }
    catch (...)
    {
        // The step is not in m_steps yet, so AbandonAll would not find this file; it has to be
        // abandoned here.
        step->chain.reset();
        file.abandon();
        throw;
    }
    step->file = std::move(file);
    step->opened = !step->file.input;
    ++m_waitingFiles;
    m_waitingBytes += step->file.size;
    // The step lives on the heap, so this pointer holds while the unique_ptr moves into the deque,
    // until the step is popped.
    Step* const handed = step.get();
    m_steps.push_back(std::move(step));
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(handed);
    }
    m_workToDo.notify_one();

    // What is ready is taken now, so that the progress moves and its memory goes.
    while (!m_steps.empty() && !m_steps.front()->isFile)
        FinishFront();
    while (IsOverBudget())
        FinishFront();
}

void CParallelCompressor::AddStep(std::function<void()> finish, std::function<void()> undo)
{
    // Nothing is waiting ahead of it, so its turn is now. Undo is not called here, even when
    // finish throws.
    if (m_steps.empty())
        return finish();
    auto step = std::make_unique<Step>();
    step->finish = std::move(finish);
    step->undo = std::move(undo);
    m_steps.push_back(std::move(step));
}

void CParallelCompressor::FinishAll()
{
    while (!m_steps.empty())
        FinishFront();
}

void CParallelCompressor::FinishBefore(std::exception_ptr failure, const std::function<void()>& then)
{
    try
    {
        FinishAll();
        if (then)
            then();
    }
    catch (...)
    {
        // The newer failure takes the place of the walk's, which nobody will catch any more and
        // which must be released here.
        DeleteError(failure);
        throw;
    }
    std::rethrow_exception(failure);
}

void CParallelCompressor::AbandonAll() noexcept
{
    // The workers hold plain pointers to the steps, so they have to be joined before a step is
    // destroyed.
    StopWorkers();
    m_queue.clear();
    while (!m_steps.empty())
    {
        Step& step = *m_steps.back();
        DeleteError(step.error);
        if (step.file.input)
            step.file.input->Abandon();
        step.chain.reset();
        if (step.isFile && !step.settled)
            step.file.abandon();
        else if (step.undo && !step.settled)
            step.undo();
        m_steps.pop_back();
    }
    m_waitingFiles = 0;
    m_waitingBytes = 0;
}

void CParallelCompressor::StartWorkers()
{
    const unsigned count = CountProcessors();
    m_workers.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_workers.emplace_back([this] { RunWorker(); });
}

void CParallelCompressor::StopWorkers() noexcept
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, or a worker that has just tested its condition but does not sleep
        // yet would miss the notification and never be joined.
        m_stopping = true;
    }
    m_workToDo.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    // Lets a later HandOver start new workers, as m_workers is empty again.
    m_stopping = false;
}

void CParallelCompressor::RunWorker()
{
    // Nothing may leave a thread's first frame.
    try
    {
        std::unique_lock lock(m_mutex);
        for (;;)
        {
            m_workToDo.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            Step& step = *m_queue.front();
            m_queue.pop_front();
            // Compressing without the lock is what lets the other workers take steps at the same
            // time.
            lock.unlock();

            std::exception_ptr error;
            try
            {
                Compress(step);
            }
            catch (...)
            {
                error = std::current_exception();
            }

            lock.lock();
            step.error = error;
            step.done = true;
            m_workDone.notify_all();
        }
    }
    catch (...)
    {
    }
}

void CParallelCompressor::Compress(Step& step)
{
    if (step.file.input)
        return CompressInput(step);
    const std::vector<BYTE>& data = step.file.data;
    // Going block by block gives a stop and the progress a chance in between. Empty data skips the
    // loop, but the filters are still closed.
    for (std::size_t done = 0; done < data.size();)
    {
        // What was stopped is abandoned.
        if (m_stopping)
            return;
        const int count = static_cast<int>(std::min<std::size_t>(data.size() - done, kTransferBlockSize));
        step.chain->Write(data.data() + done, count);
        done += static_cast<std::size_t>(count);
        step.compressed = static_cast<int>(done);
    }
    step.chain->CloseFilters();
}

void CParallelCompressor::CompressInput(Step& step)
{
    CDiskFileStream& input = *step.file.input;
    input.Open(step.file.inputPath, step.file.inputMode);
    step.opened = true;
    std::vector<BYTE> block(kTransferBlockSize);
    int done = 0;
    while (const int count = input.Read(block.data(), static_cast<int>(block.size())))
    {
        if (m_stopping)
            return;
        step.chain->Write(block.data(), count);
        done += count;
        step.compressed = done;
    }
    step.chain->CloseFilters();
}

bool CParallelCompressor::IsOverBudget() const
{
    // One file in work and two waiting for each worker: with 4 workers, the thirteenth file makes
    // HandOver finish one.
    const int files = static_cast<int>(m_workers.size()) * (1 + kWaitingFilesPerWorker);
    return m_waitingFiles > files || m_waitingBytes > kMostWaitingBytes;
}

void CParallelCompressor::FinishFront()
{
    Step& step = *m_steps.front();
    try
    {
        // A step without data counts as settled before its finish runs, so that AbandonAll does
        // not also undo it if that throws. A file is settled only in FinishFile.
        step.settled = !step.isFile;
        if (step.isFile)
            FinishFile(step);
        else
            step.finish();
    }
    catch (...)
    {
        // This destroys the front step too, so the reference must not be used afterwards.
        AbandonAll();
        throw;
    }
    if (step.isFile)
    {
        --m_waitingFiles;
        m_waitingBytes -= step.file.size;
    }
    m_steps.pop_front();
}

void CParallelCompressor::FinishFile(Step& step)
{
    const CProgressTask task(&m_progress, step.file.taskTitle, step.file.taskName);
    WaitForCompression(step);

    const auto finish = [&] {
        // From here on this function does the cleaning up; AbandonAll must not abandon the file a
        // second time.
        step.settled = true;
        try
        {
            // Brings the worker's failure to the calling thread, inside the runner's reach. The
            // exchange leaves the step without it, so AbandonAll does not delete an exception that
            // is on its way to a handler.
            if (std::exception_ptr error = std::exchange(step.error, nullptr))
                std::rethrow_exception(error);
            // Finishing it is what finds a wrong checksum.
            if (step.file.input)
                step.file.input->CloseAndFinish();
            step.chain->Rejoin();
        }
        catch (...)
        {
            step.chain.reset();
            step.file.abandon();
            throw;
        }
        step.chain.reset();
        // Cleans up after itself.
        step.file.finish();
    };
    if (m_runner)
        m_runner(step.file.source, finish);
    else
        finish();
}

void CParallelCompressor::WaitForCompression(Step& step)
{
    const FileSize size = step.file.size;
    bool hasTotal = false;
    const auto report = [&](FileSize position) {
        // The total is set once, and not before the input is open; until then no position is
        // reported either.
        if (!hasTotal && step.opened)
        {
            m_progress.SetTotal(step.file.progressLength);
            hasTotal = true;
        }
        if (hasTotal)
            m_progress.SetPosition(position);
    };
    std::unique_lock lock(m_mutex);
    while (!step.done)
    {
        // All steps share this condition, so it also wakes for others; the predicate filters those
        // out. A timeout returns false and leads to a progress report.
        if (m_workDone.wait_for(lock, kProgressInterval, [&] { return step.done; }))
            break;
        // Progress calls run without the mutex, so the workers can go on storing results and
        // taking steps.
        lock.unlock();
        const FileSize compressed = step.compressed.load();
        // Scales bytes read to the source's own progress: with an end of 500 and 1000 of 2000
        // bytes done, it reports 250. A size of 0 would divide by zero.
        report(size ? step.file.progressEnd * compressed / size : 0);
        lock.lock();
    }
    lock.unlock();
    // The worker is through with the input by now, so its position can be read from this thread.
    report(step.file.input ? step.file.input->GetProgressPosition() : step.file.progressEnd);
}
