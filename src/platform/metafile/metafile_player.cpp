/*
 * Recognises a metafile's kind from its leading bytes and sends each public call to the canvas
 * functions for that kind: EMF, an old-style file behind a 22-byte placeable header, or a bare
 * old-style file at offset 0. Each entry point sniffs the bytes again, so bytes matching no kind
 * give false, 1 or an empty size.
 */
#include "platform/metafile/metafile_player.h"

#include "platform/metafile/metafile_canvas.h"

namespace lq {
namespace {

// A file whose first four bytes read as this value is taken as placeable, its old-style header
// starting kPlaceableHeaderBytes in.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderBytes = 22;

metafile::Bytes View(const QByteArray& bytes) {
    return metafile::Bytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()));
}

}  // namespace

MetafileKind SniffMetafile(const QByteArray& bytes) {
    const metafile::Bytes file = View(bytes);
    if (metafile::IsEmfHeader(file)) return MetafileKind::Emf;
    // Once the key matches, a bad inner header gives None; there is no fall back to reading a bare
    // header at offset 0.
    if (file.U32(0) == kPlaceableKey)
        return metafile::IsWmfHeader(file, kPlaceableHeaderBytes) ? MetafileKind::PlaceableWmf
                                                                  : MetafileKind::None;
    // A bare file also needs the 16-bit word at offset 2 to equal 9.
    if (metafile::IsWmfHeader(file, 0) && file.U16(2) == 9) return MetafileKind::Wmf;
    return MetafileKind::None;
}

bool MetafileIsWhole(const QByteArray& bytes) {
    const metafile::Bytes file = View(bytes);
    switch (SniffMetafile(bytes)) {
        case MetafileKind::Emf:
            return metafile::EmfRecordsWhole(file);
        case MetafileKind::PlaceableWmf:
            return metafile::WmfRecordsWhole(file, kPlaceableHeaderBytes);
        case MetafileKind::Wmf:
            return metafile::WmfRecordsWhole(file, 0);
        case MetafileKind::None:
            break;
    }
    return false;
}

// Gives 0 when the records were played and 1 when the bytes are no known metafile.
int16_t PlayMetafileFile(const QByteArray& bytes, Surface& surface, const MetafileRect& rect) {
    const metafile::Bytes file = View(bytes);
    switch (SniffMetafile(bytes)) {
        case MetafileKind::Emf:
            metafile::PlayEmfRecords(file, surface, rect);
            return 0;
        case MetafileKind::PlaceableWmf:
            metafile::PlayWmfRecords(file, kPlaceableHeaderBytes, surface, rect);
            return 0;
        case MetafileKind::Wmf:
            metafile::PlayWmfRecords(file, 0, surface, rect);
            return 0;
        case MetafileKind::None:
            break;
    }
    return 1;
}

QSize MetafileSizeHimetric(const QByteArray& bytes) {
    const metafile::Bytes file = View(bytes);
    switch (SniffMetafile(bytes)) {
        case MetafileKind::Emf:
            return metafile::EmfFrameSize(file);
        case MetafileKind::PlaceableWmf: {
            // The placeable box's corners sit at offsets 6 to 12 and its units per inch at 14;
            // e.g. a 1440-wide box at 1440 per inch gives 1440 * 2540 / 1440 = 2540.
            const int inch = file.U16(14);
            const int w = std::abs(file.I16(10) - file.I16(6));
            const int h = std::abs(file.I16(12) - file.I16(8));
            if (inch == 0 || w == 0 || h == 0) return {};
            return QSize(static_cast<int>(int64_t{w} * 2540 / inch),
                         static_cast<int>(int64_t{h} * 2540 / inch));
        }
        case MetafileKind::Wmf: {
            // The window extent is taken at 96 units per inch: 960 units gives 960 * 2540 / 96 =
            // 25400.
            const QSize ext = metafile::WmfWindowExtent(file, 0);
            if (ext.width() == 0 || ext.height() == 0) return {};
            return QSize(std::abs(ext.width()) * 2540 / 96, std::abs(ext.height()) * 2540 / 96);
        }
        case MetafileKind::None:
            break;
    }
    return {};
}

}  // namespace lq
