#pragma once
// Loops over very many values shared among threads: each thread takes a part of the values of its
// own, so that every value is worked out as the loop alone works it out, whatever the parts.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace lq {

// The threads beside the caller's that work of many values may take: one for each core but the
// caller's, up to three.
int HelperThreads();
// Holds HelperThreads() to `helpers` (-1: as the processor allows, as the program starts) and returns
// the count it replaces, so that a test can run the work both alone and shared on any machine.
int HoldHelperThreads(int helpers);

// Runs part(from, to) over [0, n) in parts of whole groups of `group` values: the caller's thread
// and, for n of `least` and more, HelperThreads() more, each an even share; where no thread can be
// started the caller's thread runs that part too. Returns once every part is done; where a part
// throws, every other part is still done and every thread ended before the first exception thrown
// (the caller's part's before a helper's) goes on to the caller.
template <typename Part>
void InParts(size_t n, size_t least, size_t group, Part part) {
    const size_t helpers = n >= least ? static_cast<size_t>(HelperThreads()) : 0;
    if (helpers == 0) return part(size_t{0}, n);
    // Whole groups, enough of them for the caller's thread and each helper to take one share.
    const size_t share = ((n + helpers) / (helpers + 1) + group - 1) / group * group;
    // Room made before any thread starts: a thread still running as the list unwinds would end the
    // program.
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    std::vector<std::exception_ptr> failures(helpers + 1);
    const auto run = [&part](size_t from, size_t to, std::exception_ptr& failure) {
        try {
            part(from, to);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    size_t done = share;  // the caller's share, the first
    for (size_t h = 0; h < helpers && done < n; ++h, done += share) {
        const size_t from = done, to = std::min(n, done + share);
        std::exception_ptr& failure = failures[h + 1];
        try {
            threads.emplace_back([&run, from, to, &failure] { run(from, to, failure); });
        } catch (...) {
            run(from, to, failure);
        }
    }
    run(size_t{0}, std::min(n, share), failures[0]);
    for (auto& t : threads) t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace lq
