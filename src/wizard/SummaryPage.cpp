#include "wizard/Pages.h"

#include "wizard/platform/AccessibleViews.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw {

namespace {

// The texts keep their "%s" for the program's title, translated first.
QString WithTitle(QString text, const QString& title) {
    return text.replace("%s", title);
}

// The counts with their captions; a screen reader reads each number after its caption.
const std::pair<const char*, QLabel* TSummaryPage::*> CountRows[] = {
    {QT_TRANSLATE_NOOP("mw::TSummaryPage", "Total files:"), &TSummaryPage::LabelFinishTotalFiles},
    {QT_TRANSLATE_NOOP("mw::TSummaryPage", "Successed:"), &TSummaryPage::LabelFinishSuccessed},
    {QT_TRANSLATE_NOOP("mw::TSummaryPage", "Failed:"), &TSummaryPage::LabelFinishFailed}};

} // namespace

TSummaryPage::TSummaryPage(QWidget* parent, TKind kind, const QString& title) : QWidget(parent) {
    setObjectName(kind == skConversion ? "TabSheetStep4" : "TabSheetStep7");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    LabelFinishTitle1 = new QLabel(WithTitle(kind == skConversion ? tr("%s has finished the conversion.")
                                                                  : tr("%s has finished the downloading."),
                                             title),
                                   this);
    QFont bold = LabelFinishTitle1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    LabelFinishTitle1->setFont(bold);
    LabelFinishTitle1->setWordWrap(true);
    layout->addWidget(LabelFinishTitle1);

    auto* summary = new QLabel(tr("Summary"), this);
    QFont heading = summary->font();
    heading.setBold(true);
    summary->setFont(heading);
    layout->addWidget(summary);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 0, 0, 0);
    LabelFinishTotalFiles = new QLabel("0", this);
    LabelFinishSuccessed = new QLabel("0", this);
    LabelFinishFailed = new QLabel("0", this);
    int r = 0;
    for (const auto& [caption, member] : CountRows) {
        // The caption labels its number: a screen reader reads "Total files: 2".
        auto* label = new QLabel(tr(caption), this);
        label->setBuddy(this->*member);
        grid->addWidget(label, r, 0);
        grid->addWidget(this->*member, r++, 1);
    }
    SetCounts(0, 0, 0);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    LabelFinishTitle2 = new QLabel(
        WithTitle(tr("To convert other files, click \"Finish\". Click \"Exit\" to quit %s."), title), this);
    LabelFinishTitle2->setWordWrap(true);
    layout->addWidget(LabelFinishTitle2);

    // A link the keyboard reaches (Tab, then Enter) and a screen reader reads as one.
    LabelOpenFolder = new QLabel(this);
    LabelOpenFolder->setObjectName("LabelOpenFolder");
    MarkAccessibleLink(LabelOpenFolder);
    LabelOpenFolder->setText(QStringLiteral("<a href=\"folder\" style=\"color: #1a5fb4;\">%1</a>")
                                 .arg(tr("Open folder").toHtmlEscaped()));
    LabelOpenFolder->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LabelOpenFolder->setAccessibleName(tr("Open folder"));
    connect(LabelOpenFolder, &QLabel::linkActivated, this, &TSummaryPage::OpenFolderClicked);
    layout->addWidget(LabelOpenFolder, 0, Qt::AlignLeft);

    if (kind == skDownload) {
        ButtonConvertDownloaded = new QPushButton(tr("&Convert the downloaded file(s) now! "), this);
        layout->addWidget(ButtonConvertDownloaded, 0, Qt::AlignLeft);
    }
    // The lines of what failed, last: the box takes the rest of the page.
    MemoErrorLog = new QPlainTextEdit(this);
    MemoErrorLog->setObjectName("MemoErrorLog");
    MemoErrorLog->setReadOnly(true);
    MemoErrorLog->setFrameShape(QFrame::NoFrame);
    MemoErrorLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoErrorLog->hide();
    layout->addWidget(MemoErrorLog, 1);
    layout->addStretch(0);
}

void TSummaryPage::SetErrors(const QString& lines) {
    MemoErrorLog->setPlainText(lines);
    MemoErrorLog->setVisible(!lines.isEmpty());
}

void TSummaryPage::SetCounts(int total, int succeeded, int failed) {
    LabelFinishTotalFiles->setNum(total);
    LabelFinishSuccessed->setNum(succeeded);
    LabelFinishFailed->setNum(failed);
    for (const auto& [caption, member] : CountRows)
        (this->*member)->setAccessibleName(tr(caption) + " " + (this->*member)->text());
}

} // namespace mw
