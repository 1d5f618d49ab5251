#pragma once
// A picture as the page keeps it: the bytes of its image file, written back unchanged, and for the
// raster formats (BMP, ICO, JPEG, GIF, PNG) the decoded image. Pictures are decoded from memory,
// never through a file; an outside file can make the decoder allocate only up to a fixed limit. EMF
// and WMF pictures stay as their bytes, for the metafile player to draw. A picture made here from
// an image (a pasted bitmap) is kept as a BMP file.
//
// Copies share their bytes and their image, so holding one in several places costs nothing.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/metafile/metafile_player.h"

namespace lq {

class Surface;

class StdPicture {
public:
    enum class Format { None, Bmp, Ico, Jpeg, Gif, Png, Emf, Wmf };

    // Largest decoded image, in megabytes, that a picture file may ask for.
    static constexpr int kDecodeLimitMb = 256;

    StdPicture() = default;

    // A picture from the bytes of an image file. The format is told by the file's first bytes;
    // a raster file that does not decode (or would need more than the limit) gives an empty
    // picture, as does a file of any other format.
    static StdPicture FromFileBytes(const QByteArray& bytes);
    // The picture of an image file on disk, as the page's picture loader reads it: the file whole
    // (IsWholeFile), no larger than the decode limit, decoded as FromFileBytes does. An empty
    // picture when the file cannot be read or does not give a picture.
    static StdPicture FromFile(const QString& path);
    // Whether the bytes hold an image file of one of our formats whole, by the file's own
    // structure: a BMP's pixel rows, a PNG's chunks up to its end chunk, a JPEG's segments and
    // scans up to its end marker, a GIF's blocks up to its trailer, every image an icon's
    // directory names, a metafile's records up to its end record. A file cut short fails.
    static bool IsWholeFile(const QByteArray& bytes);
    // A picture of an image, kept as BMP file bytes; an empty picture for a null image.
    static StdPicture FromImage(const QImage& image);

    // The format the first bytes of an image file show; None when they show none of ours.
    static Format SniffFormat(const QByteArray& bytes);

    bool IsEmpty() const { return format_ == Format::None; }
    Format Kind() const { return format_; }
    bool IsMetafile() const { return format_ == Format::Emf || format_ == Format::Wmf; }
    // The image file's bytes, as read or as made.
    const QByteArray& FileBytes() const { return bytes_; }
    // The decoded image of a raster picture; a null image for a metafile or an empty picture.
    const QImage& Image() const { return image_; }
    // Size in pixels of a raster picture; an empty size otherwise.
    QSize Size() const { return image_.size(); }
    // The picture's size in hundredths of a millimetre: a metafile's from its header, a raster
    // picture's from its pixels at its own resolution (96 per inch when it gives none). Empty
    // when neither tells one.
    QSize HimetricSize() const;

    // Draws the picture into `rect` on any surface: a metafile played through the metafile
    // player, a raster picture stretched smoothly. Its top edge goes to rect.Top, so a rectangle
    // whose Top lies below its Bottom (a surface whose y grows upward) keeps it upright. False
    // for an empty picture or a metafile the player does not read.
    bool Draw(Surface& surface, const MetafileRect& rect) const;

    // Writes the picture's file, in its own format, to `path`: 0, or the file error number.
    int SaveToFile(const QString& path) const;

private:
    Format format_ = Format::None;
    QByteArray bytes_;
    QImage image_;
};

}  // namespace lq
