// The status texts of a table's notes and refusals (table_reading.h): what a table leaves out or
// reads otherwise than written, and why a file is refused.

#include <QString>

#include "formats/text_tables/table_reading.h"

namespace lq {

// `line` counts from 1, as LineNumberAt gives it for the first such row's byte; ReadTable adds
// this note only where rowsBefore is above 0, and the other "%2行目" texts take their line the same
// way.
QString RowsBeforeTableText(int64_t rows, int64_t line) {
    return QStringLiteral("表の前の数値の行%1行（%2行目から）は読み込みませんでした").arg(rows).arg(line);
}

QString LinesPassedText(int64_t lines, int64_t line) {
    return QStringLiteral("表の途中にある表の行でない行%1行（%2行目から）は読み飛ばしました")
        .arg(lines)
        .arg(line);
}

QString WordCellsText(int64_t cells, int64_t line, const QString& word) {
    return QStringLiteral("数値でないセル%1個（%2行目の「%3」から）は空欄として読みました")
        .arg(cells)
        .arg(line)
        .arg(word);
}

QString BeyondRangeText(int64_t cells, int64_t line, const QString& number) {
    return QStringLiteral(
               "扱える範囲（±3.4E+38）を超える数値%1個（%2行目の「%3」から）は空欄として読みました")
        .arg(cells)
        .arg(line)
        .arg(number);
}

// `column` counts from 0 in the table, so column 0 is written as column 1; ReadTable uses this one
// text for both the index column and the point-number column.
QString IndexColumnText(int column) {
    return QStringLiteral("%1列目は行番号のため読み込みませんでした").arg(column + 1);
}

QString SecondXColumnText(int column) {
    return QStringLiteral("%1列目は2つ目の横軸のため読み込みませんでした").arg(column + 1);
}

QString OneNumberColumnsText(int columns) {
    return QStringLiteral("値が1つだけの列%1個は読み込みませんでした").arg(columns);
}

QString BeyondLastRowText(int64_t numbers) {
    return QStringLiteral("最後の行より右の列の値%1個は読み込みませんでした").arg(numbers);
}

QString WithoutXText(int64_t numbers) {
    return QStringLiteral("横軸の値がない行の値%1個は読み込みませんでした").arg(numbers);
}

QString NewScansText(int64_t turns) {
    return QStringLiteral("横軸が%1回戻るため、スキャンごとに分けて読み込みました").arg(turns);
}

QString TitleUnitText(int column, const QString& unit) {
    return QStringLiteral("%1列目の横軸は見出しの単位（%2）で読みました").arg(column + 1).arg(unit);
}

QString AcrossRowsText() {
    return QStringLiteral("1行目の数値を横軸、1列目の数値を名前として、行ごとのスペクトルとして読みました");
}

QString DownColumnsText() {
    return QStringLiteral(
        "1行目と1列目のどちらも横軸になりうるため、1列目を横軸、1行目の数値を名前として、"
        "列ごとのスペクトルとして読みました");
}

QString XOnGridText(int64_t moved) {
    return QStringLiteral("書かれた桁より細かい間隔の横軸の値%1個を等間隔の位置に置きました").arg(moved);
}

// Traced: with 1500 spectra in the table and 1000 read, the text names spectrum 1001 on, 500 of
// them, over the 1000 read at once; ReadTable asks for it only where inTable exceeds what was
// read.
QString SpectraReadText(int64_t inTable, int64_t read) {
    return QStringLiteral("%1番目から後のスペクトル%2個は、一度に読める%3個を超えるため読み込みませんでした")
        .arg(read + 1)
        .arg(inTable - read)
        .arg(read);
}

QString LaterTableText(int64_t line) {
    return QStringLiteral("%1行目からの表は読み込みませんでした").arg(line);
}

QString EndLineNumbersText(int64_t line, int64_t numbers) {
    return QStringLiteral("%1行目は表の終わりの行として、その数値%2個は読み込みませんでした")
        .arg(line)
        .arg(numbers);
}

QString CommentRowsText(int64_t lines, int64_t line) {
    return QStringLiteral("表の後の数値の行%1行（%2行目から）はコメントとして読みました")
        .arg(lines)
        .arg(line);
}

QString RowLimitText(int64_t rows) {
    return QStringLiteral("表の行数が上限の%1行を超えるため読み込めません").arg(rows);
}

// `mark` is the ',' or '.' that SettleOpenMarks left untold, shown as one character; this text is
// a refusal, not a note.
QString UntoldMarkText(int column, char mark) {
    return QStringLiteral("%1列目の「%2」が桁区切りか小数点か決められないため読み込めません")
        .arg(column + 1)
        .arg(QChar(mark));
}

// The cell is the first word of two like lines that NoTableText found, decoded as code page 932.
QString UnreadCellText(int64_t line, const QString& cell) {
    return QStringLiteral("ファイルが違います（%1行目の「%2」が数値でないため表として読めません）")
        .arg(line)
        .arg(cell);
}

// The refusal ReadTable gives where LayOutTable marks the table tooSparse.
QString TooSparseText() {
    return QStringLiteral("行の長さが大きく異なる表のため読み込めません");
}

}  // namespace lq
