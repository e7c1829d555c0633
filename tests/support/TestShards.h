#pragma once

#include <QObject>
#include <QStringList>
#include <QTest>

// A long test program split over several ctest entries (broker_test's
// SHARDS): with BROKER_TEST_SHARD="i/n" in the environment, and no test
// function named on the command line, the program runs only the test
// functions whose place among the class's test functions (counted from 0)
// is i modulo n. The entries of one program together run every function;
// each also runs initTestCase and cleanupTestCase. Without the variable the
// program runs as QTEST_MAIN's would.
namespace TestShards {

// The test functions of `object`'s class in declaration order, as QtTest
// finds them: private slots without parameters, other than the fixture's
// own functions and the data functions.
QStringList testFunctions(const QObject *object);

// The functions of shard `index` of `count`.
QStringList shardFunctions(const QStringList &functions, int index, int count);

// Runs the test object with the arguments, limited to the shard that the
// environment names.
int exec(QObject *testObject, int argc, char **argv);

} // namespace TestShards

// QTEST_MAIN for a program that may be split into shards.
#define BROKER_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                            \
        QTEST_MAIN_SETUP()                                                                                             \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return TestShards::exec(&tc, argc, argv);                                                                      \
    }
