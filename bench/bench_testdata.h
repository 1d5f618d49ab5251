#pragma once
// The real files of instruments that some benchmarks read, found as the tests find them: in the
// folder the environment variable LQ_TESTDATA_DIR names, else ../shared/testdata beside the
// checkout (a fresh clone has none).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace lqbench {

inline QString TestDataPath(const QString& relative) {
    const QString named = qEnvironmentVariable("LQ_TESTDATA_DIR");
    return QDir::cleanPath((named.isEmpty() ? QStringLiteral(LQ_TESTDATA_DIR) : named) + QLatin1Char('/') + relative);
}

// Whether the real file is there; where it is not, the benchmark is skipped with a message naming
// it (call before the timed loop, which then does not run).
inline bool HasRealFile(benchmark::State& state, const QString& path) {
    if (QFileInfo(path).isFile()) return true;
    const QString why = QStringLiteral("the real file %1 is missing (the folder of real files is not there; "
                                       "LQ_TESTDATA_DIR names one elsewhere)")
                            .arg(path);
    state.SkipWithError(why.toStdString().c_str());
    return false;
}

}  // namespace lqbench
