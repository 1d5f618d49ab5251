#pragma once
// The system clipboard as the program's text boxes use it. A copy puts the plain text, RTF for
// other programs and the same RTF under the program's own type on it, in the formats of
// platform/richtext/clipboard_text.h. Bitmaps go on it as images, which other programs read in the
// image formats they ask for.
//
// Pictures: a metafile goes on it as its own bytes (image/x-emf or image/x-wmf) together with an
// image of it, so that programs that know no metafile still paste it; a raster picture as its
// image. A picture is taken in the order EMF, WMF, bitmap: the first that reads as a picture wins.

#include <QString>

class QImage;
class QMimeData;

namespace lq {

class StdPicture;

class Clipboard {
public:
    // Replaces what the system clipboard holds.
    static void SetText(const QString& plain, const QString& rtf = QString());
    // The system clipboard's plain text, as ClipboardText::PlainText reads it.
    static QString GetText();

    // Empties the system clipboard and puts `image` on it as a bitmap. False for a null image.
    static bool SetImage(const QImage& image);
    // The bitmap on the system clipboard; a null image when it holds none.
    static QImage GetImage();

    // The mime types under which metafile bytes travel.
    static QString EmfType();
    static QString WmfType();
    // Empties the system clipboard.
    static void Clear();
    // True when the system clipboard holds an image or metafile bytes.
    static bool HoldsPicture();
    // The picture on the system clipboard: its EMF bytes, else its WMF bytes, else its image,
    // the first that reads as a picture. An empty picture when none does.
    static StdPicture GetPicture();
    // Empties the system clipboard and puts `picture` on it. False for an empty picture (the
    // clipboard is left empty then).
    static bool SetPicture(const StdPicture& picture);
    // The data SetPicture puts on the clipboard; null for an empty picture.
    static QMimeData* PictureData(const StdPicture& picture);
};

}  // namespace lq
