#include <QtTest>
class T : public QObject { Q_OBJECT private Q_SLOTS: void a() {} };
QTEST_MAIN(T)
#include "tst_detailmap.moc"
