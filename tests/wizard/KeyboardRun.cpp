// A keyboard-only run of the real window on an X server, with real key events (xdotool through
// the XTEST extension): from the start page through adding a file in the open dialog, the output
// page and the conversion to the summary and back to the start; on every page Tab reaches every
// control; Enter on the close mark with files listed asks before quitting.
// keyboard_run_host EDITIONSDIR EDITION MEDIAFILE ; run by desktop_session.sh. Exit 0 when it passed.
#include "app/ProductConfig.h"
#include "wizard/FilePage.h"
#include "wizard/Globals.h"
#include "wizard/LogWindow.h"
#include "wizard/MainWindow.h"
#include "wizard/Pages.h"
#include "wizard/platform/GuiUtils.h"
#include "wizard/platform/QtDispatcher.h"
#include "widgets/PictureButton.h"
#include "widgets/SlideGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mw;

// One step: what it does (keys), then what must hold before the next one starts.
struct TStep {
    std::string What;
    std::function<void()> Do;
    std::function<bool()> Done;
    int TimeoutMs = 15000;
};

void Keys(const QStringList& keys) {
    QProcess::execute("xdotool", QStringList{"key", "--delay", "60"} + keys);
}

void Type(const QString& text) {
    QProcess::execute("xdotool", {"type", "--delay", "20", text});
}

// The controls the keyboard must reach on the page shown: every enabled control that takes Tab,
// the window's commands included (a group of choices is one stop at its chosen member).
QList<QWidget*> TabStops(TFormMain& main) {
    QList<QWidget*> stops;
    for (QWidget* w : main.findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == &main) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (b && b->autoExclusive() && !b->isChecked()) continue;
            stops << w;
        }
    return stops;
}

QString Describe(QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return w->accessibleName().isEmpty() ? w->metaObject()->className() : w->accessibleName();
}

