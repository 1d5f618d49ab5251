#pragma once
// Helpers shared by every test program.

#include <QSizeF>
#include <QString>
#include <vector>

#include "platform/fonts.h"

namespace lqtest {

// Path of a real instrument file under the shared test data folder.
QString TestDataPath(const QString& relative);
// Path of a fixture kept in tests/fixtures.
QString FixturePath(const QString& relative);
// A fresh empty folder for this test (removed at exit), also set as LUMAQUILL_HOME.
QString FreshProgramFolder();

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
