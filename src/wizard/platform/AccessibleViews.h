// What a screen reader meets where Qt's own accessible views fall short on this desktop's bridge:
// the main window as a frame, the picture buttons that choose one of several as radio buttons, a
// combo box named by its accessible name (Qt names it by its current item on Linux), a label that is
// a link, and progress bars that name the file they measure. GUI thread only.
#pragma once

class QLabel;
class QProgressBar;
class QWidget;

namespace mw {

// Installs the views once per process (after the QApplication exists); later calls do nothing.
void InstallAccessibleViews();
// The window is read as a frame named by its title.
void MarkAccessibleFrame(QWidget* window);
// The label holds one link ("Open folder"): it is read as a link that its action follows.
void MarkAccessibleLink(QLabel* label);
// The bar's name is the text of currentFile as it stands when it is read.
void MarkAccessibleProgress(QProgressBar* bar, QLabel* currentFile);

} // namespace mw
