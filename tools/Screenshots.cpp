// Renders every page of every edition, the About, log and failed-add windows with the offscreen
// platform: mediawizard-screenshots OUTDIR EDITIONSDIR MEDIA...
// With --first-page (run at QT_SCALE_FACTOR=2) only each edition's start page, as a high-density
// screen shows it: OUTDIR/<edition>/first-page@<ratio>x.png (the ratio that fits the screen).
// With --language LANG ("de", "ru", "zh_CN", "ja") the pages are shown in that language.
// Runs from the run folder (the pictures are found beside the executable). Each edition starts
// with fresh settings in a temporary folder; message boxes are answered Yes without showing.
#include "app/ProductConfig.h"
#include "app/RunJournal.h"
#include "convert/ConversionRun.h"
#include "convert/SourceList.h"
#include "presets/PresetCatalogue.h"
#include "widgets/PictureButton.h"
#include "widgets/SlideGrid.h"
#include "wizard/AboutWindow.h"
#include "wizard/ConvertingView.h"
#include "wizard/DownloadPagesView.h"
#include "wizard/FailedAddDialog.h"
#include "wizard/FilePage.h"
#include "wizard/Globals.h"
#include "wizard/LogWindow.h"
#include "download/EngineManager.h"
#include "wizard/EngineHost.h"
#include "wizard/MainWindow.h"
#include "wizard/OutputPageView.h"
#include "wizard/Pages.h"
#include "wizard/Previewer.h"
#include "wizard/DownloadChoices.h"
#include "wizard/QualityDialog.h"
#include "wizard/platform/GuiUtils.h"
#include "wizard/platform/QtDispatcher.h"
#include "wizard/platform/ScreenFit.h"
#include "wizard/platform/Translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <functional>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace mw;

int AnswerYes(const std::string& message, const std::string&, TMsgDlgType, unsigned buttons) {
    std::printf("message: %s\n", message.c_str());
    return (buttons & mbYes) ? mrYes : mrOk;
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The window as the desktop shows it: transparent outside its shape.
bool Save(QWidget* w, const QString& file) {
    Settle();
    QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!w->mask().isEmpty()) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setClipRegion(QRegion(image.rect()).subtracted(w->mask()));
        p.fillRect(image.rect(), Qt::transparent);
    }
    const bool ok = image.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// The window over a plain desktop of a common laptop size, as the window manager shows it; more
// windows (the preview) are drawn on top at their places.
QImage Desktop(TFormMain& main, const QRect& screen, const QPoint& mainAt) {
    QImage desktop(screen.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&desktop);
    QLinearGradient g(0, 0, 0, screen.height());
    g.setColorAt(0, QColor("#5d6b78"));
    g.setColorAt(1, QColor("#2f3842"));
    p.fillRect(desktop.rect(), g);
    QImage window = main.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!main.mask().isEmpty()) {
        QPainter w(&window);
        w.setCompositionMode(QPainter::CompositionMode_Clear);
        w.setClipRegion(QRegion(window.rect()).subtracted(main.mask()));
        w.fillRect(window.rect(), Qt::transparent);
    }
    p.drawImage(mainAt, window);
    return desktop;
}

