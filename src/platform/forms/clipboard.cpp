/*
 * Moves text, bitmaps and pictures between the program and the system clipboard. Text goes through
 * ClipboardText's mime data. A metafile picture goes on as its bytes under its own type, with a
 * rendered image on white beside them; a raster picture goes on as its image alone. Reading a
 * picture tries EMF, then WMF, then any image, and keeps a metafile only when its bytes load as
 * the expected format.
 */
#include "platform/forms/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "platform/drawing/painter_surface.h"
#include "platform/metafile/picture.h"
#include "platform/richtext/clipboard_text.h"

namespace lq {
namespace {

// Longest side of the image that goes with a metafile: a header may claim any size.
constexpr int kMetafileImageLimit = 4096;

// The metafile drawn on white at its own size (96 pixels per inch), within the limit; a null
// image when its header gives no size or the player cannot draw it.
QImage MetafileImage(const StdPicture& picture) {
    const QSize himetric = picture.HimetricSize();
    if (himetric.width() <= 0 || himetric.height() <= 0) return {};
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch, so a width of 2540 gives 96
    // pixels.
    double w = himetric.width() * 96.0 / 2540.0;
    double h = himetric.height() * 96.0 / 2540.0;
    // The scale only ever shrinks: a 20000 by 10000 pixel metafile scales by 4096/20000 to 4096 by
    // 2048. Smaller ones keep their size, and each side is at least one pixel.
    const double scale = std::min(1.0, kMetafileImageLimit / std::max(w, h));
    w = std::max(1.0, std::round(w * scale));
    h = std::max(1.0, std::round(h * scale));
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    bool drawn = false;
    {
        PainterSurface surface(image);
        drawn = picture.Draw(surface, {0, 0, image.width(), image.height()});
    }
    return drawn ? image : QImage();
}

}  // namespace

void Clipboard::SetText(const QString& plain, const QString& rtf) {
    QGuiApplication::clipboard()->setMimeData(ClipboardText::TextData(plain, rtf));
}

QString Clipboard::GetText() {
    return ClipboardText::PlainText(QGuiApplication::clipboard()->mimeData());
}

bool Clipboard::SetImage(const QImage& image) {
    if (image.isNull()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
    return true;
}

QImage Clipboard::GetImage() {
    return QGuiApplication::clipboard()->image();
}

QString Clipboard::EmfType() {
    return QStringLiteral("image/x-emf");
}

QString Clipboard::WmfType() {
    return QStringLiteral("image/x-wmf");
}

void Clipboard::Clear() {
    QGuiApplication::clipboard()->clear();
}

bool Clipboard::HoldsPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && (data->hasFormat(EmfType()) || data->hasFormat(WmfType()) || data->hasImage());
}

StdPicture Clipboard::GetPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return {};
    const std::pair<QString, StdPicture::Format> metafiles[] = {{EmfType(), StdPicture::Format::Emf},
                                                                {WmfType(), StdPicture::Format::Wmf}};
    for (const auto& [type, format] : metafiles) {
        if (!data->hasFormat(type)) continue;
        StdPicture picture = StdPicture::FromFileBytes(data->data(type));
        // Bytes that load as another format, or as nothing, are passed over in favour of the next
        // source.
        if (picture.Kind() == format) return picture;
    }
    if (data->hasImage()) return StdPicture::FromImage(qvariant_cast<QImage>(data->imageData()));
    return {};
}

QMimeData* Clipboard::PictureData(const StdPicture& picture) {
    if (picture.IsEmpty()) return nullptr;
    auto* data = new QMimeData;
    if (picture.IsMetafile()) {
        // The image travels beside the metafile bytes for readers that know no metafile; it is
        // left out when the metafile cannot be drawn.
        data->setData(picture.Kind() == StdPicture::Format::Emf ? EmfType() : WmfType(), picture.FileBytes());
        const QImage image = MetafileImage(picture);
        if (!image.isNull()) data->setImageData(image);
    } else {
        data->setImageData(picture.Image());
    }
    return data;
}

bool Clipboard::SetPicture(const StdPicture& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared before the empty-picture check, so an empty picture leaves the clipboard empty.
    clipboard->clear();
    QMimeData* data = PictureData(picture);
    if (data == nullptr) return false;
    clipboard->setMimeData(data);
    return true;
}

}  // namespace lq
