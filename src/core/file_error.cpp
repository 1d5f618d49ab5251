#include "core/file_error.h"

#include "core/message_box.h"
#include "platform/forms/beep.h"

namespace lq {
namespace {

struct ErrorText {
    int32_t number;
    const char16_t* text;
};

constexpr ErrorText kErrorTexts[] = {
    // The errors a file routine meets, each with its fixed text.
    {6, u"オーバーフローしました"},
    {7, u"メモリーが不足しています"},
    {9, u"インデックスが有効範囲にありません"},
    {11, u"0 で除算しました"},
    {14, u"文字列領域が不足しています"},
    {52, u"ファイル名が正しくありません"},
    {53, u"ファイルが見つかりません"},
    {54, u"このモードではファイルをオープンできません"},
    {55, u"ファイルはすでにオープンされています"},
    {57, u"内部ディスクエラーが発生しました"},
    {61, u"ディスクがいっぱいです"},
    {62, u"ファイルの EOF 記号が標準と異なります"
         u"または、EOF 記号を越えてデータを読み込もうとしました"},
    {64, u"ファイル名が正しくありません"},
    {68, u"デバイスが準備されていません"},
    {71, u"ディスクをドライブに入れてドアを閉じて下さい"},
    {76, u"指定したパスが存在しません"},
    // Other run-time errors the platform layer reports.
    {5, u"プロシージャの呼び出し、または引数が不正です"},
    {13, u"型が一致しません"},
    {58, u"既に同名のファイルが存在しています"},
    {59, u"レコード長が一致しません"},
    {63, u"レコード番号が不正です"},
    {67, u"ファイルが多すぎます"},
    {70, u"書き込みできません"},
    {74, u"ほかのディスクを指定して名前を変更することはできません"},
    {75, u"パス名が無効です"},
};

}  // namespace

QString FileErrorText(int32_t errorNumber) {
    for (const ErrorText& e : kErrorTexts)
        if (e.number == errorNumber) return QString::fromUtf16(e.text);
    return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです");
}

int16_t ShowFileError(int32_t errorNumber, const QString& context) {
    if (errorNumber == 0) return kFileErrorRetry;
    Beep();
    const int32_t style = (errorNumber == 71 ? kStyleOkCancel : kStyleOk) | kStyleExclamation;
    QString message = FileErrorText(errorNumber);
    if (!context.isEmpty()) message += QLatin1Char('(') + context + QLatin1Char(')');
    switch (ShowMessage(message, style, QStringLiteral("ディスク エラー"))) {
        case kAnswerOk:
        case kAnswerRetry:
            return errorNumber == 71 ? kFileErrorRetry : kFileErrorGiveUp;
        case kAnswerCancel:
        case kAnswerAbort:
            return kFileErrorGiveUp;
        case kAnswerIgnore:
            return kFileErrorContinue;
        default:
            return kFileErrorUnknown;
    }
}

}  // namespace lq
