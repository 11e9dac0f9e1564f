// Shows every page of an edition's real window on the X server and has the screen reader's walker
// (accessibility_walk.py, over AT-SPI) read each one while the window keeps answering:
// accessibility_walk_host WALKER EDITIONSDIR EDITION MEDIA... ; exit 0 when every page passed.
// Run by desktop_session.sh, which starts the X server, the session bus and the AT-SPI bus.
#include "app/ProductConfig.h"
#include "wizard/FilePage.h"
#include "wizard/Globals.h"
#include "wizard/LogWindow.h"
#include "wizard/MainWindow.h"
#include "wizard/OutputPageView.h"
#include "wizard/Pages.h"
#include "wizard/platform/GuiUtils.h"
#include "wizard/platform/QtDispatcher.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

using namespace mw;

void Settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// What the walker expects of one page beyond its general rules.
struct TPageCheck {
    TPageCheck(QString name, QJsonObject roles = {}, QJsonArray named = {}, QJsonObject progress = {})
        : Name(std::move(name)), Roles(std::move(roles)), Named(std::move(named)), Progress(std::move(progress)) {}
    QString Name;
    QJsonObject Roles;    // accessible name -> the roles it may have
    QJsonArray Named;     // [role, name] pairs that must be there
    QJsonObject Progress; // a progress bar: {"value": n, "name": part of its name}
};

// Runs the walker while the window goes on answering the bridge; true when it found no fault.
bool Walk(const QString& walker, const QString& app, const QString& caption, const TPageCheck& check) {
    QJsonObject expect{{"page", check.Name}, {"app", app},       {"caption", caption},
                       {"roles", check.Roles}, {"named", check.Named}, {"progress", check.Progress}};
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("/usr/bin/python3", {walker, QString::fromUtf8(QJsonDocument(expect).toJson(QJsonDocument::Compact))});
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        std::printf("%s: the walker did not finish\n", qPrintable(check.Name));
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const QJsonArray Toggles{"radio button", "toggle button"};

// A summary's "Open folder" is a link or a button, never a plain text.
QJsonObject SummaryRoles() {
    return {{QCoreApplication::translate("mw::TSummaryPage", "Open folder"), QJsonArray{"link", "push button"}}};
}

// The class and format buttons of the output page: chosen one of several.
QJsonObject OutputRoles(TFormMain& main) {
    QJsonObject roles;
    for (TPictureButton* b : main.OutputPage->ClassButtons)
        if (b) roles[b->accessibleName()] = Toggles;
    for (const auto& row : main.OutputPage->FormatButtons)
        for (TPictureButton* b : row)
            if (b) roles[b->accessibleName()] = Toggles;
    return roles;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: accessibility_walk_host WALKER EDITIONSDIR EDITION MEDIA...\n");
        return 2;
    }
    TQtDispatcher dispatcher;
    SetMainThreadDispatcher(&dispatcher);
    SetMessageHook([](const std::string&, const std::string&, TMsgDlgType, unsigned buttons) {
        return (buttons & mbYes) ? mrYes : mrOk;
    });
    QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", qPrintable(settings.path()), 1);
    setenv("XDG_DATA_HOME", qPrintable(settings.path()), 1);
    const QString walker = QString::fromLocal8Bit(argv[1]);
    const std::string config = std::string(argv[2]) + "/" + argv[3] + "/lamecore.dll";
    QStringList media;
    for (int i = 4; i < argc; ++i)
        media << QString::fromLocal8Bit(argv[i]);
    const QString title = QString::fromStdString(ReadProductTitle(config));
    QApplication::setApplicationName(title);

    bool ok = true;
    {
        TFormLog log;
        TFormMain main(&log, config);
        if (!main.Controller()) return 2;
        main.show();
        main.activateWindow();
        TPageController& c = *main.Controller();
        const auto page = [&](TWizardPage p, const TPageCheck& check) {
            if (main.CurrentPage() != p) c.ShowPage(p);
            Settle(400);
            ok &= Walk(walker, title, main.LabelTitle->text(), check);
        };
        if (GlobalVars.ProductConfig.Download) page(TWizardPage::Mode, TPageCheck("mode"));
        c.ShowPage(TWizardPage::Step1);
        main.FilePage->AddSourceFiles(media);
        page(TWizardPage::Step1, TPageCheck("files"));
        c.Next();
        page(TWizardPage::Step2, TPageCheck("output", OutputRoles(main), {QJsonArray{"combo box", "Presets"}}));

        c.ShowPage(TWizardPage::Step3);
        main.ConvertingPage->LabelCurrentFile->setText(media.value(0));
        main.ConvertingPage->ProgressBar->setValue(24);
        page(TWizardPage::Step3,
             TPageCheck("converting", {}, {}, QJsonObject{{"value", 24}, {"name", QFileInfo(media.value(0)).fileName()}}));

        const int files = static_cast<int>(media.size());
        c.ShowConversionSummary(files, files, {});
        page(TWizardPage::Step4, TPageCheck("conversion summary", SummaryRoles(),
                                  {QJsonArray{"label", QCoreApplication::translate("mw::TSummaryPage", "Total files:") +
                                                           " " + QString::number(files)}}));
        if (GlobalVars.ProductConfig.Download) {
            page(TWizardPage::Step5, TPageCheck("links"));
            page(TWizardPage::Step6, TPageCheck("downloading"));
            page(TWizardPage::Step7, TPageCheck("download summary", SummaryRoles()));
        }
        main.hide();
    }
    SetMessageHook({});
    SetMainThreadDispatcher(nullptr);
    std::printf("%s\n", ok ? "every page passed" : "some pages failed");
    return ok ? 0 : 1;
}
