#pragma once
// The folder lq_screenshots saves its pictures in (the first argument of the tool).

#include <QString>

namespace lqshots {

QString PictureFolder();
// The path of a picture file in the folder.
QString PicturePath(const QString& name);

}  // namespace lqshots
