#pragma once
// One background thread for decoding that should not hold up a frame: the
// next scene picture, the sound effects. A job runs exactly once, on the
// worker or on the thread that needs its result first.

struct BackgroundJob {
    void (*run)(BackgroundJob* job) = nullptr;
    // Owned by the worker's lock.
    int state = 0;  // 0 idle, 1 queued, 2 running, 3 done
    BackgroundJob* next = nullptr;
};

// Queues an idle job (a done job is queued again to run again); `first`
// puts it before the jobs already waiting.
void QueueJob(BackgroundJob* job, bool first = false);
// Returns once the job has run: at once when it is done, after it when the
// worker is running it or is about to, and otherwise it runs it here.
void FinishJob(BackgroundJob* job);
// Takes a job out of the queue before its owner lets it go; waits if the
// worker is running it. The job is neither queued nor running afterwards.
void CancelJob(BackgroundJob* job);
// Ends the worker thread; jobs still queued are left for FinishJob.
void StopWorker();
