// The converting page with several files converted at once, over the real engine: the choice on
// the page, the running rows, the current file and the summary.
#include "EngineFixtures.h"
#include "WizardWindowFixture.h"

#include "TempDir.h"
#include "app/UtilFuncs.h"
#include "wizard/Pages.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

namespace mw {

using namespace test;

class ParallelRunTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { LoadEngineLibraries(); }
    void TwoFilesConvertAtOnceAndTheSummaryFollows();
    void AChoiceDuringTheRunIsKeptAndFollowed();
    void AJoinOffersNoChoice();
    void AnInterruptedRunIsOfferedAtStartAndResumedWithItsRemainingFiles();
    void PauseHoldsTheRunUntilContinued();
};

namespace {

// A cell's text; empty while the row is not there yet (the run fills the list after the page change).
QString Text(QTreeWidget* list, int row, int column) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    return item ? item->text(column) : QString();
}

// Picks the item of a count as the user does.
void Choose(QComboBox* box, int count) {
    const int index = box->findData(count);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

void ParallelRunTest::TwoFilesConvertAtOnceAndTheSummaryFollows() {
    TTempDir sources;
    for (const char* name : {"first.mp3", "second.mp3"})
        std::filesystem::copy_file(Fixture("long.mp3"), sources.Path() + name);
    const QString folder = QString::fromStdString(sources.Path());
    TConversionWindow w(
        {folder + "first.mp3", folder + "second.mp3", QString::fromStdString(Fixture("a.mp3"))});
    GlobalVars.UserSettings.PlayASoundWhenFinished = true;
    GlobalVars.UserSettings.ParallelTasks = 2;
    w.Main->Controller()->Next();
    TConvertingPage* page = w.Main->ConvertingPage;
    // The window was made before the test chose; the run shows the choice it starts with.
    QTRY_COMPARE(page->ComboBoxParallelTasks->currentText(), "2");
    QVERIFY(page->ComboBoxParallelTasks->isVisibleTo(page));
    QTreeWidget* list = page->ListViewConverting;
    // Both long files report at once; the current file is the one started last.
    QTRY_VERIFY_WITH_TIMEOUT(Text(list, 0, 2) == "Converting..." && Text(list, 1, 2) == "Converting...",
                             30000);
    QVERIFY(Text(list, 0, 3).endsWith('%'));
    QVERIFY(Text(list, 1, 3).endsWith('%'));
    QCOMPARE(Text(list, 2, 2), "Waiting...");
    QCOMPARE(page->LabelCurrentFile->text(), folder + "second.mp3");
    QTRY_COMPARE_WITH_TIMEOUT(w.Main->CurrentPage(), TWizardPage::Step4, 60000);
    TSummaryPage* summary = w.Main->ConversionSummaryPage;
    QCOMPARE(summary->LabelFinishTotalFiles->text(), "3");
    QCOMPARE(summary->LabelFinishSuccessed->text(), "3");
    QVERIFY(summary->MemoErrorLog->isHidden());
    QCOMPARE(w.Sounds, std::vector<std::string>{"done.wav"});
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(Text(list, r, 2), "Finish.");
        QCOMPARE(Text(list, r, 3), "100%");
    }
    for (const char* name : {"out/first.mp3", "out/second.mp3", "out/a.mp3"})
        QVERIFY2(FileExists(w.Dir.Path() + name), name);
}

void ParallelRunTest::AChoiceDuringTheRunIsKeptAndFollowed() {
    const QString longer = QString::fromStdString(Fixture("long.mp3"));
    TConversionWindow w({longer, longer, longer});
    GlobalVars.UserSettings.ParallelTasks = 1;
    w.Main->Controller()->Next();
    TConvertingPage* page = w.Main->ConvertingPage;
    QTreeWidget* list = page->ListViewConverting;
    QTRY_COMPARE_WITH_TIMEOUT(Text(list, 0, 2), "Converting...", 30000);
    QCOMPARE(Text(list, 1, 2), "Waiting...");
    Choose(page->ComboBoxParallelTasks, 3);
    QCOMPARE(GlobalVars.UserSettings.ParallelTasks, 3);
    // The waiting files start now, beside the first.
    QTRY_VERIFY_WITH_TIMEOUT(Text(list, 1, 2) == "Converting..." && Text(list, 2, 2) == "Converting...",
                             30000);
    w.Answer = mrYes;
    w.Main->Controller()->Exit();
    QTRY_COMPARE_WITH_TIMEOUT(w.Main->CurrentPage(), TWizardPage::Step4, 30000);
    QCOMPARE(w.Main->ConversionSummaryPage->LabelFinishTotalFiles->text(), "3");
    Choose(page->ComboBoxParallelTasks, 0);
    QCOMPARE(GlobalVars.UserSettings.ParallelTasks, 0);
}

