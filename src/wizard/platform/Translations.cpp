#include "wizard/platform/Translations.h"

#include "wizard/PageController.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace mw {

namespace {

std::unique_ptr<QTranslator> GOwn, GQt;

// The page logic has no Qt: its texts reach the translation through this.
std::string TranslatePageText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

} // namespace

bool InstallTranslations(const QString& language, const QString& folder) {
    for (auto* t : {&GOwn, &GQt})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    SetPageTextTranslator(TranslatePageText);
    const QLocale locale = language.isEmpty() ? QLocale() : QLocale(language);
    bool found = false;
    auto own = std::make_unique<QTranslator>();
    const QString where = folder.isEmpty() ? QCoreApplication::applicationDirPath() + "/translations" : folder;
    if (own->load(locale, "mediawizard", "_", where)) {
        QCoreApplication::installTranslator(own.get());
        GOwn = std::move(own);
        found = true;
    }
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        GQt = std::move(qt);
    }
    return found;
}

} // namespace mw
