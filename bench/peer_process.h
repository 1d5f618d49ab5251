#pragma once
// A peer: another program's reader of the same file, run in its own language as a process that
// stays running (the scripts of bench/peers, installed by bench/peers/install). Each request "N"
// makes it read the file N times and answer the seconds those reads took inside it, so that its
// time holds neither its start nor the pipe. Its "_Reference" benchmark reports that time as the
// iteration's (UseManualTime), paired with ours by the ratio report.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

namespace lqbench {

class PeerProcess {
public:
    // Starts `program` with `arguments`; `missing` says what to install when it does not answer.
    PeerProcess(const QString& program, const QStringList& arguments, std::string missing)
        : missing_(std::move(missing)) {
        process_.setProgram(program);
        process_.setArguments(arguments);
        // The folder of the installed packages, where there is one (a Debian package needs none).
        if (QDir(QStringLiteral(LQ_PEER_PACKAGES)).exists()) process_.setWorkingDirectory(QStringLiteral(LQ_PEER_PACKAGES));
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        // One read answers whether the peer and its libraries are there.
        ok_ = process_.waitForStarted(10000) && Time(1) >= 0;
    }
    ~PeerProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("0\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
    }

    bool Ok() const { return ok_; }
    const std::string& Missing() const { return missing_; }

    // The seconds n reads took inside the peer; -1 when it gave no answer.
    double Time(int n) {
        process_.write(QByteArray::number(n) + '\n');
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(120000)) return -1;
        const QByteArray answer = process_.readLine().trimmed();
        if (!answer.endsWith(" ok")) return -1;
        bool number = false;
        const double seconds = answer.left(answer.indexOf(' ')).toDouble(&number);
        return number && seconds >= 0 ? seconds : -1;
    }

private:
    QProcess process_;
    std::string missing_;
    bool ok_ = false;
};

// The benchmark of a peer: one read each iteration, timed by the peer.
inline void RunPeer(benchmark::State& state, PeerProcess& peer) {
    if (!peer.Ok()) return state.SkipWithError(peer.Missing().c_str());
    for (auto _ : state) {
        const double seconds = peer.Time(1);
        if (seconds < 0) {
            state.SkipWithError("the peer gave no answer");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The JCAMP-DX peer (jcampconverter under node) reading `path`, one process for each file, started
// at the first use.
inline PeerProcess& JcampPeer(const QString& path) {
    static std::map<QString, std::unique_ptr<PeerProcess>> peers;
    std::unique_ptr<PeerProcess>& peer = peers[path];
    if (!peer)
        peer = std::make_unique<PeerProcess>(
            QStringLiteral("node"),
            QStringList{QStringLiteral(LQ_PEER_SCRIPTS "/jcamp_peer.mjs"), path, QStringLiteral(LQ_PEER_PACKAGES)},
            "node or the npm package jcampconverter is missing: run bench/peers/install");
    return *peer;
}

// The ".jws" peer (olefile and numpy under Debian's python) reading `path`, started at the first use.
inline PeerProcess& JwsPeer(const QString& path) {
    static PeerProcess peer(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral(LQ_PEER_SCRIPTS "/jws_peer.py"), path},
                            "python3-olefile or python3-numpy is missing: run bench/peers/install");
    return peer;
}

// The ASCII table peer (pandas.read_csv under Debian's python) reading `path`, its cells apart by
// `separator` and written with `decimal` as the decimal sign; one process for each path, started at
// its first use.
inline PeerProcess& PandasPeer(const QString& path, const QString& separator, const QString& decimal) {
    static std::map<QString, std::unique_ptr<PeerProcess>> peers;
    std::unique_ptr<PeerProcess>& peer = peers[path];
    if (!peer)
        peer = std::make_unique<PeerProcess>(QStringLiteral("/usr/bin/python3"),
                                             QStringList{QStringLiteral(LQ_PEER_SCRIPTS "/pandas_peer.py"), path,
                                                         separator, decimal},
                                             "python3-pandas is missing: run bench/peers/install");
    return *peer;
}

// A run of this benchmark program in a process of its own (a user's first load: the program's
// memory and pages fresh), started with `option` in each iteration. The process answers one line,
// "<seconds> ok", or "<seconds> ok <count>": the iteration's time is the seconds it took inside; the
// count, where given, goes into the counter `counted` (a mean over the iterations), the page faults
// unless told otherwise.
inline void RunInOwnProcess(benchmark::State& state, const QString& option, const char* counted = "faults") {
    double faults = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {option});
        if (!child.waitForFinished(120000)) {
            child.kill();
            state.SkipWithError("the run in a process of its own did not end");
            break;
        }
        const QList<QByteArray> answer = child.readAllStandardOutput().trimmed().split(' ');
        bool number = false;
        const double seconds = answer.value(0).toDouble(&number);
        if (!number || answer.value(1) != "ok") {
            state.SkipWithError("the run in a process of its own failed");
            break;
        }
        state.SetIterationTime(seconds);
        faults += answer.value(2).toDouble();
    }
    if (faults > 0) state.counters[counted] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

}  // namespace lqbench
