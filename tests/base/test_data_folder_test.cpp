// The folder of real files the tests read: without it they skip, unless LQ_REQUIRE_TESTDATA says it
// is expected, where its absence fails them.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

// Sets environment variables for its lifetime and puts their earlier values back.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> values) {
        for (const auto& [name, value] : values) {
            kept_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const Kept& k : kept_) k.wasSet ? (void)qputenv(k.name, k.value) : (void)qunsetenv(k.name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    struct Kept {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Kept> kept_;
};

TEST(TestDataFolder, AMissingFolderIsAFailureOnlyWhereItIsRequired) {
    QTemporaryDir dir;
    const QByteArray missing = QFile::encodeName(dir.path() + QStringLiteral("/none"));
    struct Case {
        const char* required;
        bool fails;
    };
    for (const Case& c : {Case{"", false}, Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(std::string("LQ_REQUIRE_TESTDATA=") + c.required);
        ScopedEnvironment env{{"LQ_TESTDATA_DIR", missing}, {"LQ_REQUIRE_TESTDATA", c.required}};
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(lqtest::HasTestData()), "LQ_REQUIRE_TESTDATA asks for it");
        else
            EXPECT_FALSE(lqtest::HasTestData());
    }
    // A folder that is there is no failure, required or not.
    ScopedEnvironment env{{"LQ_TESTDATA_DIR", QFile::encodeName(dir.path())}, {"LQ_REQUIRE_TESTDATA", "1"}};
    EXPECT_TRUE(lqtest::HasTestData());
}

}  // namespace
