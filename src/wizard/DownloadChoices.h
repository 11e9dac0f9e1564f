// The link page's download choices beyond the quality order: "Audio only" with its format, the
// audio language, the browser whose cookies the engine uses, and whether a broadcast that has not
// begun is waited for. Each change goes to the settings at once; the widgets show
// the settings each time the page is shown. GUI thread only.
#pragma once

#include "app/UserSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace mw {

// The languages offered besides "Original" (tags as the engine writes them).
inline constexpr const char* AudioLanguageTags[] = {"en", "ar", "de", "es", "fr", "hi", "id", "it", "ja",
                                                    "ko", "nl", "pl", "pt", "ru", "tr", "uk", "zh"};

class TDownloadChoices : public QWidget {
    Q_OBJECT
  public:
    TDownloadChoices(QWidget* parent, TUserSettings& settings);
    QCheckBox* CheckBoxAudioOnly;
    QComboBox* ComboBoxAudioFormat;
    QComboBox* ComboBoxAudioLanguage;
    QComboBox* ComboBoxCookies;
    QCheckBox* CheckBoxWaitForUpcoming;
    QCheckBox* CheckBoxRecordLive;
    // The widgets from the settings.
    void Load();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Store();
    TUserSettings& FSettings;
};

} // namespace mw
