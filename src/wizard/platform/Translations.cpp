#include "wizard/platform/Translations.h"

#include "app/ProfileFile.h"
#include "wizard/PageController.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace mw {

namespace {

std::unique_ptr<QTranslator> GOwn, GQt;

// Its own section: the keys of [System] are the settings' table, this one is the desktop's alone.
constexpr const char* LanguageSection = "Desktop";
constexpr const char* LanguageKey = "Language";

QString OwnFolder(const QString& folder) {
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() + "/translations" : folder;
}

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
    if (own->load(locale, "mediawizard", "_", OwnFolder(folder))) {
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

QStringList AvailableLanguages(const QString& folder) {
    QStringList languages;
    for (const QString& file :
         QDir(OwnFolder(folder)).entryList({"mediawizard_*.qm"}, QDir::Files, QDir::Name))
        languages << file.mid(12, file.size() - 12 - 3);
    return languages;
}

QString StoredLanguage(const std::string& settingsFile) {
    const std::string value = TProfileFile(settingsFile).ReadString(LanguageSection, LanguageKey, "");
    // Only a name of the form "de" or "pt_BR" is taken; anything else is the desktop's choice.
    const QString language = QString::fromStdString(value);
    for (const QChar c : language)
        if (!c.isLetter() && c != '_') return QString();
    return language.size() <= 8 ? language : QString();
}

void StoreLanguage(const std::string& settingsFile, const QString& language) {
    TProfileFile file(settingsFile);
    file.WriteString(LanguageSection, LanguageKey, language.toStdString());
    file.UpdateFile();
}

} // namespace mw
