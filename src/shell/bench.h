#pragma once
// The benchmark of the frame loop (--bench): the CPU time of every frame's
// work, the worst frame, start-up and peak memory, and a full-screen memory
// copy timed in the same run as the floor that drawing is compared against.

// The frame loop is about to run its first frame.
void BenchStartUpDone();
void BenchFrameBegin();
void BenchFrameEnd(int frame);
// One line on stdout: key=value pairs (scripts/bench.sh makes the table).
void BenchReport();
// Microseconds of one 640x480x4 memcpy on this machine, now.
double MeasureFrameCopyUs();