bool SaveImage(const QImage& image, const QString& file) {
    const bool ok = image.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// Screenshot runs answer every message box instead of showing it.
void AnswerMessages() {
    SetMessageHook(AnswerYes);
}

// The question at start after an interrupted run of 40 files, 11 of them done, as the window asks
// it (shown for real, then answered No).
bool ShootResumeQuestion(TFormMain& main, const QString& outDir) {
    TRunJournal journal;
    journal.Kind = "conversion";
    for (int i = 0; i < 40; ++i) {
        journal.Entries.push_back(WaitingEntry("/clip" + std::to_string(i) + ".mp4"));
        if (i < 11) journal.Entries.back().State = TJournalState::Done;
    }
    TMessageHandle handle;
    bool ok = false;
    QTimer::singleShot(300, &main, [&] {
        if (handle.Box) ok = Save(handle.Box.data(), outDir + "/resume-question.png");
        handle.Close();
    });
    SetMessageHook({});
    ShowMessageWithButtons(ResumeQuestion(journal, ContextText), GlobalVars.ProductConfig.Name, mtConfirmation, {},
                           mbYes | mbNo, &handle);
    AnswerMessages();
    return ok;
}

// A picture from the middle of the first video in the list, as the run's preview shows it: the
// window alone, and beside the converting page on a 1280 x 800 desktop where it opens there.
bool ShootPreview(TFormMain& main, const QString& outDir) {
    if (!main.Converting()) return true;
    TFFDecoder& decoder = main.Converting()->Encoder().Decoder();
    TBitmap picture;
    int64_t time = 0;
    for (int r = 0; r < main.FilePage->RowCount() && picture.Width() == 0; ++r) {
        TFileStreamInfo facts;
        if (decoder.LoadFile(main.FilePage->NextGrid->Cell(r, scFileFullName).toStdString()) &&
            decoder.GetFileStreamInfo(facts) && decoder.FirstVideoStreamIndex() >= 0) {
            time = facts.Duration < 0 ? 0 : facts.Duration / 2;
            decoder.Seek(0, time);
            if (!decoder.DecodeVideoFrame(decoder.FirstVideoStreamIndex()) || !decoder.GetBitmap(picture))
                picture = TBitmap();
            else if (decoder.PictureTimeUs() >= 0)
                time = decoder.PictureTimeUs();
        }
        decoder.CloseFile();
    }
    if (picture.Width() == 0) return true; // no video in the list
    TPreviewer preview(&main);
    preview.ShowPicture(picture, 1, time);
    TPreviewWindow* window = preview.Window();
    bool ok = Save(window, outDir + "/preview.png");
    // The offscreen screen is not a desktop: size and place as on a 1280 x 800 one.
    const QRect screen(0, 0, 1280, 800);
    const QSize pictureSize = PreviewPictureSize(screen, QSize(picture.Width(), picture.Height()));
    window->SetPicture(window->Picture().scaled(pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                       window->Caption());
    const QPoint mainAt((screen.width() - main.width()) / 2, (screen.height() - main.height()) / 2);
    const QPoint at = PreviewPosition(screen, window->size(), QRect(mainAt, main.size()), std::nullopt);
    QImage desktop = Desktop(main, screen, mainAt);
    QPainter p(&desktop);
    p.drawImage(at, window->grab().toImage());
    p.end();
    return SaveImage(desktop, outDir + "/5-converting-preview.png") && ok;
}

// The keyboard's focus mark on a format button and on Next, as Tab leaves them.
bool ShootFocus(TFormMain& main, const QString& outDir) {
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    Settle();
    bool ok = true;
    const int cls = GlobalVars.UserSettings.OutputSelection.OutputFormatClass;
    for (TPictureButton* b : main.OutputPage->FormatButtons[cls < 3 ? cls : 0])
        if (b && b->isChecked()) {
            b->setFocus(Qt::TabFocusReason);
            ok &= Save(&main, outDir + "/focus-format.png");
        }
    main.ButtonNext->setFocus(Qt::TabFocusReason);
    ok &= Save(&main, outDir + "/focus-next.png");
    return ok;
}

struct TShot {
    TWizardPage Page;
    const char* Name;
};

// A question as `ask` shows it, saved while it is open, then closed (answered No).
bool SaveDialog(const std::function<void()>& ask, const QString& file) {
    bool ok = false;
    SetMessageHook({});
    QTimer::singleShot(300, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ok = Save(box, file);
            box->close();
        }
    });
    ask();
    AnswerMessages();
    return ok;
}

// The question as the window asks it, saved while it is open, then answered Not now.
bool SaveQuestion(TFormMain& main, const std::string& question, const QString& file) {
    return SaveDialog([&] { main.AskYesNotNow(question); }, file);
}

