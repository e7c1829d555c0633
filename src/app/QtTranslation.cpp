#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString QtTranslation::fileName()
{
    return QStringLiteral("qtbase_zh_CN");
}

QString QtTranslation::directory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslation::install()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The catalogue is named, not looked up by the system's language: the
    // application is Chinese on any desktop. QTranslator maps the file.
    auto *translator = new QTranslator(app);
    if (!translator->load(fileName(), directory())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
