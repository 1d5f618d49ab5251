#include "formats/instruments/spc_model.h"

#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// The model of a file by its first bytes. The first test whose bytes match decides; when its name
// check then fails there is no model. Bytes a short file does not have match nothing.
QString SniffModel(const ByteView& file) {
    const int b0 = file.Peek(0);
    const int b1 = file.Peek(1);
    if (b0 == 0x23 && b1 == 0x21)
        return ReadAnsiText(file, 2, 26) == QLatin1String("CAPTAIN-7 CLASS RECORD 1.0") ? QStringLiteral("V550")
                                                                                          : QString();
    if (b0 == 0x01 && b1 == 0x00) return QStringLiteral("UV2400");
    if ((b0 == 0x00 || b0 == 0x01) && b1 == 0xE0)
        return ReadAnsiText(file, 2, 6) == QLatin1String("RF-530") ? QStringLiteral("RF5300") : QString();
    if (b0 == 0x01 && b1 == 0xF0)
        return ReadAnsiText(file, 2, 6) == QLatin1String("RF-551") ? QStringLiteral("RF551") : QString();
    if (b0 == 0x57 && (b1 == 0x55 || b1 == 0x49)) return QStringLiteral("IR8300");
    if (b0 == 0xD0 && b1 == 0xCF && file.Peek(2) == 0x11 && file.Peek(3) == 0xE0) return QStringLiteral("UV2500");
    // The SPC layout of version byte 0x4B, whatever its flags byte says: its reader reads them.
    if (b1 == 0x4B) return QStringLiteral("VARIAN-IR");
    return QString();
}

}  // namespace

int16_t ReadModeSPC(const QString& path, QString& model) {
    model.clear();
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, QStringLiteral("at Read Mode SPC"));
    model = SniffModel(FileBufferView());
    return 0;
}

}  // namespace lq