// A program's own engine as an update leaves it, with stand-ins that answer --version.
void InstallStandInEngine(const std::string& title) {
    const QString folder = QString::fromStdString(DefaultEngineFolder(title));
    const QDateTime released = QDateTime::currentDateTimeUtc().addDays(-12);
    const QString version = released.toString("yyyy.MM.dd");
    QDir().mkpath(folder + "/" + version);
    const auto write = [](const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    write(folder + "/" + version + "/yt-dlp", "#!/bin/sh\necho " + version + "\n");
    write(folder + "/" + version + "/deno", "#!/bin/sh\necho 'deno 2.5.1 (stable, release)'\n");
    write(folder + "/" + version + "/install.json",
          QString("{\"extractor_version\": \"%1\", \"runtime_version\": \"2.5.1\", \"channel\": \"stable\"}\n")
              .arg(version));
    write(folder + "/last-check", QString::number(QDateTime::currentSecsSinceEpoch() - 3 * 3600) + "\n");
    QFile::link(version, folder + "/current");
}

bool ShootEdition(const QString& outDir, const QString& edition, const std::string& config,
                  const QStringList& media, const QString& brokenFile) {
    QDir().mkpath(outDir);
    QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", qPrintable(settings.path()), 1);
    // The program's own download engine lives here, not in the user's data folder.
    QTemporaryDir data;
    setenv("XDG_DATA_HOME", qPrintable(data.path()), 1);
    GlobalVars = TGlobalVars{};
    QApplication::setApplicationName(QString::fromStdString(ReadProductTitle(config)));
    bool ok = true;

    TFormLog log;
    TFormMain main(&log, config);
    if (!main.Controller()) {
        std::fprintf(stderr, "%s: the window could not be set up\n", qPrintable(edition));
        return false;
    }
    main.move(0, 0);
    main.show();
    TPageController& c = *main.Controller();
    if (GlobalVars.ProductConfig.Download) {
        c.ShowPage(TWizardPage::Mode);
        ok &= Save(&main, outDir + "/1-mode.png");
    }
    c.ShowPage(TWizardPage::Step1);
    ok &= Save(&main, outDir + "/2-files-empty.png");
    main.FilePage->OnFailedAdd = [&] {
        TFormFailedAddFile dialog(&main);
        dialog.show();
        ok &= Save(&dialog, outDir + "/failed-add.png");
    };
    QStringList files = media;
    files.insert(std::min<int>(2, files.size()), brokenFile);
    main.FilePage->AddSourceFiles(files);
    main.FilePage->NextGrid->SelectRow(0);
    ok &= Save(&main, outDir + "/3-files.png");

    GlobalVars.UserSettings.OutputFileDir = QDir::homePath().toStdString() + "/Videos/Converted/";
    c.Next();
    ok &= Save(&main, outDir + "/4-output.png");
    ok &= ShootFocus(main, outDir);
    // The device class, whose names are the longest, when the edition has it.
    if (!main.OutputPage->ClassButtons[fcDevice]->isHidden() &&
        GlobalVars.UserSettings.OutputSelection.OutputFormatClass != fcDevice) {
        const int chosen = GlobalVars.UserSettings.OutputSelection.OutputFormatClass;
        main.OutputPage->ClassButtons[fcDevice]->click();
        ok &= Save(&main, outDir + "/4-output-devices.png");
        if (chosen < 3) main.OutputPage->ClassButtons[chosen]->click();
    }
    // Today's formats and presets: MP4's "Fast 1080p30" under its heading, the loudness box ticked.
    if (!main.OutputPage->ClassButtons[fcVideo]->isHidden() && main.OutputPage->FormatButtons[fcVideo][1] &&
        !main.OutputPage->FormatButtons[fcVideo][1]->isHidden()) {
        main.OutputPage->ClassButtons[fcVideo]->click();
        main.OutputPage->FormatButtons[fcVideo][1]->click();
        QComboBox* list = main.OutputPage->PresetLists[fcVideo][1];
        list->setCurrentIndex(list->findText("Fast 1080p30", Qt::MatchStartsWith));
        main.OutputPage->CheckLoudness->setChecked(true);
        ok &= Save(&main, outDir + "/4-output-today.png");
        main.OutputPage->CheckLoudness->setChecked(false);
    }

    // The converting page with two files converting at once, the first a third through.
    c.ShowPage(TWizardPage::Step3);
    const bool join = GlobalVars.ProductConfig.Merge;
    const QString joinOutput =
        QString::fromStdString(GlobalVars.UserSettings.OutputFileDir) + "Output_Merge.avi";
    main.ConvertingPage->SetJoinMode(join);
    const QString progress[] = {"37%", "12%"};
    for (int r = 0; r < main.FilePage->RowCount(); ++r) {
        const QString path = main.FilePage->NextGrid->Cell(r, scFileFullName);
        const QString duration = main.FilePage->NextGrid->Cell(r, scDuration).section(": ", 1);
        const QString status = QString::fromStdString(PageText(
            std::string(RowStatusText(r < 2 ? TRowStatus::Converting : TRowStatus::Waiting)).c_str()));
        const QStringList middle = join ? QStringList{main.FilePage->NextGrid->Cell(r, scWidth) + "x" +
                                                          main.FilePage->NextGrid->Cell(r, scHeight),
                                                      main.FilePage->NextGrid->Cell(r, scAspectRatio)}
                                        : QStringList{status, r < 2 ? progress[r] : QString()};
        new QTreeWidgetItem(main.ConvertingPage->ListViewConverting,
                            {QFileInfo(path).fileName(), duration.left(8), middle[0], middle[1],
                             join ? joinOutput : QFileInfo(path).absolutePath()});
    }
    main.ConvertingPage->LabelCurrentFileCaption->setText(
        QString::fromStdString(PageText(join ? "Output file:" : "Current file:")));
    // The file started last.
    const int current = std::min(1, main.FilePage->RowCount() - 1);
    main.ConvertingPage->LabelCurrentFile->setText(
        join ? joinOutput : main.FilePage->NextGrid->Cell(current, scFileFullName));
    main.ConvertingPage->SetAutomaticCount(3);
    main.ConvertingPage->SetParallelChoice(2);
    main.ConvertingPage->LabelEstimated->setText("0:00:24");
    main.ConvertingPage->LabelElapsed->setText("0:00:09");
    main.ConvertingPage->LabelTimeLeft->setText("0:00:15");
    // Per file: the two running files' progress together.
    const int overall = join ? 37 : 24;
    main.ConvertingPage->ProgressBar->setValue(overall);
    main.ConvertingPage->LabelProgress->setText(QString::number(overall) + "%");
    main.ConvertingPage->CheckBoxPreview->setChecked(true);
    ok &= Save(&main, outDir + "/5-converting.png");
    ok &= ShootPreview(main, outDir);
    main.ConvertingPage->CheckBoxPreview->setChecked(false);
    // Paused: the button offers to go on.
    main.ConvertingPage->ButtonPause->setEnabled(true);
    main.ConvertingPage->SetPauseShown(true);
    ok &= Save(&main, outDir + "/5-converting-paused.png");
    main.ConvertingPage->SetPauseShown(false);
    main.ConvertingPage->ButtonPause->setEnabled(false);
    ok &= ShootResumeQuestion(main, outDir);

    const int total = main.FilePage->RowCount();
    c.ShowConversionSummary(GlobalVars.ProductConfig.Merge ? 1 : total,
                            GlobalVars.ProductConfig.Merge ? 1 : total - 1,
                            GlobalVars.ProductConfig.Merge
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{
                                      "File (4): bear_vorbis.ogg: Invalid data found when processing input"});
    ok &= Save(&main, outDir + "/6-conversion-summary.png");

    if (GlobalVars.ProductConfig.Download) {
        TDownloadPagesView* view = main.findChild<TDownloadPagesView*>();
        const std::vector<std::string> links = {"https://www.youtube.com/watch?v=kestrel01",
                                                "https://www.youtube.com/watch?v=harbour22",
                                                "https://www.youtube.com/watch?v=sunrise33"};
        GlobalVars.UserSettings.OutputURLDir = QDir::homePath().toStdString() + "/Videos/Downloads/";
        c.ShowPage(TWizardPage::Step5);
        if (view) {
            view->Logic().ApplyStep5Settings();
            view->Logic().LinkList.Links = links;
            view->LinksChanged(1);
        }
        ok &= Save(&main, outDir + "/7-links.png");
        // "Audio only" chosen, with its format, an audio language and a browser's cookies.
        if (auto* choices = main.findChild<TDownloadChoices*>()) {
            const TUserSettings kept = GlobalVars.UserSettings;
            GlobalVars.UserSettings.AudioOnly = true;
            GlobalVars.UserSettings.AudioOnlyFormat = afOpus;
            GlobalVars.UserSettings.AudioLanguage = "de";
            GlobalVars.UserSettings.CookiesFromBrowser = 1;
            GlobalVars.UserSettings.RecordLive = true;
            choices->Load();
            ok &= Save(&main, outDir + "/7-links-audio-only.png");
            GlobalVars.UserSettings = kept;
            choices->Load();
        }
        ok &= SaveQuestion(main, EngineQuestionText, outDir + "/engine-question.png");
        // A playlist pasted on the link page: its videos are added after this question.
        if (view) ok &= SaveDialog([&] { view->AskAddListed(37, false); }, outDir + "/playlist-question.png");

        TFormYouTubeHQ quality(&main, GlobalVars.UserSettings.PreferYouTube);
        quality.show();
        quality.ListViewYouTubeHQ->setCurrentItem(quality.ListViewYouTubeHQ->topLevelItem(0));
        ok &= Save(&quality, outDir + "/quality.png");
        quality.hide();

        // The downloading page as a run shows it during its second link.
        c.ShowPage(TWizardPage::Step6);
        if (view) {
            TDownloadRunner& runner = view->Logic().Runner();
            runner.BuildDownloadList(links);
            const struct {
                const char* Title;
                TLinkState State;
                uint64_t Bytes;
                double Speed;
                int Percent;
                const char* Info;
            } shown[] = {{"Harbour at dawn", TLinkState::Finished, 13002342, 832051, 100, "kestrel01"},
                         {"Kestrel in flight", TLinkState::Downloading, 25931530, 1048760, 42, "harbour22"},
                         {"Harbour live", TLinkState::Recording, 41943040, -1, 0, "harbourlive"}};
            for (size_t i = 0; i < std::size(shown); ++i) {
                TDownloadRow& row = runner.Rows[i];
                row.Name = shown[i].Title;
                row.State = shown[i].State;
                row.Bytes = shown[i].Bytes;
                row.BytesPerSecond = shown[i].Speed;
                row.Percent = shown[i].Percent;
                row.URL = std::string("https://www.youtube.com/get_video_info?video_id=") + shown[i].Info;
                row.Elapsed = 754;
            }
            runner.Panel = {"Kestrel in flight",
                            "Downloading...",
                            "1024.18 KB/s",
                            "00:00:10",
                            "00:00:14",
                            "[HQ18] - (MP4(H.264), 640 x 360, Stereo 44KHz AAC)",
                            42,
                            "42%"};
            view->DownloadRowsChanged();
            view->DownloadPanelChanged();
            // A live stream recorded by a lane of its own offers its stop.
            main.DownloadingPage->ButtonStopRecording->setVisible(true);
        }
        ok &= Save(&main, outDir + "/8-downloading.png");
        main.DownloadingPage->ButtonStopRecording->setVisible(false);
        // The engine fetched after the question's Yes, before the run starts.
        if (view) {
            TDownloadRunner& runner = view->Logic().Runner();
            runner.Rows.clear();
            runner.Panel = TDownloadPanel{};
            runner.Panel.CurrentFile = EngineFetchName;
            runner.Panel.Status = EngineStepShown({"", 0, 0, EngineFetchingStep, EngineAssetName()});
            runner.Panel.ProgressBar = 37;
            runner.Panel.Percentage = "37%";
            view->DownloadRowsChanged();
            view->DownloadPanelChanged();
        }
        ok &= Save(&main, outDir + "/engine-progress.png");
        if (view)
            view->SetDownloadSummary(3, 2, 1,
                                     "Link (2): " + links[2] +
                                         ": The video page could not be fetched: the server answered 404.");
        c.ShowPage(TWizardPage::Step7);
        ok &= Save(&main, outDir + "/9-download-summary.png");
    }

    if (main.EngineHost()) InstallStandInEngine(GlobalVars.ProductConfig.Name);
    TFormAbout about(&main, GlobalVars.ProductConfig, QDate::currentDate().year(), main.EngineHost());
    about.show();
    // The download engine's version arrives when the program has answered.
    QElapsedTimer waited;
    waited.start();
    while (about.LabelDownloadEngine && waited.elapsed() < 10000 &&
           !about.LabelDownloadEngine->text().contains(QRegularExpression("yt-dlp \\d|not found")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ok &= Save(&about, outDir + "/about.png");
    about.close();
    log.FFLoggerLog(1234, 6, "Stream mapping:");
    log.show();
    ok &= Save(&log, outDir + "/log.png");
    log.hide();
    main.hide();
    return ok;
}

// The start page as the window opens, at the screen's device-pixel ratio.
bool ShootFirstPage(const QString& outDir, const std::string& config) {
    QDir().mkpath(outDir);
    QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", qPrintable(settings.path()), 1);
    GlobalVars = TGlobalVars{};
    QApplication::setApplicationName(QString::fromStdString(ReadProductTitle(config)));
    TFormLog log;
    TFormMain main(&log, config);
    if (!main.Controller()) return false;
    main.move(0, 0);
    main.show();
    const QString ratio = QString::number(main.devicePixelRatioF());
    return Save(&main, outDir + "/first-page@" + ratio + "x.png");
}

} // namespace

int main(int argc, char** argv) {
    const auto app = MakeFittingApplication(argc, argv);
    TQtDispatcher dispatcher;
    SetMainThreadDispatcher(&dispatcher);
    const bool firstPage = argc > 1 && std::string(argv[1]) == "--first-page";
    if (firstPage) {
        --argc;
        ++argv;
    }
    if (argc > 2 && std::string(argv[1]) == "--language") {
        if (!InstallTranslations(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "mediawizard-screenshots: no translations for %s\n", argv[2]);
            return 1;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: mediawizard-screenshots [--first-page] [--language LANG] OUTDIR "
                             "EDITIONSDIR [MEDIA...]\n");
        return 2;
    }
    AnswerMessages();
    QTemporaryDir scratch;
    // Deep enough that its reason is longer than the failed-add dialog is wide.
    QDir(scratch.path()).mkpath("Camera uploads/2019 Summer in the mountains");
    const QString broken = scratch.path() + "/Camera uploads/2019 Summer in the mountains/holiday notes.avi";
    QFile f(broken);
    if (f.open(QIODevice::WriteOnly)) f.write("These are notes, not a movie.\n");
    f.close();
    QStringList media;
    for (int i = 3; i < argc; ++i)
        if (QFileInfo(argv[i]).isFile()) media << QString::fromLocal8Bit(argv[i]);
    bool ok = true;
    for (const char* edition : {"full", "convert", "join", "audio"}) {
        const std::string config = std::string(argv[2]) + "/" + edition + "/lamecore.dll";
        if (firstPage)
            ok &= ShootFirstPage(QString(argv[1]) + "/" + edition, config);
        else
            ok &= ShootEdition(QString(argv[1]) + "/" + edition, edition, config, media, broken);
    }
    SetMainThreadDispatcher(nullptr);
    return ok ? 0 : 1;
}
