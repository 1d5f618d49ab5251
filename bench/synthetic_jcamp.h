#pragma once
// A synthetic JCAMP-DX file for the benchmarks of reading and loading: 1,000,000 points of a
// "(X++(Y..Y))" table in absorbance, ten ordinates a line (about 8 MB), written once into a
// temporary folder that lasts as long as the benchmark program.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace lqbench {

inline QByteArray PlainJcamp() {
    const int n = 1000000;
    QByteArray text =
        "##TITLE= bench\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n"
        "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 1E-6\r\n"
        "##DELTAX= 0.0005\r\n##NPOINTS= 1000000\r\n##XYDATA= (X++(Y..Y))\r\n";
    text.reserve(10 * n);
    for (int i = 0; i < n; i += 10) {
        text += QByteArray::number(200.0 + i * 0.0005, 'f', 4);
        for (int k = 0; k < 10; ++k) text += " " + QByteArray::number(150000 + (i + k) * 7919 % 900000);
        text += "\r\n";
    }
    text += "##END=\r\n";
    return text;
}

// The path of PlainJcamp's file.
inline const QString& PlainJcampPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("plain.jdx"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(PlainJcamp());
        return p;
    }();
    return path;
}

}  // namespace lqbench
