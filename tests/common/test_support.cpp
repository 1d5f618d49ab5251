#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace lqtest {

QString TestDataPath(const QString& relative) {
    return QDir::cleanPath(QStringLiteral(LQ_TESTDATA_DIR) + QLatin1Char('/') + relative);
}

QString FixturePath(const QString& relative) {
    return QDir::cleanPath(QStringLiteral(LQ_FIXTURES_DIR) + QLatin1Char('/') + relative);
}

QString FreshProgramFolder() {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString path = dirs.back()->path();
    qputenv("LUMAQUILL_HOME", QFile::encodeName(path));
    return path;
}

}  // namespace lqtest
