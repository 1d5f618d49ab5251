/*
 * Builds a compound document in memory. Stream and Storage queue directory entries, Layout and
 * ReverseLargeStreams set the sector order, and Build lays everything out. Build sorts streams
 * into the mini stream or regular sectors and counts the sectors each part needs. It then numbers
 * sectors in layout order, fills the sector chains and writes the header, tables, data and
 * directory into a ByteImage. StartSector and EntryOffset read maps that only Build fills, so they
 * are valid only after it.
 */
#include "cfb_builder.h"

#include <algorithm>
#include <stdexcept>

#include "byte_image.h"

namespace cfbtest {
namespace {

// Sector table markers: free, end of a chain, and a sector that holds the sector table itself.
constexpr int32_t kFree = -1;
constexpr int32_t kEndOfChain = -2;
constexpr int32_t kFatSector = -3;
// Mini sectors are 64 bytes; streams below the cutoff, which is also written to header offset 56,
// go into the mini stream.
constexpr int kMini = 64;
constexpr int kCutoff = 4096;

// Rounds up for positive b; for example, 100 bytes in 64-byte mini sectors gives 2.
int32_t CeilDiv(int64_t a, int64_t b) { return static_cast<int32_t>((a + b - 1) / b); }

}  // namespace

// Emits each UTF-16 code unit low byte first, so a character outside the BMP comes out as its two
// surrogate units.
QByteArray Utf16Bytes(const QString& text) {
    QByteArray b;
    for (QChar c : text) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b;
}

CfbBuilder& CfbBuilder::Stream(const QString& name, const QByteArray& data) {
    entries_.push_back({name, 2, data});
    return *this;
}

CfbBuilder& CfbBuilder::Storage(const QString& name) {
    entries_.push_back({name, 1, {}});
    return *this;
}

QByteArray CfbBuilder::Build() {
    const int ss = 1 << shift_;
    // 4-byte table entries per sector (128 for 512-byte sectors) and 128-byte directory entries
    // per sector (4 for 512).
    const int perSector = ss / 4;
    const int entriesPerSector = ss / 128;

    // Mini stream: every small stream in consecutive mini sectors, in directory order.
    QByteArray mini;
    std::vector<int32_t> miniFat;
    std::vector<int32_t> entryStart(entries_.size(), 0);
    std::vector<size_t> large;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.type != 2) continue;
        if (e.data.size() >= kCutoff) {
            large.push_back(i);
            continue;
        }
        // An empty stream takes no mini sectors and starts at end of chain.
        if (e.data.isEmpty()) {
            entryStart[i] = kEndOfChain;
            continue;
        }
        const int32_t first = static_cast<int32_t>(miniFat.size());
        const int32_t n = CeilDiv(e.data.size(), kMini);
        // Links the new mini sectors in sequence: with first 3 and n 2, miniFat[3] is 4 and
        // miniFat[4] is end of chain.
        for (int32_t k = 0; k < n; ++k) miniFat.push_back(k + 1 < n ? first + k + 1 : kEndOfChain);
        QByteArray padded = e.data;
        padded.append(QByteArray(n * kMini - e.data.size(), '\0'));
        mini.append(padded);
        entryStart[i] = first;
    }
    // Reversing changes only placement order; large[k] still maps each chain back to its own
    // entry.
    if (reverseLarge_) std::reverse(large.begin(), large.end());

    // The +1 is the root entry: 3 entries in 512-byte sectors fill 4 slots, so one directory
    // sector.
    const int32_t nDir = CeilDiv(static_cast<int64_t>(entries_.size()) + 1, entriesPerSector);
    const int32_t nMiniStream = CeilDiv(mini.size(), ss);
    const int32_t nMiniFat = CeilDiv(static_cast<int64_t>(miniFat.size()) * 4, ss);
    int32_t nLarge = 0;
    for (size_t i : large) nLarge += CeilDiv(entries_[i].data.size(), ss);
    const int32_t nFreeSlots = static_cast<int32_t>(layout_.count(QLatin1Char('.')));
    int32_t nFat = 1;
    // The sector table must also cover its own sectors, so nFat grows until it fits. With 200
    // other sectors and 128 entries a sector, 201 needs 2, then 202 still needs 2.
    for (;;) {
        const int32_t total = nFat + nDir + nMiniStream + nMiniFat + nLarge + nFreeSlots;
        const int32_t need = CeilDiv(total, perSector);
        if (need <= nFat) break;
        nFat = need;
    }
    // Only the 109 sector table ids in the header are written; no further id sectors are built.
    if (nFat > 109) throw std::runtime_error("builder: file too large");

    // Sector numbers in file order.
    std::vector<int32_t> fatSecs, dirSecs, miniFatSecs, miniSecs, freeSecs;
    std::vector<std::vector<int32_t>> largeSecs(large.size());
    size_t nextLarge = 0;
    int32_t next = 0;
    // A letter whose part already has enough sectors is skipped and takes no sector number, while
    // '.' always takes one.
    auto place = [&](QChar c) {
        switch (c.toLatin1()) {
        case 'F':
            if (static_cast<int32_t>(fatSecs.size()) < nFat) fatSecs.push_back(next++);
            break;
        case 'D':
            if (static_cast<int32_t>(dirSecs.size()) < nDir) dirSecs.push_back(next++);
            break;
        case 'M':
            if (static_cast<int32_t>(miniFatSecs.size()) < nMiniFat) miniFatSecs.push_back(next++);
            break;
        case 'S':
            if (static_cast<int32_t>(miniSecs.size()) < nMiniStream) miniSecs.push_back(next++);
            break;
        case 'L':
            if (nextLarge < large.size()) {
                const int32_t n = CeilDiv(entries_[large[nextLarge]].data.size(), ss);
                for (int32_t k = 0; k < n; ++k) largeSecs[nextLarge].push_back(next++);
                ++nextLarge;
            }
            break;
        case '.':
            freeSecs.push_back(next++);
            break;
        default:
            throw std::runtime_error("builder: unknown layout letter");
        }
    };
    for (QChar c : layout_) place(c);
    while (static_cast<int32_t>(fatSecs.size()) < nFat) place(QLatin1Char('F'));
    while (static_cast<int32_t>(dirSecs.size()) < nDir) place(QLatin1Char('D'));
    while (static_cast<int32_t>(miniFatSecs.size()) < nMiniFat) place(QLatin1Char('M'));
    while (static_cast<int32_t>(miniSecs.size()) < nMiniStream) place(QLatin1Char('S'));
    while (nextLarge < large.size()) place(QLatin1Char('L'));
    const int32_t total = next;

    // Entries past the last placed sector stay free up to the end of the last table sector.
    std::vector<int32_t> fat(static_cast<size_t>(nFat) * perSector, kFree);
    for (int32_t s : fatSecs) fat[s] = kFatSector;
    auto chain = [&](const std::vector<int32_t>& secs) {
        for (size_t k = 0; k < secs.size(); ++k) fat[secs[k]] = k + 1 < secs.size() ? secs[k + 1] : kEndOfChain;
    };
    chain(dirSecs);
    chain(miniFatSecs);
    chain(miniSecs);
    for (size_t k = 0; k < large.size(); ++k) {
        chain(largeSecs[k]);
        // A large stream holds at least 4096 bytes, so its chain is never empty.
        entryStart[large[k]] = largeSecs[k].front();
    }

    // The header takes one whole sector-sized block, so sector s starts at (s + 1) * ss.
    lqtest::ByteImage file(static_cast<qsizetype>(total + 1) * ss);
    auto sectorAt = [&](int32_t s) { return static_cast<qsizetype>(s + 1) * ss; };

    // Header.
    file.PutBytes(0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    // Minor version 0x3E, major version 4 or 3, the byte order mark, then the sector shift and a
    // mini sector shift of 6 (64 bytes).
    file.PutI16(24, 0x3E).PutI16(26, shift_ == 12 ? 4 : 3).PutBytes(28, {0xFE, 0xFF});
    file.PutI16(30, static_cast<int16_t>(shift_)).PutI16(32, 6);
    // The directory sector count at 40 is written only for 4096-byte sectors and stays 0
    // otherwise.
    file.PutI32(40, shift_ == 12 ? nDir : 0).PutI32(44, nFat).PutI32(48, dirSecs.front()).PutI32(56, kCutoff);
    file.PutI32(60, miniFatSecs.empty() ? kEndOfChain : miniFatSecs.front()).PutI32(64, nMiniFat);
    file.PutI32(68, kEndOfChain);
    for (int k = 0; k < 109; ++k) file.PutI32(76 + 4 * k, k < nFat ? fatSecs[k] : kFree);

    // Sector table and mini sector table.
    for (int32_t k = 0; k < nFat; ++k)
        for (int j = 0; j < perSector; ++j) file.PutI32(sectorAt(fatSecs[k]) + 4 * j, fat[k * perSector + j]);
    // The mini sector table is padded with free entries to whole sectors.
    std::vector<int32_t> miniFatFull(static_cast<size_t>(nMiniFat) * perSector, kFree);
    std::copy(miniFat.begin(), miniFat.end(), miniFatFull.begin());
    for (int32_t k = 0; k < nMiniFat; ++k)
        for (int j = 0; j < perSector; ++j) file.PutI32(sectorAt(miniFatSecs[k]) + 4 * j, miniFatFull[k * perSector + j]);

    // Mini stream and large streams.
    for (int32_t k = 0; k < nMiniStream; ++k) file.PutRaw(sectorAt(miniSecs[k]), mini.mid(k * ss, ss));
    for (size_t k = 0; k < large.size(); ++k) {
        const QByteArray& d = entries_[large[k]].data;
        for (size_t j = 0; j < largeSecs[k].size(); ++j)
            file.PutRaw(sectorAt(largeSecs[k][j]), d.mid(static_cast<qsizetype>(j) * ss, ss));
    }

    // Directory: the root, then every entry as the right sibling of the one before. Unused slots
    // are free entries: zero but for the three sibling and child ids.
    const int32_t nSlots = nDir * entriesPerSector;
    // Cleared so that a second Build does not keep names from the first.
    start_.clear();
    entryOffset_.clear();
    for (int32_t id = 0; id < nSlots; ++id) {
        const qsizetype at = sectorAt(dirSecs[id / entriesPerSector]) + static_cast<qsizetype>(id % entriesPerSector) * 128;
        // Every slot, used or free, gets -1 for its left sibling, right sibling and child ids.
        file.PutI32(at + 68, -1).PutI32(at + 72, -1).PutI32(at + 76, -1);
        // Slot 0 is the root and slots 1 to entries_.size() are the entries; later slots stay
        // free.
        if (id > static_cast<int32_t>(entries_.size())) continue;
        const bool root = id == 0;
        const QString name = root ? QStringLiteral("Root Entry") : entries_[id - 1].name;
        const QByteArray n = Utf16Bytes(name.left(31));
        // The length counts the name bytes plus a 2-byte terminator, which stays zero because the
        // image starts zero-filled: "Root Entry" gives 20 + 2 = 22.
        file.PutRaw(at, n).PutI16(at + 64, static_cast<int16_t>(n.size() + 2));
        file.PutU8(at + 66, root ? 5 : entries_[id - 1].type).PutU8(at + 67, 1);
        if (root) {
            // The root's child is entry 1, and each entry points to the next through its right
            // sibling.
            file.PutI32(at + 76, entries_.empty() ? -1 : 1);
            // The root's start and size describe the whole mini stream.
            file.PutI32(at + 116, miniSecs.empty() ? kEndOfChain : miniSecs.front());
            file.PutI32(at + 120, static_cast<int32_t>(mini.size()));
        } else {
            const Entry& en = entries_[id - 1];
            file.PutI32(at + 72, id < static_cast<int32_t>(entries_.size()) ? id + 1 : -1);
            file.PutI32(at + 116, en.type == 2 ? entryStart[id - 1] : 0);
            file.PutI32(at + 120, static_cast<int32_t>(en.data.size()));
            // Keyed by name, so a repeated name keeps only the last entry's values; storages
            // record 0.
            start_[name] = en.type == 2 ? entryStart[id - 1] : 0;
        }
        entryOffset_[name] = at;
    }
    return file.Bytes();
}

}  // namespace cfbtest
