#pragma once
// Helpers shared by every test program.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "core/spectrum.h"
#include "platform/drawing/fonts.h"

namespace lqtest {

// The folder of real files of instruments and other software (see its SOURCES.md): the one the
// environment variable LQ_TESTDATA_DIR names, else ../shared/testdata beside the checkout. A fresh
// clone has none.
QString TestDataFolder();
// Whether that folder is there. Where the environment variable LQ_REQUIRE_TESTDATA is set to a
// number other than 0, its absence is also a failure of the running test.
bool HasTestData();
// The one message of a test that goes without the folder, naming it.
std::string MissingTestData();
// Path of a real file in that folder. A test that reads one starts with LQ_SKIP_WITHOUT_TESTDATA();
// asked for while the folder is missing, the path fails the running test.
QString TestDataPath(const QString& relative);
// Where a test keeps a picture or a file it drew for a person to look at: test-pictures/ beside the
// test program (build/test-pictures/), kept after the run, and none of the temporary folder's.
QString KeptPicturePath(const QString& name);
// The path of an outside program a check runs (pdfinfo, xclip); where it is missing, a failure of
// the running test naming the package that scripts/install-deps installs it with, and an empty
// path: a check never passes for want of its tool.
QString ToolPath(const QString& program, const char* package);
// Path of a fixture kept in tests/fixtures.
QString FixturePath(const QString& relative);
// A fresh empty folder for this test (removed at exit), also set as LUMAQUILL_HOME.
QString FreshProgramFolder();

// The content of a file; a null array when there is none (an empty file gives an empty, not null,
// array).
QByteArray FileBytes(const QString& path);
// Writes a file with these bytes (a test failure when it cannot).
void PutFile(const QString& path, const QByteArray& bytes);
// Every entry of a folder by name, hidden ones included.
QStringList EveryEntry(const QString& folder);

// The values the display rows of SpectrumSlots[slot] hold, as bytes, to compare two makings bit for
// bit.
QByteArray DisplayRowBytes(int16_t slot);
QByteArray DisplayRowBytes(const lq::SpectrumRecord& r);

// Whether the bytes are a PDF file written to its end: the header and the closing "%%EOF".
bool IsWholePdf(const QByteArray& bytes);
// The size of the first page of a PDF file in points, from its MediaBox; empty when there is none.
QSizeF PdfPageSize(const QString& path);

// A screen font table without "Arial", "ＭＳ ゴシック" or "Symbol": three western faces and two
// Japanese ones, the last of each kind being "Fake Serif" (charset 0) and "Fake Mincho" (128).
std::vector<lq::ScreenFont> FakeFontTable();

// Sets the font tables up from `fonts` (InitPrintTablesFrom) for its lifetime, and from the real
// screen fonts again afterwards.
class ScopedFontTable {
public:
    explicit ScopedFontTable(const std::vector<lq::ScreenFont>& fonts);
    ~ScopedFontTable();
    ScopedFontTable(const ScopedFontTable&) = delete;
    ScopedFontTable& operator=(const ScopedFontTable&) = delete;
};

}  // namespace lqtest

// Skips the running test, with one message naming the folder, when the real files' folder is
// missing (fails it under LQ_REQUIRE_TESTDATA, see HasTestData). A test that also checks what needs no real file may run that first and end with it:
// the test then counts as skipped, unless what ran failed.
#define LQ_SKIP_WITHOUT_TESTDATA()                                                  \
    do {                                                                            \
        if (!lqtest::HasTestData()) GTEST_SKIP() << lqtest::MissingTestData();      \
    } while (false)