void ParallelRunTest::AJoinOffersNoChoice() {
    const QString mp3 = QString::fromStdString(Fixture("a.mp3"));
    TConversionWindow w({mp3, mp3, mp3}, {"Merge=Yes"});
    GlobalVars.UserSettings.ParallelTasks = 3;
    w.Main->Controller()->Next();
    TConvertingPage* page = w.Main->ConvertingPage;
    QVERIFY(!page->ComboBoxParallelTasks->isVisibleTo(page));
    QTRY_COMPARE_WITH_TIMEOUT(w.Main->CurrentPage(), TWizardPage::Step4, 60000);
    QCOMPARE(w.Main->ConversionSummaryPage->LabelFinishTotalFiles->text(), "1");
    QCOMPARE(w.Main->ConversionSummaryPage->LabelFinishSuccessed->text(), "1");
}

// The last session's run: one file done (its output since changed by the user), one interrupted
// with a partial output of its own, one waiting. No sets the journal aside and touches nothing; Yes
// converts the two remaining files into the journal's folder and leaves the done one alone.
void ParallelRunTest::AnInterruptedRunIsOfferedAtStartAndResumedWithItsRemainingFiles() {
    TTempDir sources;
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"})
        std::filesystem::copy_file(Fixture("a.mp3"), sources.Path() + name);
    for (const int answer : {mrNo, mrYes}) {
        TConversionWindow w({});
        const std::string out = w.Dir.Path() + "resumed/";
        std::filesystem::create_directories(out);
        w.Dir.Write("resumed/one.mp3", "the user's edit");
        w.Dir.Write("resumed/two.mp3", "partial");
        const std::string journal = GlobalVars.SettingsFolder + "conversion.journal";
        const std::string text = "MediaWizard run journal 1\nkind\tconversion\ndir\t" + out +
                                 "\nchoice\tClass\t2\nchoice\tFormat\t1\nchoice\tPreset\t2\nchoice\tJoin\t0\n"
                                 "choice\tParallel\t2\n"
                                 "entry\tdone\t0\t" + sources.Path() + "one.mp3\t" + out + "one.mp3\t\t0\t\n"
                                 "entry\trunning\t1\t" + sources.Path() + "two.mp3\t" + out + "two.mp3\t\t0\t\n"
                                 "entry\twaiting\t0\t" + sources.Path() + "three.mp3\t\t\t0\t\nend\n";
        { std::ofstream(journal) << text; }
        w.Answer = answer;
        w.Main->OfferResume();
        QVERIFY(!w.Messages.empty());
        QCOMPARE(w.Messages.back(),
                 "The last conversion was interrupted: 1 of 3 files are done. Convert the remaining 2?");
        if (answer == mrNo) {
            QVERIFY(!FileExists(journal));
            QVERIFY(FileExists(journal + ".old"));
            QCOMPARE(QString::fromStdString(w.Dir.Read("resumed/two.mp3")), "partial");
            QCOMPARE(w.Main->CurrentPage(), TWizardPage::Step2);
            continue;
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.Main->CurrentPage(), TWizardPage::Step4, 60000);
        QCOMPARE(w.Main->ConversionSummaryPage->LabelFinishTotalFiles->text(), "2");
        QCOMPARE(w.Main->ConversionSummaryPage->LabelFinishSuccessed->text(), "2");
        QCOMPARE(QString::fromStdString(w.Dir.Read("resumed/one.mp3")), "the user's edit");
        QVERIFY(std::filesystem::file_size(out + "two.mp3") > 1000);
        QVERIFY(std::filesystem::file_size(out + "three.mp3") > 1000);
        QVERIFY(!FileExists(out + "two(1).mp3"));
        QVERIFY(!FileExists(journal));
    }
}

// "Pause" holds the run (the running file makes no progress) until "Continue"; the run then ends
// as usual.
void ParallelRunTest::PauseHoldsTheRunUntilContinued() {
    const QString longer = QString::fromStdString(Fixture("long.mp3"));
    TConversionWindow w({longer});
    w.Main->Controller()->Next();
    TConvertingPage* page = w.Main->ConvertingPage;
    QTreeWidget* list = page->ListViewConverting;
    QTRY_VERIFY_WITH_TIMEOUT(Text(list, 0, 3).endsWith('%'), 30000);
    QVERIFY(page->ButtonPause->isEnabled());
    page->ButtonPause->click();
    QCOMPARE(page->ButtonPause->text(), "Continue");
    const std::string output = w.Dir.Path() + "out/long.mp3";
    QTest::qWait(300);
    const auto held = std::filesystem::file_size(output);
    QTest::qWait(500);
    QCOMPARE(std::filesystem::file_size(output), held);
    page->ButtonPause->click();
    QCOMPARE(page->ButtonPause->text(), "Pause");
    QTRY_COMPARE_WITH_TIMEOUT(w.Main->CurrentPage(), TWizardPage::Step4, 60000);
    QCOMPARE(w.Main->ConversionSummaryPage->LabelFinishSuccessed->text(), "1");
    QVERIFY(!page->ButtonPause->isEnabled());
}

} // namespace mw

QTEST_MAIN(mw::ParallelRunTest)
#include "ParallelRunTest.moc"
