#pragma once
// The spectra an ASCII table gives, made from its model (ascii_table.h) and the layout of its
// columns (ascii_columns.h), and what it leaves out. Nothing is left out in silence: from the first
// row of numbers found on, every number of the rows up to the table's end lands in a spectrum or
// is counted in a note of the status line with the reason (rows before the table, a column that
// counts the rows, a second x column, a column of one number, columns beyond the last row's reach, values
// without an x, points at 0 or below, spectra beyond the most a table gives), and what it read otherwise
// than written (lines passed over between rows, words among the numbers read as empty cells). The reading
// states this as numbers read = numbers placed + numbers said. A number of an x column is placed where its
// row gives a point, or gives none at all (every value of the row is missing: the abscissa of a gap), and
// said where the row's points are all said.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/spectrum.h"
#include "formats/text_tables/ascii_table.h"

namespace lq {

// Numbers of a table's rows: read = placed + said.
struct TableNumbers {
    int64_t read = 0;
    int64_t placed = 0;
    int64_t said = 0;
};

struct TableReading {
    // The text the table is read from: the file's bytes, or for a file in UTF-16 with its
    // byte-order mark, its text in UTF-8 behind the UTF-8 mark.
    QByteArray text;
    // The table's model; the placing of a table of very many columns uses its cells up (cells
    // then empty).
    AsciiTable table;
    // The spectra read, at most `most`: their points (x in nm, in the rows' order, sorted
    // where a value written a little early put one out of it) and their names (Comment).
    std::vector<SpectrumRecord> spectra;
    int64_t inTable = 0;  // spectra of the table that hold a point
    // What the status line says of the table, note by note, in order.
    QStringList notes;
    // Not empty: the file is refused and the status line says this.
    QString refusal;
    TableNumbers numbers;
};

// Hands back the pages of the file's bytes from `at` for `length` bytes, which the reader is done
// with (MappedFile::Forget): a later read of them reads the file again.
using DoneWithBytes = std::function<void(qsizetype at, qsizetype length)>;

// Reads the table of a whole file's `bytes` with the unit and kind its header lines leave, into at
// most `most` spectra. The reading's text shares the bytes (or holds UTF-8 made from them). Once
// the table's model holds the cells of its rows, the bytes are handed to `doneWith`: the spectra are
// made from the model, and the few lines read after it (titles, the lines after the table) are read
// again from the file.
TableReading ReadTable(const QByteArray& bytes, int most, const DoneWithBytes& doneWith = {});

// The line of `bytes` that holds byte `pos`, counted from 1 as an editor counts them.
int64_t LineNumberAt(const QByteArray& bytes, qsizetype pos);

// The status texts of a table's notes and refusals (table_notes.cpp).
QString RowsBeforeTableText(int64_t rows, int64_t line);
QString LinesPassedText(int64_t lines, int64_t line);
QString WordCellsText(int64_t cells, int64_t line, const QString& word);
QString BeyondRangeText(int64_t cells, int64_t line, const QString& number);
QString IndexColumnText(int column);
QString SecondXColumnText(int column);
QString OneNumberColumnsText(int columns);
QString BeyondLastRowText(int64_t numbers);
QString WithoutXText(int64_t numbers);
QString NewScansText(int64_t turns);
QString XOnGridText(int64_t moved);
QString AcrossRowsText();
QString DownColumnsText();
QString TitleUnitText(int column, const QString& unit);
QString SpectraReadText(int64_t inTable, int64_t read);
QString LaterTableText(int64_t line);
QString EndLineNumbersText(int64_t line, int64_t numbers);
QString CommentRowsText(int64_t lines, int64_t line);
QString RowLimitText(int64_t rows);
QString UntoldMarkText(int column, char mark);
QString TooSparseText();
QString UnreadCellText(int64_t line, const QString& cell);
// Why a file holds no table: the first line of numbers that a word keeps from being a row, named
// with its word, else "ファイルが違います".
QString NoTableText(const QByteArray& bytes);

}  // namespace lq
