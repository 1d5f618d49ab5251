/*
 * Gives tests paths to real files, fixtures, tools and kept pictures, reads and writes files and
 * PDFs, and swaps the font tables. Missing data or tools are recorded as gtest failures rather
 * than thrown, so the test runs on and is reported failed. FreshProgramFolder and ScopedFontTable
 * change process-wide state: LUMAQUILL_HOME and the font tables.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/font_services.h"
#include "core/state.h"

namespace lqtest {

// The slot must be a valid, non-negative index into SpectrumSlots.
QByteArray DisplayRowBytes(int16_t slot) {
    return DisplayRowBytes(lq::SpectrumSlots[static_cast<size_t>(slot)]);
}

QByteArray DisplayRowBytes(const lq::SpectrumRecord& r) {
    const lq::DisplayTable& d = r.DisplayData;
    QByteArray bytes;
    // The order is primary Ys, primary Zs, secondary Ys, secondary Zs. A null row or a Count of 0
    // adds nothing, so a Count of 3 with all four rows present gives 4 × 3 × 4 = 48 bytes.
    const auto add = [&](const float* values) {
        if (values && d.Count > 0)
            bytes.append(reinterpret_cast<const char*>(values),
                         static_cast<qsizetype>(d.Count * sizeof(float)));
    };
    for (int row : {lq::DisplayTable::kPrimaryRow, lq::DisplayTable::kSecondaryRow}) {
        add(d.Ys(row));
        add(d.Zs(row));
    }
    return bytes;
}

QString TestDataFolder() {
    const QString named = qEnvironmentVariable("LQ_TESTDATA_DIR");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral(LQ_TESTDATA_DIR) : named);
}

bool HasTestData() {
    // An unset or non-numeric LQ_REQUIRE_TESTDATA reads as 0, so only a nonzero number turns a
    // missing folder into a failure.
    const bool present = QFileInfo(TestDataFolder()).isDir();
    // Where the folder is expected (.ci/run sets LQ_REQUIRE_TESTDATA there), its absence fails the
    // test that asked for it rather than skip it.
    if (!present && qEnvironmentVariableIntValue("LQ_REQUIRE_TESTDATA") != 0)
        ADD_FAILURE() << MissingTestData() << ", and LQ_REQUIRE_TESTDATA asks for it";
    return present;
}

std::string MissingTestData() {
    return "the folder of real files " + TestDataFolder().toStdString() +
           " is missing (a fresh clone has none; LQ_TESTDATA_DIR names one elsewhere): its files were not read";
}

QString TestDataPath(const QString& relative) {
    if (!HasTestData()) ADD_FAILURE() << "reads " << relative.toStdString() << " without first skipping: " << MissingTestData();
    // The path is returned even after the failure.
    return QDir::cleanPath(TestDataFolder() + QLatin1Char('/') + relative);
}

QString ToolPath(const QString& program, const char* package) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        ADD_FAILURE() << "needs " << program.toStdString() << " (package " << package
                      << ", which scripts/install-deps installs)";
    return path;
}

QString KeptPicturePath(const QString& name) {
    // The folder lies beside the executable, outside TMPDIR, so it outlives the run.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/test-pictures");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QString FixturePath(const QString& relative) {
    return QDir::cleanPath(QStringLiteral(LQ_FIXTURES_DIR) + QLatin1Char('/') + relative);
}

QString FreshProgramFolder() {
    // Every folder is kept until the program exits, and each call points LUMAQUILL_HOME at the
    // newest.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString path = dirs.back()->path();
    qputenv("LUMAQUILL_HOME", QFile::encodeName(path));
    return path;
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // An empty file may read as a null array; making it non-null keeps null meaning only that the
    // open failed.
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

bool IsWholePdf(const QByteArray& bytes) {
    // The trimmed call lets a trailing newline follow "%%EOF".
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT returns from PutFile only, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QStringList EveryEntry(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QSizeF PdfPageSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the first MediaBox at origin 0 0 counts: "/MediaBox [0 0 595 842]" gives 595 × 842.
    const QString text = QString::fromLatin1(f.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"))
            .match(text);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

std::vector<lq::ScreenFont> FakeFontTable() {
    return {
        {QStringLiteral("Fake Sans"), 0},     {QStringLiteral("Fake Gothic"), 128},
        {QStringLiteral("Fake Math"), 2},     {QStringLiteral("Fake Serif"), 0},
        {QStringLiteral("Fake Mincho"), 128}, {QStringLiteral("Fake Symbols"), 2},
    };
}

ScopedFontTable::ScopedFontTable(const std::vector<lq::ScreenFont>& fonts) {
    lq::InitPrintTablesFrom(fonts);
}

ScopedFontTable::~ScopedFontTable() {
    // Restores the tables from the real screen fonts, not from any table set before, so nested
    // scopes end on the real table.
    lq::InitPrintTables();
}

}  // namespace lqtest
