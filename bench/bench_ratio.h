#pragma once
// Runs the benchmarks of one program and then prints each of ours beside its reference: the
// benchmark "Name_Reference" (same arguments) is the reference of "Name". The times compared are
// real times per iteration, the median of the repetitions (--benchmark_repetitions=N), else the
// one run. With repetitions the k-th run of ours is paired with the k-th of the reference and the
// ratios of the pairs are printed as min/median/max; run them with
// --benchmark_enable_random_interleaving=true so that the two of a pair ran close together. The
// machine is shared, so the ratios are the figures to read, not the times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace lqbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string key = Key(run);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[key] = seconds;
            } else {
                times_[key].push_back(seconds);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::vector<std::string> keys;
        for (const auto& [key, t] : times_) keys.push_back(key);
        for (const auto& [key, t] : medians_) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        bool header = false;
        for (const std::string& key : keys) {
            const auto cut = key.find("_Reference");
            if (cut == std::string::npos) continue;
            const std::string ours = key.substr(0, cut) + key.substr(cut + 10);
            const double ref = Median(key);
            const double mine = Median(ours);
            if (!(ref > 0) || !(mine > 0)) continue;
            if (!header) {
                std::printf("\n%-44s %12s %12s %8s  %s\n", "ours beside the reference (median)", "ours",
                            "reference", "ratio", "ratios of the pairs min/median/max");
                header = true;
            }
            std::printf("%-44s %9.3f ms %9.3f ms %7.2fx", ours.c_str(), mine * 1e3, ref * 1e3, mine / ref);
            std::vector<double> ratios = PairRatios(ours, key);
            if (ratios.size() > 1) {
                std::sort(ratios.begin(), ratios.end());
                std::printf("  %.2f/%.2f/%.2f", ratios.front(), MedianOfSorted(ratios), ratios.back());
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    static std::string Key(const Run& run) {
        std::string key = run.run_name.function_name;
        if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
        return key;
    }

    std::vector<double> PairRatios(const std::string& ours, const std::string& ref) const {
        std::vector<double> ratios;
        const auto a = times_.find(ours);
        const auto b = times_.find(ref);
        if (a == times_.end() || b == times_.end()) return ratios;
        const size_t n = std::min(a->second.size(), b->second.size());
        for (size_t k = 0; k < n; ++k)
            if (b->second[k] > 0) ratios.push_back(a->second[k] / b->second[k]);
        return ratios;
    }

    static double MedianOfSorted(const std::vector<double>& v) {
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    double Median(const std::string& key) const {
        if (const auto m = medians_.find(key); m != medians_.end()) return m->second;
        const auto t = times_.find(key);
        if (t == times_.end() || t->second.empty()) return 0;
        std::vector<double> v = t->second;
        std::sort(v.begin(), v.end());
        return MedianOfSorted(v);
    }

    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

// Runs the benchmarks selected on the command line with the ratio report at the end.
inline void RunWithRatios(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace lqbench
