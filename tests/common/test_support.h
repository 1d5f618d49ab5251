#pragma once
// Helpers shared by every test program.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/drawing/fonts.h"

namespace lqtest {

// Path of a real instrument file under the shared test data folder.
QString TestDataPath(const QString& relative);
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

// The display rows of SpectrumSlots[slot] as bytes, to compare two makings bit for bit.
QByteArray DisplayRowBytes(int16_t slot);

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
