// The desktop's texts in the user's language: this program's translations (translations/ beside
// the executable) and Qt's own (the standard dialogs' buttons). GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace mw {

// Installs the translations of language ("de", "pt_BR"), or of the desktop's locale when empty,
// in place of the ones installed before; "en" removes them (the source texts are English). folder:
// where this program's .qm files are, translations/ beside the executable when empty. True when
// this program's were found.
bool InstallTranslations(const QString& language = QString(), const QString& folder = QString());

// The languages this program's translations exist for ("de", "ru", ...), in folder as above.
QStringList AvailableLanguages(const QString& folder = QString());

// The user's "Language" choice kept in the settings file ("" = the desktop's locale). Written at
// once: it takes effect at the next start, before any window is made.
QString StoredLanguage(const std::string& settingsFile);
void StoreLanguage(const std::string& settingsFile, const QString& language);

} // namespace mw
