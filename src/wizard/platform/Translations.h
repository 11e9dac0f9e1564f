// The desktop's texts in the user's language: this program's translations (translations/ beside
// the executable) and Qt's own (the standard dialogs' buttons). GUI thread only.
#pragma once

#include <QString>

namespace mw {

// Installs the translations of language ("de", "pt_BR"), or of the desktop's locale when empty,
// in place of the ones installed before; "en" removes them (the source texts are English). folder:
// where this program's .qm files are, translations/ beside the executable when empty. True when
// this program's were found.
bool InstallTranslations(const QString& language = QString(), const QString& folder = QString());

} // namespace mw
