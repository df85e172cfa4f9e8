#include "platform/worker.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int kIdle = 0, kQueued = 1, kRunning = 2, kDone = 3;

// A browser build without threads has no worker: a job then runs when its
// result is wanted.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThread = false;
#else
constexpr bool kWorkerThread = true;
#endif

struct Worker {
    std::mutex lock;
    std::condition_variable wake;  // the worker: a job or the stop
    std::condition_variable done;  // waiters: a job has finished
    BackgroundJob* head = nullptr;
    BackgroundJob* tail = nullptr;
    std::thread thread;
    bool stop = false;

    ~Worker() { Stop(); }

    void Stop() {
        {
            std::lock_guard<std::mutex> g(lock);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        stop = false;
    }

    // With the lock held.
    void Unlink(BackgroundJob* job) {
        BackgroundJob** p = &head;
        BackgroundJob* prev = nullptr;
        while (*p && *p != job) {
            prev = *p;
            p = &(*p)->next;
        }
        if (!*p) return;
        *p = job->next;
        if (tail == job) tail = prev;
        job->next = nullptr;
    }

    void Loop() {
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            wake.wait(g, [this] { return stop || head != nullptr; });
            if (stop) return;
            BackgroundJob* job = head;
            Unlink(job);
            job->state = kRunning;
            g.unlock();
            job->run(job);
            g.lock();
            job->state = kDone;
            done.notify_all();
        }
    }
};

Worker gWorker;

// Runs a job on this thread; with the lock held on entry and on return.
void RunHere(BackgroundJob* job, std::unique_lock<std::mutex>& g) {
    job->state = kRunning;
    g.unlock();
    job->run(job);
    g.lock();
    job->state = kDone;
    gWorker.done.notify_all();
}

}  // namespace

void QueueJob(BackgroundJob* job, bool first) {
    if (!kWorkerThread) return;
    std::lock_guard<std::mutex> g(gWorker.lock);
    if (job->state == kQueued || job->state == kRunning) return;
    job->state = kQueued;
    job->next = nullptr;
    if (!gWorker.head) {
        gWorker.head = gWorker.tail = job;
    } else if (first) {
        job->next = gWorker.head;
        gWorker.head = job;
    } else {
        gWorker.tail->next = job;
        gWorker.tail = job;
    }
    if (!gWorker.thread.joinable()) gWorker.thread = std::thread([] { gWorker.Loop(); });
    gWorker.wake.notify_one();
}

void FinishJob(BackgroundJob* job) {
    std::unique_lock<std::mutex> g(gWorker.lock);
    // Next in line for a worker that is there: it is about to start it.
    const bool workerNext = job->state == kQueued && gWorker.head == job && gWorker.thread.joinable();
    if (job->state == kQueued && !workerNext) gWorker.Unlink(job);
    if ((job->state == kQueued && !workerNext) || job->state == kIdle) {
        RunHere(job, g);
        return;
    }
    gWorker.done.wait(g, [job] { return job->state == kDone || job->state == kIdle; });
}

void CancelJob(BackgroundJob* job) {
    std::unique_lock<std::mutex> g(gWorker.lock);
    if (job->state == kQueued) {
        gWorker.Unlink(job);
        job->state = kIdle;
        return;
    }
    gWorker.done.wait(g, [job] { return job->state != kRunning; });
}

void StopWorker() { gWorker.Stop(); }
