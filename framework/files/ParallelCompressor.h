#pragma once

#include "framework/files/TessaryFile.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CDetachedChain;
class CDiskFileStream;
class CFilterManager;

// Compresses the files of a copy side by side, on worker threads (one a processor), while the copy walks on.
// Only the filters of a file's chain run on a worker, against a stand-in for its entry and into memory; each
// file is finished on the calling thread, in the order in which it was handed over and within its own
// progress task, so that every call on the entries, the archive and the progress manager is made on that
// thread, and what is stored is what a copy of one file after the other stores. What waits is bounded: a few
// files' data for each worker.
class CParallelCompressor
{
public:
    // Files up to this size are handed over whole; larger ones keep the copy's own order.
    static constexpr FileSize kLargestFile = FileSize{2} << 20;

    struct File
    {
        CRefPtr<CTessaryFile> source;
        // The chain that writes the target, open, with nothing written yet.
        CRefPtr<CFilterManager> output;
        // The source's stream, where it is a file of the disk and nothing else: the worker opens it with the
        // path and reads it, and the calling thread closes it. Null when the data has been read already.
        CRefPtr<CDiskFileStream> input;
        CString inputPath;
        UINT inputMode = 0;
        // All of the source's data, without an input.
        std::vector<BYTE> data;
        // What is to be read.
        FileSize size = 0;
        UINT taskTitle = 0;
        CString taskName;
        // The progress of reading the source: its length and its position at the end.
        FileSize progressLength = 0;
        FileSize progressEnd = 0;
        // Once the chain has all its bytes: finishes it and the copy. May throw, having cleaned up.
        std::function<void()> finish;
        // For a file that is never finished, or whose compression failed; throws nothing.
        std::function<void()> abandon;
    };

    // Runs the finishing of one file, which may throw: a runner that catches the failure lets the others go
    // on. Without one, a failure abandons everything still waiting.
    using Runner = std::function<void(CTessaryFile* source, const std::function<void()>& finish)>;

    explicit CParallelCompressor(CProgressManager& progress, Runner runner = {});
    CParallelCompressor(const CParallelCompressor&) = delete;
    CParallelCompressor& operator=(const CParallelCompressor&) = delete;
    // Abandons what was not finished.
    ~CParallelCompressor();

    // Whether there is more than one processor to run workers on.
    static bool IsUseful();
    // For measurements and tests: the number of workers of the compressors made from now on; 1 compresses one
    // file after the other, 0 goes back to one a processor.
    static void SetWorkerCount(unsigned count);
    // Whether the stream is a chain that a worker can run.
    static bool CanTake(CIOStream& output);

    // May finish files handed over before, to keep the waiting data bounded.
    void HandOver(File file);
    // A step without data, taken in its turn: a folder's time and attributes, once its files are in. Undo
    // runs instead when the turn never comes.
    void AddStep(std::function<void()> finish, std::function<void()> undo);
    // Everything, in order.
    void FinishAll();
    // For a failure of the walk: what was handed over before it is finished, as it would have been, then the
    // action runs, and the failure is thrown on; a failure among those is thrown instead.
    [[noreturn]] void FinishBefore(std::exception_ptr failure, const std::function<void()>& then = {});
    // Stops the workers and abandons what waits, last first.
    void AbandonAll() noexcept;
    bool IsEmpty() const { return m_steps.empty(); }

private:
    struct Step;

    void StartWorkers();
    void StopWorkers() noexcept;
    void RunWorker();
    void Compress(Step& step);
    void CompressInput(Step& step);
    bool IsOverBudget() const;
    void FinishFront();
    void FinishFile(Step& step);
    void WaitForCompression(Step& step);

    CProgressManager& m_progress;
    Runner m_runner;

    // The calling thread's alone: in the order handed over.
    std::deque<std::unique_ptr<Step>> m_steps;
    int m_waitingFiles = 0;
    FileSize m_waitingBytes = 0;

    std::vector<std::thread> m_workers;
    // What follows is shared with the workers.
    std::mutex m_mutex;
    std::condition_variable m_workToDo;
    std::condition_variable m_workDone;
    std::deque<Step*> m_queue;
    std::atomic<bool> m_stopping = false;
};