class TKeyboardRun {
  public:
    TKeyboardRun(TFormMain& main, QString media) : FMain(main), FMedia(std::move(media)) {
        QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now) FVisited.insert(now);
        });
    }

    // Tab round the page twice over; every control must have had the focus.
    void Tour(const std::string& page) {
        FSteps.push_back({"Tab round the " + page, [this] {
                              FVisited.clear();
                              if (QWidget* w = QApplication::focusWidget()) FVisited.insert(w);
                              FExpected = TabStops(FMain);
                              QStringList tabs;
                              for (int i = 0; i < 2 * FExpected.size() + 2; ++i)
                                  tabs << "Tab";
                              Keys(tabs);
                          },
                          [this] { return Settled(); }});
        FSteps.push_back({"every control of the " + page + " reached", [] {}, [this, page] {
                              QStringList missed;
                              for (QWidget* w : FExpected)
                                  if (!FVisited.contains(w)) missed << Describe(w);
                              if (!missed.isEmpty()) Fail(page + ": Tab never reached " + missed.join(", ").toStdString());
                              return true;
                          }});
    }
    // Tab until the control has the focus (at most twice round the window).
    void TabTo(const std::string& what, std::function<QWidget*()> target) {
        auto presses = std::make_shared<int>(0);
        FSteps.push_back({"Tab to " + what, [presses] { *presses = 0; },
                          [this, target, presses, what] {
                              if (QApplication::focusWidget() == target()) return true;
                              if (++*presses > 80) {
                                  Fail("Tab never reached " + what);
                                  return true;
                              }
                              Keys({"Tab"});
                              return false;
                          }});
    }
    void Press(const std::string& what, const QStringList& keys, std::function<bool()> done, int timeoutMs = 15000) {
        FSteps.push_back({what, [keys] { Keys(keys); }, std::move(done), timeoutMs});
    }
    void Add(TStep step) { FSteps.push_back(std::move(step)); }

    // Runs the steps from the event loop (they go on inside the modal dialogs' loops too).
    bool Run() {
        QTimer timer;
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [this] { Tick(); });
        timer.start();
        while (!FFinished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return FFailures.empty();
    }

    void Fail(const std::string& text) {
        std::printf("FAILED: %s\n", text.c_str());
        FFailures.push_back(text);
    }

  private:
    bool Settled() {
        // Two ticks without a change of focus after the keys went out.
        if (++FQuietTicks < 3) return false;
        FQuietTicks = 0;
        return true;
    }

    void Tick() {
        if (FBusy || FFinished) return;
        FBusy = true;
        if (FCurrent >= FSteps.size()) {
            FFinished = true;
        } else {
            TStep& step = FSteps[FCurrent];
            if (!FStarted) {
                std::printf("step: %s\n", step.What.c_str());
                std::fflush(stdout);
                FStarted = true;
                FClock.start();
                step.Do();
            } else if (step.Done()) {
                ++FCurrent;
                FStarted = false;
            } else if (FClock.elapsed() > step.TimeoutMs) {
                Fail("timed out: " + step.What);
                FFinished = true;
            }
        }
        FBusy = false;
    }

    TFormMain& FMain;
    QString FMedia;
    std::vector<TStep> FSteps;
    size_t FCurrent = 0;
    bool FStarted = false, FBusy = false, FFinished = false;
    int FQuietTicks = 0;
    QElapsedTimer FClock;
    QSet<QWidget*> FVisited;
    QList<QWidget*> FExpected;
    std::vector<std::string> FFailures;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: keyboard_run_host EDITIONSDIR EDITION MEDIAFILE\n");
        return 2;
    }
    TQtDispatcher dispatcher;
    SetMainThreadDispatcher(&dispatcher);
    std::vector<std::string> questions;
    int answer = mrNo;
    SetMessageHook([&](const std::string& message, const std::string&, TMsgDlgType, unsigned) {
        questions.push_back(message);
        return answer;
    });
    // A fresh user: settings, and the user folders the outputs go to.
    QTemporaryDir home;
    setenv("HOME", qPrintable(home.path()), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.path() + "/.config"), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.path() + "/.local/share"), 1);
    for (const char* folder : {"Videos", "Music"})
        QDir(home.path()).mkpath(folder);
    const std::string config = std::string(argv[1]) + "/" + argv[2] + "/lamecore.dll";
    const QString media = QString::fromLocal8Bit(argv[3]);
    QApplication::setApplicationName(QString::fromStdString(ReadProductTitle(config)));

    bool ok = false;
    {
        TFormLog log;
        TFormMain main(&log, config);
        if (!main.Controller()) return 2;
        main.show();
        main.activateWindow();
        TKeyboardRun run(main, media);
        const auto page = [&main](TWizardPage p) { return [&main, p] { return main.CurrentPage() == p; }; };
        const auto addFile = [&](const std::string& when) {
            run.Press("Alt+A opens the add dialog " + when, {"alt+a"}, [] {
                return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
            });
            run.Add({"type the file's path and Enter", [&] { Type(media); Keys({"Return"}); },
                     [&] { return main.FilePage->RowCount() == 1; }});
        };
        run.Add({"the window has the keyboard", [] {}, [&main] { return QApplication::activeWindow() == &main; }});
        if (GlobalVars.ProductConfig.Download) {
            run.Tour("mode page");
            run.TabTo("the first choice", [&main]() -> QWidget* { return main.ModePage->RadioButtonDownloadVideo; });
            run.Press("Down chooses converting", {"Down"},
                      [&main] { return main.ModePage->RadioButtonConvertVideo->isChecked(); });
            run.Press("Enter goes on", {"Return"}, page(TWizardPage::Step1));
        }
        run.Tour("empty file page");
        addFile("on the empty list");
        run.Tour("file page");
        run.TabTo("the file list", [&main]() -> QWidget* { return main.FilePage->NextGrid; });
        run.Press("Enter goes to the output page", {"Return"}, page(TWizardPage::Step2));
        run.Tour("output page");
        run.TabTo("Next", [&main]() -> QWidget* { return main.ButtonNext; });
        run.Press("Enter converts", {"Return"}, page(TWizardPage::Step3));
        run.Add({"the conversion ends on the summary", [] {}, page(TWizardPage::Step4), 90000});
        run.Tour("summary");
        run.Add({"the converted file is there", [] {},
                 [&] {
                     if (QDir(home.path() + "/Videos").entryList(QDir::Files).isEmpty() &&
                         QDir(home.path() + "/Music").entryList(QDir::Files).isEmpty())
                         run.Fail("no converted file in Videos or Music");
                     return true;
                 }});
        run.TabTo("Finish", [&main]() -> QWidget* { return main.ButtonNext; });
        run.Press("Enter finishes, back to the start", {"Return"}, [&main] {
            return main.CurrentPage() == TWizardPage::Mode || main.CurrentPage() == TWizardPage::Step1;
        });
        if (GlobalVars.ProductConfig.Download) {
            run.TabTo("Next", [&main]() -> QWidget* { return main.ButtonNext; });
            run.Press("Enter to the files again", {"Return"}, page(TWizardPage::Step1));
        }
        addFile("once more");
        run.TabTo("the close mark", [&main]() -> QWidget* { return main.ButtonClose; });
        run.Press("Enter on the close mark asks, No keeps the window", {"Return"}, [&] {
            return !questions.empty() && main.isVisible();
        });
        run.Add({"Enter on the close mark again, Yes quits", [&] {
                     answer = mrYes;
                     Keys({"Return"});
                 },
                 [&] { return questions.size() == 2 && !main.isVisible(); }});
        ok = run.Run();
        for (const std::string& q : questions)
            std::printf("asked: %s\n", q.c_str());
    }
    SetMessageHook({});
    SetMainThreadDispatcher(nullptr);
    std::printf("%s\n", ok ? "the keyboard run passed" : "the keyboard run failed");
    return ok ? 0 : 1;
}
