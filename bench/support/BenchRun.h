#pragma once

#include <functional>

// Runs the benchmarks named on the command line in an offscreen application; the
// set-up runs once the application exists.
int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {});
