#pragma once
// Small metafiles written with libUEMF for the player's tests. Each holds the same picture on a
// 1000 x 1000 logical area: a red filled square at 100..400 with a black outline, a blue dashed
// line across at y 500, a black Japanese text at (100, 600) 100 units high, and a 2 x 2 green
// bitmap stretched over 600..900.

#include <QByteArray>

namespace lqtest {

enum class MetafileFixture { Emf, Wmf, PlaceableWmf };

QByteArray MakeMetafileFixture(MetafileFixture kind);

}  // namespace lqtest
