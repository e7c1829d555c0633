/*
 * Splits a QtTest class's test functions across several runs, round-robin. testFunctions reads the
 * test slots from the meta-object, and shardFunctions keeps every count-th one starting at index.
 * exec reads BROKER_TEST_SHARD and passes the chosen names to QTest::qExec as extra arguments. It
 * runs normally when the variable is unset or a function is named on the command line.
 */
#include "TestShards.h"

#include <QMetaMethod>

#include <cstdio>

namespace TestShards {

QStringList testFunctions(const QObject *object)
{
    // QtTest calls these fixture functions itself, so they are not listed as test functions.
    static const QByteArrayList fixture = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QStringList out;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || method.returnType() != QMetaType::Void)
            continue;
        const QByteArray name = method.name();
        // QtTest runs a _data function for its test, so it is not listed separately.
        if (fixture.contains(name) || name.endsWith("_data"))
            continue;
        out.append(QString::fromLatin1(name));
    }
    return out;
}

// Example: functions a, b, c, d, e with index 1 and count 2 give b and d. An invalid index or
// count gives an empty list, which exec reports as an error.
QStringList shardFunctions(const QStringList &functions, int index, int count)
{
    QStringList out;
    if (count <= 0 || index < 0 || index >= count)
        return out;
    for (int i = index; i < functions.size(); i += count)
        out.append(functions.at(i));
    return out;
}

int exec(QObject *testObject, int argc, char **argv)
{
    const QByteArray shard = qgetenv("BROKER_TEST_SHARD");
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // A function named on the command line (anything not an option or an
    // option's value) runs as asked, whatever the shard.
    bool named = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.startsWith(QLatin1Char('-'))) {
            // Options with a value: skip it.
            static const QStringList withValue = {QStringLiteral("-o"), QStringLiteral("-eventdelay"),
                                                  QStringLiteral("-keydelay"), QStringLiteral("-mousedelay"),
                                                  QStringLiteral("-maxwarnings"), QStringLiteral("-platform"),
                                                  QStringLiteral("-repeat"), QStringLiteral("-minimumvalue"),
                                                  QStringLiteral("-minimumtotal"), QStringLiteral("-iterations"),
                                                  QStringLiteral("-median"), QStringLiteral("-seed")};
            // The value after one of these options would otherwise be taken for a function name.
            if (withValue.contains(argument))
                ++i;
            continue;
        }
        named = true;
    }
    if (shard.isEmpty() || named)
        return QTest::qExec(testObject, arguments);

    const QList<QByteArray> parts = shard.split('/');
    bool indexOk = false;
    bool countOk = false;
    // Anything but exactly two slash-separated integers leaves an ok flag false. For example,
    // "2/3" gives index 2 of 3, while "3" alone gives index -1.
    const int index = parts.size() == 2 ? parts.at(0).toInt(&indexOk) : -1;
    const int count = parts.size() == 2 ? parts.at(1).toInt(&countOk) : 0;
    const QStringList functions = shardFunctions(testFunctions(testObject), index, count);
    // An index past the function count, such as 5/6 with four functions, selects nothing. The
    // program then fails with exit code 1 instead of running the whole class.
    if (!indexOk || !countOk || functions.isEmpty()) {
        std::fprintf(stderr, "BROKER_TEST_SHARD=%s names no test function of %s\n", shard.constData(),
                     testObject->metaObject()->className());
        return 1;
    }
    return QTest::qExec(testObject, arguments + functions);
}

} // namespace TestShards
