#pragma once
// Builds small compound documents (structured storage files) byte by byte for the reader tests:
// header block, sector table, mini sector table, directory entries, mini stream and large streams,
// placed in the file in an order the test chooses.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace cfbtest {

class CfbBuilder {
public:
    // 9: 512-byte sectors (version 3); 12: 4096-byte sectors (version 4).
    explicit CfbBuilder(int sectorShift = 9) : shift_(sectorShift) {}

    // Directory entries after the root entry, in the order they are added. Streams under 4096
    // bytes go into the mini stream, larger ones into regular sectors.
    CfbBuilder& Stream(const QString& name, const QByteArray& data);
    CfbBuilder& Storage(const QString& name);

    // File order of the sectors, one letter a sector: 'F' sector table, 'D' directory, 'M' mini
    // sector table, 'S' mini stream, 'L' the next large stream (all its sectors), '.' an unused
    // sector. Sectors still needed after the letters follow in the order F D M S L.
    CfbBuilder& Layout(const QString& letters) {
        layout_ = letters;
        return *this;
    }
    // Large streams go into the file in the reverse of their directory order.
    CfbBuilder& ReverseLargeStreams() {
        reverseLarge_ = true;
        return *this;
    }

    QByteArray Build();

    // After Build: where things went.
    int32_t StartSector(const QString& name) const { return start_.at(name); }
    int64_t EntryOffset(const QString& name) const { return entryOffset_.at(name); }
    int64_t SectorOffset(int32_t sector) const { return (static_cast<int64_t>(sector) + 1) << shift_; }
    int32_t SectorSize() const { return 1 << shift_; }

private:
    struct Entry {
        QString name;
        int type = 2;  // 1 storage, 2 stream
        QByteArray data;
    };
    int shift_;
    QString layout_;
    bool reverseLarge_ = false;
    std::vector<Entry> entries_;
    std::map<QString, int32_t> start_;
    std::map<QString, int64_t> entryOffset_;
};

// The UTF-16LE bytes of a text, without a terminator.
QByteArray Utf16Bytes(const QString& text);

}  // namespace cfbtest
